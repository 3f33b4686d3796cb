// RenderSettings against a hand-written page: the same variable look-ups and GUI calls, no plug-in logic.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "bench/bench_world.h"
#include "bench/frame_runs.h"
#include "bench/pair_registry.h"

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
    CallSamples samples;
    for (auto _ : state) {
        GuiFrame([&] { InSettingsWindow([&] { samples.Take(page); }); });
    }
    ReportSamples(state, samples);
}

void SettingsPlugin(benchmark::State& state) {
    SetSettingsScene();
    CheckSameDrawing(
        kCaseName, kSettingsWindow, [] { InSettingsWindow(PluginPage); }, [] { InSettingsWindow(HandWrittenPage); });
    RunPages(state, PluginPage);
}

void SettingsBaseline(benchmark::State& state) {
    SetSettingsScene();
    RunPages(state, HandWrittenPage);
}

}  // namespace

void RegisterSettingsBenchmarks() {
    const std::string name = kCaseName;
    CaseOrder().push_back(name);
    Register(name, kPluginSide, SettingsPlugin);
    Register(name, kBaselineSide, SettingsBaseline);
}

}  // namespace veltrace::bench
