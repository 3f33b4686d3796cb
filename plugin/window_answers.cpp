// What the host asks of the window and the settings page, and the window reports it sends.
#include <cstdint>
#include <string>

#include <imgui.h>

#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"

// Building a string can run out of memory; the host then gets an empty name, never an exception.
std::string Veltrace::SettingsPageName() {
    return veltrace::GuardHostQuery("SettingsPageName", std::string(), [] { return std::string(kWindowTitle); });
}
std::string Veltrace::MenuName() {
    return veltrace::GuardHostQuery("MenuName", std::string(), [] { return std::string(kWindowTitle); });
}
std::string Veltrace::MenuTitle() {
    return veltrace::GuardHostQuery("MenuTitle", std::string(), [this] { return menuTitle; });
}

// The host hands its context over as an integer.
void Veltrace::AttachGuiContext(std::uintptr_t ctx) {
    ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(ctx));  // NOLINT(performance-no-int-to-ptr)
}

bool Veltrace::WantsInputBlocked() {
    // Before the host has attached a context there is nothing that could want input.
    if (ImGui::GetCurrentContext() == nullptr) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

bool Veltrace::IsOverlayActive() { return false; }
void Veltrace::WindowOpened() {
    veltrace::GuardHostCall("WindowOpened", [this] { NoteOverlayWindowState(*this, true); });
}
void Veltrace::WindowClosed() {
    veltrace::GuardHostCall("WindowClosed", [this] { NoteOverlayWindowState(*this, false); });
}
