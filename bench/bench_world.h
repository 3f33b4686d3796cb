#pragma once

#include <cstdint>

#include <imgui.h>

#include "bench/measured_call.h"
#include "support/in_process_sandbox.h"

namespace veltrace::bench {

// The one sandbox session every benchmark of the binary shares: a 1920 x 1080 host on virtual time,
// the plug-in loaded, its overlay switched on and its window open, icons and font ready.
veltrace::test::InProcessSandbox& World();

// The window the host's settings page is drawn in.
inline constexpr const char* kSettingsWindow = "Settings: Veltrace";

// Runs one GUI frame on the host's context around draw(), rendered to draw lists afterwards as the
// host does. With a benchmark's state, draw() is its measured call, and only draw().
template <typename Draw>
void GuiFrame(Draw&& draw, benchmark::State* state = nullptr) {
    ImGui::SetCurrentContext(World().host().GuiContext());
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    if (state != nullptr) {
        MeasureCalls(*state, draw);
    } else {
        draw();
    }
    ImGui::Render();
}

// The host's settings window around a page, as the host draws it.
template <typename Page>
void InSettingsWindow(Page&& page) {
    ImGui::SetNextWindowPos(ImVec2(40.0f, 40.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(460.0f, 240.0f), ImGuiCond_Always);
    bool open = true;
    if (ImGui::Begin(kSettingsWindow, &open,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoResize)) {
        page();
    }
    ImGui::End();
}

// The draw commands a window issued in the last rendered frame, vertex for vertex, so a
// hand-written baseline can be checked against what the plug-in drew.
struct WindowGeometry {
    ImVector<ImDrawVert> vertices;
    ImVector<ImDrawIdx> indices;
    int commands = 0;
};
WindowGeometry LastFrameGeometry(const char* windowName);
bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b);

}  // namespace veltrace::bench
