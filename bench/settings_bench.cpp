// RenderSettings against a hand-written page: the same variable look-ups and GUI calls, no plug-in logic.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "bench/bench_world.h"
#include "bench/frame_runs.h"
#include "bench/ratio_table.h"

namespace veltrace::bench {
namespace {

constexpr const char* kCaseName = "RenderSettings, overlay on, not in a game";

// The fullest page: the overlay is on (check box and slider) and there is no game (the note).
void SetSettingsScene() {
    World().LeaveGame();
    World().Console("enableMMRStatDisplay 1");
}

void PluginPage() {
    Veltrace& plugin = World().plugin();
    plugin.AttachGuiContext(reinterpret_cast<std::uintptr_t>(ImGui::GetCurrentContext()));
    plugin.RenderSettings();
}

void HandWrittenPage() {
    Veltrace& plugin = World().plugin();
    CVarWrapper enable = plugin.cvarManager->getCvar("enableMMRStatDisplay");
    bool enabled = enable.getBoolValue();
    ImGui::Checkbox("Enable Veltrace", &enabled);
    CVarWrapper scale = plugin.cvarManager->getCvar("MMRStatScale");
    float textSize = scale.getFloatValue();
    ImGui::SliderFloat("Scale", &textSize, 5.0f, 30.0f, "%.1f", 1.0f);
    if (!plugin.gameWrapper->IsInOnlineGame()) {
        ImGui::Text("GUI will now show when you join a game.");
    }
}

// Only the page is timed, not the host's window around it.
template <typename Page>
void RunPages(benchmark::State& state, Page&& page) {
    for (int warm = 0; warm < 8; ++warm) {
        GuiFrame([&] { InSettingsWindow(page); });
    }
    for (auto _ : state) {
        GuiFrame([&] { InSettingsWindow([&] { MeasureCalls(state, page); }); });
    }
}

void SettingsPlugin(benchmark::State& state) {
    SetSettingsScene();
    if (CheckSameDrawing(
            state, kCaseName, kSettingsWindow, [] { InSettingsWindow(PluginPage); },
            [] { InSettingsWindow(HandWrittenPage); })) {
        RunPages(state, PluginPage);
    }
}

void SettingsBaseline(benchmark::State& state) {
    SetSettingsScene();
    RunPages(state, HandWrittenPage);
}

}  // namespace

void RegisterSettingsBenchmarks() { RegisterCase(kCaseName, SettingsPlugin, SettingsBaseline); }

}  // namespace veltrace::bench
