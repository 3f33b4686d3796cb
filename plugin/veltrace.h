#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "host/wrappers/image_wrapper.h"
#include "tracking/popup_period.h"
#include "tracking/session_snapshot.h"
#include "tracking/shared_value.h"
#include "tracking/write_sequence.h"

struct ImFont;

// Fade (alpha factor) and slide factor of this frame's change pop-ups.
struct PopupFactors {
    float fade = 1.0f;
    float slide = 0.0f;
};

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

    // The counters, rating and pop-up state at one moment between two updates of the game thread.
    SessionSnapshot ReadSession() const noexcept;

    // Pop-ups, run inside DrawFrame on the frame's snapshot. A period found over is ended, and the
    // snapshot then shows it ended.
    PopupFactors UpdatePopupTiming(SessionSnapshot& session);
    void DrawChangePopup(const SessionSnapshot& session, int slot, float rowTop, float iconHeight,
                         PopupFactors factors);

    float anchorX = 0.0f;
    float anchorY = 0.0f;
    float iconScale = 0.1f;
    float rowGap = 5.0f;
    std::int32_t popupSeconds = 5;
    float slideInSeconds = 1.0f;
    float fadeOutSeconds = 1.0f;
    // Plain: its address is the open flag handed to ImGui::Begin, which never writes it for a window
    // without a title bar. The host's window reports and the rating report both run on the game
    // thread, the only thread that reads or writes it otherwise.
    bool isWindowOpen = false;
    std::string menuTitle = "Stats/Veltrace";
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

    // Session state. Hooks and rating reports write it on the game thread, inside one write section
    // of sessionWrites each; frames read it on the render thread through ReadSession. The render
    // thread's only write is the end of a pop-up period (see popup_period.h).
    SharedValue<float> currentMmr = 0.0f;
    SharedValue<bool> gameEnded = false;
    PopupPeriod showChanges;
    SharedValue<std::int32_t> winStreak = 0;
    SharedValue<std::int32_t> wins = 0;
    SharedValue<std::int32_t> losses = 0;
    ChangeSlots changes{showChanges};
    SharedValue<std::int64_t> changesShownAt = 0;
    WriteSequence sessionWrites;

private:
    void onLoad() override;
};
