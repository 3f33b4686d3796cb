// DrawFrame against a hand-written frame that issues the same GUI calls with precomputed texts and
// positions, and, outside an online game, against the one host query the frame needs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "bench/bench_world.h"
#include "bench/frame_runs.h"
#include "bench/ratio_table.h"
#include "overlay/change_popups.h"
#include "overlay/overlay_layout.h"
#include "overlay/number_text.h"
#include "overlay/overlay_rows.h"

namespace veltrace::bench {
namespace {

using veltrace::overlay::ShortText;

// A title bar, scrollbar or background would add vertices of its own to the window's draw list,
// and the list is compared vertex for vertex.
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMouseInputs |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoNavFocus;

// Half a second into a pop-up period: the pop-ups are sliding in, fully opaque.
constexpr std::int64_t kIntoPeriod = 500'000'000;

// Both scenes draw four icons with their texts; the second adds a change pop-up to each row.
enum class Scene { FourRows, FourPopups };

// Holds final values only, so drawing a row needs no layout or number formatting. The popup stays
// empty when the scene shows no changes.
struct PrecomputedRow {
    ImTextureID texture = nullptr;
    ImVec2 iconMin;
    ImVec2 iconMax;
    ImVec2 textAt;
    ShortText text;
    std::optional<veltrace::overlay::PopupLabel> popup;
    ImVec2 popupAt;
};

// Everything the plug-in works out during a frame, worked out once.
struct PrecomputedFrame {
    // Names the window as well: CheckSameDrawing looks up both drawings by this title, so both
    // sides must open the same window.
    std::string title;
    ImVec2 size;
    // Borrowed from the plug-in, as are the row textures; neither is released here.
    ImFont* font = nullptr;
    float textSize = 0.0f;
    std::array<PrecomputedRow, 4> rows;
};

// Puts the plug-in in an online game with a fixed session, so each run of a scene starts from the
// same numbers. The session is replaced as a whole and the values are positional, so they must
// stay in the order Session takes them.
void SetScene(Scene scene) {
    Veltrace& plugin = World().plugin();
    World().JoinOnlineGame();
    const bool popups = scene == Scene::FourPopups;
    // The period is dated back by kIntoPeriod on the sandbox's clock. Precompute assumes exactly
    // that much time has passed, so the clock must not move between here and the drawing that is
    // compared.
    const std::int64_t shownAt = veltrace::test::InProcessSandbox::Now() - kIntoPeriod;
    veltrace::test::ChangeSession(plugin, [&](Session& next) {
        next = {3,
                12,
                7,
                1012.4f,
                false,
                popups,
                shownAt,
                popups ? std::array<float, 4>{1.0f, 1.0f, 1.0f, -9.6f} : std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}};
    });
}

// Works out the frame with the overlay's own layout and text helpers, from the session and
// settings as they are now. Call it after SetScene; a later change to either leaves the result out
// of date.
PrecomputedFrame Precompute() {
    using namespace veltrace::overlay;
    Veltrace& plugin = World().plugin();
    const Session session = plugin.session.Read();
    PrecomputedFrame frame;
    frame.title = plugin.menuTitle;
    frame.size = ImVec2(plugin.screenWidth, plugin.screenHeight);
    frame.font = plugin.overlayFont;
    frame.textSize = *plugin.textSizeValue;
    // With the start given as 0, the elapsed time is kIntoPeriod itself, 500,000,000 ns or 0.5 s,
    // whatever the clock reads.
    const PopupFactors factors = session.showChanges ? PopupFactorsAt(ElapsedSeconds(kIntoPeriod, 0),
                                                                      plugin.slideInSeconds, plugin.fadeOutSeconds)
                                                     : PopupFactors{};
    // The order matters: one row index picks the icon, the text, the entry of kOverlayRows and the
    // session's change, so all four must list the rows alike.
    const std::array<ImageWrapper*, 4> icons{plugin.streakIcon.get(), plugin.winIcon.get(), plugin.lossIcon.get(),
                                             plugin.mmrIcon.get()};
    const std::array<ShortText, 4> texts{IntegerText(session.winStreak, "w"), IntegerText(session.wins),
                                         IntegerText(session.losses), WholeNumberText(session.currentMmr)};
    for (std::size_t row = 0; row < 4; ++row) {
        const Vector2F size = icons[row]->GetSizeF();
        // The icon's own size goes into the placement, so the icons must be loaded before this
        // runs; World() sees to that.
        const RowPlacement placed =
            PlaceRow(static_cast<int>(row),
                     {plugin.anchorX, plugin.anchorY, plugin.iconScale, plugin.rowGap, frame.textSize}, size.X, size.Y);
        PrecomputedRow& out = frame.rows[row];
        out.texture = icons[row]->GetImGuiTex();
        out.iconMin = placed.iconMin;
        out.iconMax = placed.iconMax;
        out.textAt = placed.text;
        out.text = texts[row];
        if (session.showChanges) {
            out.popup = PopupLabelFor(kOverlayRows[row].goodNews, session.changes[row], factors.fade);
            // The slide factor moves only the x position. The y position comes from the row's top
            // and icon height, which ties the pop-up to its row, and the fade is already in the
            // label.
            out.popupAt = ImVec2(PopupTextX(plugin.anchorX, frame.textSize, factors.slide),
                                 RowTextY(placed.top, plugin.iconScale, size.Y, frame.textSize));
        }
    }
    return frame;
}

// Issues the GUI calls from stored values alone. Their order is part of the result: icon, row
// text, then pop-up, row by row, because another order would move vertices in the draw list and
// fail the comparison.
void HandWrittenFrame(const PrecomputedFrame& frame) {
    bool open = true;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(frame.size, ImGuiCond_Always);
    if (ImGui::Begin(frame.title.c_str(), &open, kOverlayFlags)) {
        ImDrawList* drawList = ImGui::GetWindowDrawList();
        for (const PrecomputedRow& row : frame.rows) {
            // The corners (0,0) and (1,1) take the whole texture, and the opaque white tint leaves
            // its colours as they are.
            drawList->AddImage(row.texture, row.iconMin, row.iconMax, ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
                               0xFFFFFFFFu);
            drawList->AddText(frame.font, frame.textSize, row.textAt, 0xFFFFFFFFu, row.text.begin(), row.text.end());
            if (row.popup) {
                drawList->AddText(frame.font, frame.textSize, row.popupAt, row.popup->colour, row.popup->text.begin(),
                                  row.popup->text.end());
            }
        }
    }
    // Dear ImGui wants End() after every Begin(), even when Begin() returned false, so it stands
    // outside the if.
    ImGui::End();
}

// The same frame, but asking the host what the plug-in must ask every frame: whether a game runs,
// and each icon's texture, readiness and size. The gap to the plug-in is then the plug-in's own work.
void HandWrittenFrameWithQueries(const PrecomputedFrame& frame) {
    // The answers are not used for drawing, so DoNotOptimize keeps the compiler from dropping the
    // work behind them.
    Veltrace& plugin = World().plugin();
    benchmark::DoNotOptimize(plugin.gameWrapper->IsInOnlineGame());
    for (ImageWrapper* icon :
         {plugin.streakIcon.get(), plugin.winIcon.get(), plugin.lossIcon.get(), plugin.mmrIcon.get()}) {
        benchmark::DoNotOptimize(icon->GetImGuiTex());
        benchmark::DoNotOptimize(icon->IsLoadedForImGui());
        benchmark::DoNotOptimize(icon->GetSizeF());
    }
    HandWrittenFrame(frame);
}

// Hands the plug-in the context that GuiFrame has just made current, then draws. Attaching is part
// of the call and so part of the measured time.
void PluginFrame() {
    Veltrace& plugin = World().plugin();
    plugin.AttachGuiContext(reinterpret_cast<std::uintptr_t>(ImGui::GetCurrentContext()));
    plugin.DrawFrame();
}

// The scene comes first, then the precomputed frame, then the comparison, and only then the timed
// frames. If the drawings differ, CheckSameDrawing has already marked the run as failed, and no
// frame is timed.
void DrawFramePlugin(benchmark::State& state, Scene scene, const char* caseName) {
    SetScene(scene);
    const PrecomputedFrame frame = Precompute();
    if (CheckSameDrawing(state, caseName, frame.title.c_str(), PluginFrame, [&] { HandWrittenFrame(frame); })) {
        RunFrames(state, PluginFrame);
    }
}

// Precomputing happens before RunFrames, so its cost stays out of the figure. The drawing is not
// compared again here, as the plug-in's side does that.
void DrawFrameBaseline(benchmark::State& state, Scene scene) {
    SetScene(scene);
    const PrecomputedFrame frame = Precompute();
    RunFrames(state, [&] { HandWrittenFrame(frame); });
}

// Shares the scene and the precomputed frame with the plain baseline, so the two differ only by
// the host queries.
void DrawFrameQueries(benchmark::State& state, Scene scene) {
    SetScene(scene);
    const PrecomputedFrame frame = Precompute();
    RunFrames(state, [&] { HandWrittenFrameWithQueries(frame); });
}

// Outside an online game the frame's whole job is the one query that says so.
void NotOnlinePlugin(benchmark::State& state) {
    // Leaving the game once is enough, since nothing in the loop joins one. No GUI frame is open
    // around these calls, so DrawFrame has to return before it issues any GUI call.
    World().LeaveGame();
    Veltrace& plugin = World().plugin();
    RunCalls(state, kShortCallBatch, [&] { plugin.DrawFrame(); });
}

void NotOnlineBaseline(benchmark::State& state) {
    World().LeaveGame();
    // The wrapper is looked up once, outside the loop, so only the query itself is measured.
    GameWrapper& game = *World().plugin().gameWrapper;
    RunCalls(state, kShortCallBatch, [&] { benchmark::DoNotOptimize(game.IsInOnlineGame()); });
}

}  // namespace

void RegisterDrawFrameBenchmarks() {
    RegisterCase("DrawFrame, not in an online game", NotOnlinePlugin, NotOnlineBaseline);
    const std::pair<Scene, const char*> scenes[] = {{Scene::FourRows, "DrawFrame, four rows"},
                                                    {Scene::FourPopups, "DrawFrame, four rows and four pop-ups"}};
    for (const auto& [scene, name] : scenes) {
        // The lambdas run after this function has returned, so they capture by value. The names
        // are string literals, whose pointers stay valid.
        RegisterCase(
            name, [=](benchmark::State& state) { DrawFramePlugin(state, scene, name); },
            [=](benchmark::State& state) { DrawFrameBaseline(state, scene); },
            [=](benchmark::State& state) { DrawFrameQueries(state, scene); });
    }
}

}  // namespace veltrace::bench
