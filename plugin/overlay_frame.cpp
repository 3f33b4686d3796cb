// The overlay window, each time the host draws it: the window begun and ended here, its rows drawn by
// overlay/ from one moment of the session.
#include <cstddef>
#include <cstdint>

#include <imgui.h>
#include <imgui_internal.h>

#include "common/monotonic_clock.h"
#include "overlay/change_popups.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"
#include "plugin/host_boundary.h"
#include "plugin/portability.h"
#include "plugin/veltrace.h"

namespace {

using veltrace::overlay::OverlayFrame;
using veltrace::overlay::OverlayView;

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

// The frame the overlay lays itself out on now; needs the host's GUI context to be current.
OverlayFrame CurrentOverlayFrame(const Veltrace& plugin) noexcept {
    return veltrace::overlay::ChooseOverlayFrame(ImVec2(plugin.screenWidth, plugin.screenHeight),
                                                 ImVec2(plugin.anchorX, plugin.anchorY), ImGui::GetIO().DisplaySize);
}

OverlayView ViewOf(const Veltrace& plugin, ImVec2 anchor) noexcept {
    OverlayView view;
    view.font = plugin.overlayFont;
    view.textSize = plugin.textSizeValue.get();
    for (std::size_t row = 0; row < veltrace::overlay::kRowCount; ++row) {
        view.icons[row] = (plugin.*kRowIcons[row]).get();
    }
    view.anchor = anchor;
    view.iconScale = plugin.iconScale;
    view.rowGap = plugin.rowGap;
    return view;
}

// Everything of a frame in an online game. Kept out of line: most frames of a session come outside
// one, and then the frame costs nothing beyond the question.
VELTRACE_NOINLINE void DrawOverlayWindow(Veltrace& plugin) {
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
    veltrace::overlay::DrawOverlayRows(*ImGui::GetWindowDrawList(), session, ViewOf(plugin, frame.anchor), factors);
}

}  // namespace

void Veltrace::DrawFrame() {
    veltrace::GuardHostCall("DrawFrame", [this] {
        if (gameWrapper && gameWrapper->IsInOnlineGame()) {
            DrawOverlayWindow(*this);
        }
    });
}

PopupFactors Veltrace::UpdatePopupTiming(Session& frame, const SessionHandOver::Version* current) {
    const veltrace::overlay::PopupStep step = veltrace::overlay::TimePopups(
        frame, veltrace::MonotonicNanoseconds(), {popupSeconds, slideInSeconds, fadeOutSeconds});
    // One try: when a callback got in first, its moment is judged on the next frame.
    if (step.ended && current != nullptr) {
        static_cast<void>(session.TryPublish(*current, frame));
    }
    return step.factors;
}

void Veltrace::DrawChangePopup(const Session& frame, int slot, float rowTop, float iconHeight, PopupFactors factors) {
    veltrace::overlay::DrawChangePopup(*ImGui::GetWindowDrawList(), frame, slot, rowTop, iconHeight, factors,
                                       ViewOf(*this, CurrentOverlayFrame(*this).anchor));
}
