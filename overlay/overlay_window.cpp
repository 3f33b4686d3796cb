#include <array>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "overlay/number_text.h"
#include "overlay/overlay_layout.h"
#include "overlay/resolution_text.h"
#include "plugin/host_boundary.h"
#include "plugin/portability.h"
#include "plugin/veltrace.h"

void Veltrace::ReadScreenSize() {
    std::string resolution;
    {
        SettingsWrapper settings = gameWrapper->GetSettings();
        resolution = settings.GetVideoSettings().Resolution;
    }
    const auto parsed = veltrace::overlay::ParseResolutionText(resolution);
    if (!parsed) {
        // The geometry stays 0, which the drawing takes as "use the display size"; loading goes on.
        veltrace::WriteConsoleLine(
            fmt::format("Cannot read the screen resolution \"{}\": expected a width and a height in pixels "
                        "such as 1920x1080; the overlay follows the display size",
                        resolution));
        return;
    }
    screenWidth = static_cast<float>(parsed->width);
    screenHeight = static_cast<float>(parsed->height);
    const ImVec2 anchor = veltrace::overlay::AnchorFor(screenWidth, screenHeight);
    anchorX = anchor.x;
    anchorY = anchor.y;
}

namespace {

// Built from the names: other library versions number these flags differently.
constexpr ImGuiWindowFlags kOverlayWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMouseInputs |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoNavFocus;
static_assert(kOverlayWindowFlags == 0xC12AB, "window flags differ from the host's Dear ImGui");

// Ends the window on every way out, so a throwing host call cannot leave Begin unbalanced.
class WindowEnd {
public:
    WindowEnd() = default;
    ~WindowEnd() { ImGui::End(); }
    WindowEnd(const WindowEnd&) = delete;
    WindowEnd& operator=(const WindowEnd&) = delete;
};

// Everything of a frame in an online game. Kept out of line: most frames of a session come outside
// one, and then the frame costs nothing beyond the question.
VELTRACE_NOINLINE void DrawOverlayWindow(Veltrace& plugin) {
    using namespace veltrace::overlay;
    // Outside a GUI frame of an attached context a window cannot be begun; draw nothing then.
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || !context->WithinFrameScope) {
        return;
    }
    if (plugin.overlayFont == nullptr) {
        plugin.LoadOverlayFont();
    }
    const OverlayFrame frame = CurrentOverlayFrame(plugin);
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(frame.size, ImGuiCond_Always);
    const bool visible = ImGui::Begin(plugin.menuTitle.c_str(), &plugin.isWindowOpen, kOverlayWindowFlags);
    const WindowEnd end;
    if (!visible) {
        return;
    }
    // Callbacks may update the session while this frame draws; the frame draws one moment of it, or
    // the last one it had when updates keep getting in between.
    Session session;
    SessionHandOver::Version version = 0;
    const bool fresh = plugin.session.TryRead(session, version);
    if (!fresh) {
        session = plugin.drawnSession;
    }
    const PopupFactors factors = plugin.UpdatePopupTiming(session, fresh ? &version : nullptr);
    plugin.drawnSession = session;
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const std::array<ShortText, 4> texts{IntegerText(session.winStreak, "w"), IntegerText(session.wins),
                                         IntegerText(session.losses), WholeNumberText(session.currentMmr)};
    const std::array<ImageWrapper*, 4> icons{plugin.streakIcon.get(), plugin.winIcon.get(), plugin.lossIcon.get(),
                                             plugin.mmrIcon.get()};
    for (int row = 0; row < 4; ++row) {
        ImageWrapper* icon = icons[static_cast<std::size_t>(row)];
        if (icon == nullptr) {
            continue;
        }
        void* texture = icon->GetImGuiTex();
        if (!icon->IsLoadedForImGui() || texture == nullptr) {
            continue;
        }
        const Vector2F size = icon->GetSizeF();
        const float textSize = CurrentTextSize(plugin);
        const RowPlacement placed =
            PlaceRow(row, {frame.anchor.x, frame.anchor.y, plugin.iconScale, plugin.rowGap, textSize}, size.X, size.Y);
        drawList->AddImage(texture, placed.iconMin, placed.iconMax, ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
                           0xFFFFFFFFu);
        const ShortText& text = texts[static_cast<std::size_t>(row)];
        drawList->AddText(plugin.overlayFont, textSize, placed.text, 0xFFFFFFFFu, text.begin(), text.end());
        plugin.DrawChangePopup(session, row, placed.top, size.Y, factors);
    }
}

}  // namespace

void Veltrace::DrawFrame() {
    veltrace::GuardHostCall("DrawFrame", [this] {
        if (gameWrapper && gameWrapper->IsInOnlineGame()) {
            DrawOverlayWindow(*this);
        }
    });
}
