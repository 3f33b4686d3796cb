/*
 * Builds the one sandbox session on first use, runs frames until the overlay's assets are there,
 * and keeps the session until the process ends. It also copies what a window drew out of the GUI
 * library, so that two drawings of the same window can be compared after further frames have
 * overwritten the draw list.
 */
#include "bench/bench_world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <imgui_internal.h>

namespace veltrace::bench {
namespace {

using veltrace::test::InProcessSandbox;

bool AssetsReady(Veltrace& plugin) {
    for (ImageWrapper* icon :
         {plugin.streakIcon.get(), plugin.winIcon.get(), plugin.lossIcon.get(), plugin.mmrIcon.get()}) {
        if (icon == nullptr || !icon->IsLoadedForImGui() || icon->GetImGuiTex() == nullptr) {
            return false;
        }
    }
    return plugin.overlayFont != nullptr;
}

std::unique_ptr<InProcessSandbox> MakeWorld() {
    veltrace::test::SandboxOptions options;
    options.resolution = "1920x1080";
    auto world = std::make_unique<InProcessSandbox>(options);
    world->JoinOnlineGame();
    world->Console("enableMMRStatDisplay 1");
    world->Console("togglemenu Stats/Veltrace");
    // Textures and the font atlas are made at frame boundaries; a few frames bring them in.
    for (int frame = 0; frame < 20 && !AssetsReady(world->plugin()); ++frame) {
        world->Frame();
    }
    // The loop also ends when its 20 frames are used up, so readiness is tested again, now with
    // the window too. Going on without them would measure a frame that draws less.
    if (!AssetsReady(world->plugin()) || !world->plugin().isWindowOpen) {
        std::fprintf(stderr, "bench: the sandbox did not get the overlay ready (icons, font, window)\n");
        std::exit(2);
    }
    world->ClearConsoleLog();
    return world;
}

}  // namespace

// The session is made by the first call, so the GUI allocator hooks must be installed before it.
InProcessSandbox& World() {
    static const std::unique_ptr<InProcessSandbox> world = MakeWorld();
    return *world;
}

// Needs a current GUI context. An unknown window gives empty geometry, which CheckSameDrawing
// rejects for the plug-in's side.
WindowGeometry LastFrameGeometry(const char* windowName) {
    WindowGeometry geometry;
    const ImGuiWindow* window = ImGui::FindWindowByName(windowName);
    if (window == nullptr) {
        return geometry;
    }
    geometry.vertices = window->DrawList->VtxBuffer;
    geometry.indices = window->DrawList->IdxBuffer;
    for (const ImDrawCmd& command : window->DrawList->CmdBuffer) {
        // Commands without elements draw nothing, so they are left out of the count.
        geometry.commands += command.ElemCount > 0 ? 1 : 0;
    }
    return geometry;
}

// Sizes are compared first, which keeps the loop and the memcmp within both buffers. Coordinates
// must match exactly, with no tolerance.
bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
    if (a.vertices.Size != b.vertices.Size || a.indices.Size != b.indices.Size || a.commands != b.commands) {
        return false;
    }
    for (int i = 0; i < a.vertices.Size; ++i) {
        const ImDrawVert& x = a.vertices[i];
        const ImDrawVert& y = b.vertices[i];
        if (x.pos.x != y.pos.x || x.pos.y != y.pos.y || x.uv.x != y.uv.x || x.uv.y != y.uv.y || x.col != y.col) {
            return false;
        }
    }
    return std::memcmp(a.indices.Data, b.indices.Data, sizeof(ImDrawIdx) * static_cast<std::size_t>(a.indices.Size)) ==
           0;
}

}  // namespace veltrace::bench
