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
#include "tracking/session_hand_over.h"

struct ImFont;

// The settings page's name, the window's menu name and its title: the host lists the page under it and
// "togglemenu" takes it.
inline constexpr char kWindowTitle[] = "Stats/Veltrace";

// The one plug-in object: session counters, rating, settings cells, icons and pop-up state.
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

    // Pop-ups, run inside DrawFrame on the frame's moment of the session. A period found over is
    // ended in `frame` and, when the frame's moment is still the current one, in `session` too.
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
    std::shared_ptr<bool> enabledValue = std::make_shared<bool>(false);
    std::shared_ptr<float> textSizeValue = std::make_shared<float>(17.5f);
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
    // (see toggle_overlay_window.cpp).
    std::atomic<std::uint64_t> menuCommandInFlight{0};

private:
    void onLoad() override;
};
