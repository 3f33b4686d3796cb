#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "host/wrappers/image_wrapper.h"
#include "overlay/change_popups.h"
#include "overlay/overlay_rows.h"
#include "settings/console_variables.h"
#include "tracking/session_hand_over.h"

struct ImFont;

// The settings page's name, the window's menu name and its title: the host lists the page under it and
// "togglemenu" takes it.
inline constexpr char kWindowTitle[] = "Stats/Veltrace";

// The one plug-in object: the host's adapter. It holds what the host hands it and what outlives a call
// (settings cells, icons, the font, the session), and its members are short glue between the host and
// the parts (tracking/, overlay/, settings/), defined in plugin/ in files named after what the host
// does with them: veltrace.cpp (create and release), load_sequence.cpp, host_callbacks.cpp,
// overlay_frame.cpp, settings_frame.cpp, window_answers.cpp.
class Veltrace final : public BakkesMod::Plugin::BakkesModPlugin,
                       public BakkesMod::Plugin::PluginSettingsWindow,
                       public BakkesMod::Plugin::PluginWindow {
public:
    Veltrace();
    ~Veltrace() override;
    Veltrace(const Veltrace&) = delete;
    Veltrace& operator=(const Veltrace&) = delete;

    // Settings page.
    void RenderSettings() override;
    std::string SettingsPageName() override;
    void AttachGuiContext(std::uintptr_t ctx) override;

    // Overlay window.
    void DrawFrame() override;
    std::string MenuName() override;
    std::string MenuTitle() override;
    bool WantsInputBlocked() override;
    bool IsOverlayActive() override;
    void WindowOpened() override;
    void WindowClosed() override;

    void onUnload() override;

    // Load steps, in the order onLoad runs them.
    void ReadScreenSize();
    void RegisterCvars();
    void LoadIcons();
    void LoadOverlayFont();

    // Host callbacks.
    void onStatTicker(ServerWrapper caller, void* params, std::string eventName);
    void onMMRNotify(UniqueIDWrapper id);

    // Pop-ups, on the frame's moment of the session. UpdatePopupTiming runs inside DrawFrame: a period
    // found over is ended in `frame` and, when the frame's moment is still the current one, in
    // `session` too. DrawChangePopup draws the pop-up of row `slot` into the current window, as
    // DrawFrame's rows draw theirs (overlay/overlay_drawing.h).
    PopupFactors UpdatePopupTiming(Session& frame, const SessionHandOver::Version* current);
    void DrawChangePopup(const Session& frame, int slot, float rowTop, float iconHeight, PopupFactors factors);

    float anchorX = 0.0f;
    float anchorY = 0.0f;
    float iconScale = 0.1f;
    float rowGap = 5.0f;
    std::int32_t popupSeconds = 5;
    float slideInSeconds = 1.0f;
    float fadeOutSeconds = 1.0f;
    // Its address is the open flag handed to ImGui::Begin, which never writes it for a window without
    // a title bar; everything else reads and writes it through std::atomic_ref.
    bool isWindowOpen = false;
    std::string menuTitle = kWindowTitle;
    std::shared_ptr<bool> enabledValue =
        std::make_shared<bool>(veltrace::settings::kEnableVariable.defaultValue != 0.0f);
    std::shared_ptr<float> textSizeValue = std::make_shared<float>(veltrace::settings::kTextScaleVariable.defaultValue);
    std::unique_ptr<MMRNotifierToken> mmrNotifierToken;
    std::shared_ptr<ImageWrapper> streakIcon;
    std::shared_ptr<ImageWrapper> winIcon;
    std::shared_ptr<ImageWrapper> lossIcon;
    std::shared_ptr<ImageWrapper> mmrIcon;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    ImFont* overlayFont = nullptr;

    // The counters, the rating and the pop-up period (see session_hand_over.h), and the last moment of
    // it a frame drew, for a frame that cannot get a fresh one.
    SessionHandOver session;
    Session drawnSession;
    // The last "togglemenu" command sent, marked while no window report has answered it yet
    // (tracking/window_sync.h).
    std::atomic<std::uint64_t> menuCommandInFlight{0};

private:
    void onLoad() override;
};

// Each row's icon field, in the order of the rows (overlay/overlay_rows.h): the icon load and the
// drawing go through it.
inline constexpr std::array<std::shared_ptr<ImageWrapper> Veltrace::*, veltrace::overlay::kRowCount> kRowIcons{
    &Veltrace::streakIcon, &Veltrace::winIcon, &Veltrace::lossIcon, &Veltrace::mmrIcon};
