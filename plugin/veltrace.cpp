#include "plugin/veltrace.h"

#include <imgui.h>

#include "plugin/module_state.h"
#include "plugin/toggle_overlay_window.h"

Veltrace::Veltrace() = default;
Veltrace::~Veltrace() = default;

std::string Veltrace::SettingsPageName() { return "Stats/Veltrace"; }
std::string Veltrace::MenuName() { return "Stats/Veltrace"; }
std::string Veltrace::MenuTitle() { return menuTitle; }

void Veltrace::AttachGuiContext(std::uintptr_t ctx) {
    ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(ctx));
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
void Veltrace::WindowOpened() { isWindowOpen = true; }
void Veltrace::WindowClosed() { isWindowOpen = false; }
void Veltrace::onUnload() {}
