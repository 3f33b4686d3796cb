#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "sandbox/console/config_file.h"
#include "sandbox/console/console_sink.h"
#include "sandbox/game/callback_gate.h"
#include "sandbox/game/cvar_object.h"
#include "sandbox/game/object_registry.h"
#include "sandbox/game/thread_annotations.h"
#include "sandbox/game/world_lock.h"
#include "sandbox/game/world_objects.h"

#include <imgui.h>

namespace sandbox {

struct HostOptions {
    std::filesystem::path dataFolder;
    ConsoleSink consoleSink;  // sees every console line as it is logged
    std::string resolution = "1920x1080";
    // "togglemenu" opens or closes the window at the next tick instead of at once, as a host that
    // queues console commands does.
    bool menuToggleAtNextTick = false;
    // Where config.cfg is kept; empty: cfg/ inside the data folder. The game's host keeps cfg/ beside
    // data/, which the sandbox program follows for a --data folder.
    std::filesystem::path configFolder;
};

enum class PlayerRole { Self, Mate, Opponent };

// What the host can be told to answer wrongly, to try a plug-in against a host with nothing to give.
struct HostFaults {
    // Everything the game may lack is missing: no current game, no player controller, no console
    // variable found by name, no data folder, an empty resolution text. The rating service, the GUI
    // manager and a registered variable are always there, as in the game: a plug-in that reads them
    // unchecked is right to.
    bool emptyWrappers = false;
    std::optional<int> fontStatus;   // GuiManagerWrapper::LoadFont answers this status, with its font or null
    bool fontLookupFails = false;    // GuiManagerWrapper::GetFont finds no font
    bool windowReportsLost = false;  // "togglemenu" opens and closes windows without telling the plug-in
    bool onlineQueryThrows = false;  // GameWrapper::IsInOnlineGame throws, as a host query that fails would
};

// What the sandbox itself simulated, counted from the world's truth rather than from the plug-in:
// the first "Win" ticker of each game decides that game for the local player.
struct SimulatedTally {
    int wins = 0;
    int losses = 0;
    int streak = 0;
    std::optional<float> rating;  // the local player's rating in the playlist of the last game joined
};

struct GuiInput {
    float x = 0.0f;
    float y = 0.0f;
    bool down = false;
    bool ctrl = false;
    std::string typed;  // characters typed during the frame
    bool enter = false;
};

class HostGuiAssets;

// The sandbox host: a small simulated game, the console, the rating service, the hooks, the Execute
// queue and the plug-in windows. Wrappers handed to plug-ins hold the addresses of its objects.
// Every public operation is thread-safe; none of them may be called with WorldMutex() held.
class Host : public RegisteredObject<ObjectKind::Host> {
public:
    static constexpr const char* kStatTickerFunction = "Function TAGame.GFxHUD_TA.HandleStatTickerMessage";
    static constexpr int kStatTickerWords = 8;

    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host behind a wrapper's address, or null. Call with WorldMutex() held.
    static Host* FromAddress(std::uintptr_t address) noexcept REQUIRES(WorldMutex());
    // The host a plug-in seat belongs to, or null, with the seat's owner. Call with WorldMutex() held.
    static Host* FromSeat(std::uintptr_t seat, std::uint64_t& owner) noexcept REQUIRES(WorldMutex());
    // The host whose settings SettingsWrapper reads (it names none): the newest live host. Call with
    // WorldMutex() held.
    static Host* SettingsHostLocked() noexcept REQUIRES(WorldMutex());
    // Unregisters the rating notifier a token names, waiting (the lock released) for a delivery
    // running on another thread; nothing when the notifier or its host is gone.
    static void RemoveNotifierAt(WorldLock& lock, std::uintptr_t token) REQUIRES(WorldMutex());

    // --- Plug-ins ---------------------------------------------------------------------------------
    std::uint64_t NewOwner() EXCLUDES(WorldMutex());
    std::shared_ptr<CVarManagerWrapper> MakeCVarManager(std::uint64_t owner) EXCLUDES(WorldMutex());
    std::shared_ptr<GameWrapper> MakeGameWrapper(std::uint64_t owner) EXCLUDES(WorldMutex());
    // Finds the plug-in's window and settings page (if it has them) so "togglemenu" and frames reach them.
    void AddPluginWindows(std::uint64_t owner, BakkesMod::Plugin::BakkesModPlugin* plugin) EXCLUDES(WorldMutex());
    // Drops everything of the owner: hooks, queued functions, rating notifiers, windows. Calls already
    // running on other threads are waited for, so the plug-in object can be released afterwards.
    void RevokeOwner(std::uint64_t owner) EXCLUDES(WorldMutex());
    // Saves the owner's console variables, then removes them with the host's share of their value
    // cells. A plug-in loaded again registers its variables anew and finds their saved values.
    void RemoveVariablesOf(std::uint64_t owner) EXCLUDES(WorldMutex());
    // Lets go of the value cells of the owner's variables and of every cell nobody else holds any more,
    // so no cell outlives the library whose code must free it, and of the owner's seat: wrappers the
    // plug-in still holds answer empty from then on.
    void ReleaseCellsOf(std::uint64_t owner) EXCLUDES(WorldMutex());

    // --- World ------------------------------------------------------------------------------------
    std::uintptr_t PlayerPri(PlayerRole role) const EXCLUDES(WorldMutex());
    std::uint64_t PlayerUid(PlayerRole role) const EXCLUDES(WorldMutex());
    std::uintptr_t AddPlayer(std::string name, std::uint8_t team, std::uint64_t uid) EXCLUDES(WorldMutex());
    void RemovePlayer(std::uintptr_t pri) EXCLUDES(WorldMutex());
    void RemoveLocalController() EXCLUDES(WorldMutex());
    void RestoreLocalController() EXCLUDES(WorldMutex());
    void RemoveLocalPri() EXCLUDES(WorldMutex());
    void RestoreLocalPri() EXCLUDES(WorldMutex());
    // A game with the given playlist (none: a game without a playlist).
    void JoinGame(std::optional<int> playlistId, bool online = true) EXCLUDES(WorldMutex());
    void LeaveGame() EXCLUDES(WorldMutex());
    bool InOnlineGame() const EXCLUDES(WorldMutex());
    std::uintptr_t CurrentGame() const EXCLUDES(WorldMutex());
    std::optional<int> CurrentPlaylist() const EXCLUDES(WorldMutex());
    std::uintptr_t StatEvent(const std::string& name) EXCLUDES(WorldMutex());

    // --- Events -----------------------------------------------------------------------------------
    // Runs every hook of the stat-ticker function with a parameter block naming the player and event.
    void FireStatTicker(std::uintptr_t tickerPri, const std::string& eventName) EXCLUDES(WorldMutex());
    // Runs every hook of the named function with the given caller and parameter block.
    void CallHooks(const std::string& functionName, std::uintptr_t caller, void* params) EXCLUDES(WorldMutex());
    void SetRating(std::uint64_t uid, int playlistId, float rating) EXCLUDES(WorldMutex());
    std::optional<float> Rating(std::uint64_t uid, int playlistId) const EXCLUDES(WorldMutex());
    // Calls every rating notifier with the player's id.
    void ReportRating(std::uint64_t uid) EXCLUDES(WorldMutex());
    // For tests: runs on the reporting thread before each notifier's call, once the call counts as
    // running (an unload waits for it), so a test can hold a report on its way into the plug-in.
    void SetBeforeNotifierCall(std::function<void()> seam) EXCLUDES(WorldMutex());
    std::size_t NotifierCount() const EXCLUDES(WorldMutex());
    // One game tick: opens or closes the windows of "togglemenu" commands held for it, then runs the
    // functions queued by Execute before this tick began.
    void Tick() EXCLUDES(WorldMutex());
    SimulatedTally Tally() const EXCLUDES(WorldMutex());

    // --- Console ----------------------------------------------------------------------------------
    // False when the line names neither a command nor a variable the host knows ("Unknown command").
    bool ExecuteConsoleLine(const std::string& line) EXCLUDES(WorldMutex());
    // A line as the game's console would show it to a player.
    void Log(const std::string& line) EXCLUDES(WorldMutex());
    // A note of the sandbox's own, which no player sees in the game: kept with kSandboxNotePrefix.
    void Note(const std::string& text) EXCLUDES(WorldMutex());
    // An event's echo that the program has printed itself ("> ticker self Win"), kept for the window's
    // console panel, so the panel shows what standard output shows; not passed to the console sink.
    void EchoEvent(const std::string& line) EXCLUDES(WorldMutex());
    std::vector<std::string> ConsoleLines() const EXCLUDES(WorldMutex());
    // The lines one plug-in wrote through its console manager.
    std::vector<std::string> ConsoleLinesFrom(std::uint64_t owner) const EXCLUDES(WorldMutex());
    void ClearConsole() EXCLUDES(WorldMutex());
    std::filesystem::path ConfigPath() const;  // with or without WorldMutex() held
    // A console variable's value as text; nothing when no variable has that name.
    std::optional<std::string> CvarValue(const std::string& name) const EXCLUDES(WorldMutex());

    // --- Settings ---------------------------------------------------------------------------------
    std::filesystem::path DataFolder() const EXCLUDES(WorldMutex());
    std::string Resolution() const EXCLUDES(WorldMutex());
    void SetResolution(std::string resolution) EXCLUDES(WorldMutex());
    void SetMenuToggleAtNextTick(bool atNextTick) EXCLUDES(WorldMutex());

    // --- Windows and frames -----------------------------------------------------------------------
    bool IsWindowOpen(const std::string& menuName) const EXCLUDES(WorldMutex());
    // How many "togglemenu" commands the host has been given so far.
    int MenuCommandsReceived() const EXCLUDES(WorldMutex());
    std::vector<std::string> WindowNames() const EXCLUDES(WorldMutex());
    void SetSettingsOpen(bool open) EXCLUDES(WorldMutex());
    bool IsSettingsOpen() const EXCLUDES(WorldMutex());
    // The host's GUI context, made on first use with its font atlas built.
    ImGuiContext* GuiContext() EXCLUDES(WorldMutex());
    // One GUI frame: new frame, every open plug-in window, the settings window, render. The draw data
    // stays valid until the next frame. Null when a frame is already running.
    ImDrawData* RunGuiFrame() EXCLUDES(WorldMutex());
    // The last frame as the game shows it, without the host windows (the sandbox's panels); valid
    // until the next frame. Null before the first frame.
    ImDrawData* LastGameFrame() EXCLUDES(WorldMutex());
    // Input for the next frames, one entry a frame.
    void QueueInput(GuiInput input) EXCLUDES(WorldMutex());
    // Runs the frames that click the settings page's check box / type a value into its slider.
    // The page is taken to have the check box on its first row and the slider on its second.
    bool ClickSettingsCheckBox() EXCLUDES(WorldMutex());
    bool SetSettingsSlider(float value) EXCLUDES(WorldMutex());
    // The address GameWrapper::GetGUIManager hands out (the font registry's); 0 until one is set.
    void SetGuiManagerAddress(std::uintptr_t address) EXCLUDES(WorldMutex());
    // Called at the start of every GUI frame with the host's context current (textures, fonts).
    void SetFrameBoundary(std::function<void(ImGuiContext*)> boundary) EXCLUDES(WorldMutex());
    // Called inside every GUI frame after the plug-in windows and the settings window, with the host's
    // context current: the host's own windows (a console line, key hints).
    void SetHostWindows(std::function<void(ImGuiContext*)> draw) EXCLUDES(WorldMutex());
    // The host's images and fonts; their textures are made at the start of each GUI frame.
    HostGuiAssets& GuiAssets() EXCLUDES(WorldMutex());
    static constexpr const char* kSettingsWindowPrefix = "Settings: ";

    // --- For the sdk/ operations (WorldMutex() held unless said otherwise) -------------------------
    CVarObject* RegisterCvarLocked(const std::string& name, const std::string& defaultValue,
                                   const std::string& description, bool searchable, bool hasMin, float min, bool hasMax,
                                   float max, bool save, std::uint64_t owner = 0) REQUIRES(WorldMutex());
    CVarObject* FindCvarLocked(const std::string& name) const REQUIRES(WorldMutex());
    // Sets a variable's value from text and saves the configuration when it changed.
    void AssignCvarLocked(CVarObject& cvar, const std::string& text) REQUIRES(WorldMutex());
    void LogLocked(const std::string& line, std::uint64_t owner = 0) REQUIRES(WorldMutex());
    void NoteLocked(const std::string& text) REQUIRES(WorldMutex());
    void AddHookLocked(std::uint64_t owner, const std::string& functionName,
                       std::function<void(std::uintptr_t, void*, std::string)> callback) REQUIRES(WorldMutex());
    void QueueExecuteLocked(std::uint64_t owner, std::function<void(GameWrapper*)> function) REQUIRES(WorldMutex());
    // Answers the token that names the new notifier.
    std::uintptr_t AddNotifierLocked(std::uint64_t owner, std::function<void(UniqueIDWrapper)> callback)
        REQUIRES(WorldMutex());
    ControllerObject* LocalControllerLocked() const REQUIRES(WorldMutex());
    ServerObject* CurrentGameLocked() const REQUIRES(WorldMutex());
    bool OnlineLocked() const REQUIRES(WorldMutex()) { return online_; }
    std::string ResolutionLocked() const REQUIRES(WorldMutex()) { return resolution_; }
    std::filesystem::path DataFolderLocked() const REQUIRES(WorldMutex()) { return dataFolder_; }
    std::optional<float> RatingLocked(std::uint64_t uid, int playlistId) const REQUIRES(WorldMutex());
    std::uintptr_t GuiManagerAddressLocked() const REQUIRES(WorldMutex()) { return guiManagerAddress_; }
    void SetFaults(const HostFaults& faults) EXCLUDES(WorldMutex());
    const HostFaults& FaultsLocked() const REQUIRES(WorldMutex()) { return faults_; }

private:
    struct Hook : CallbackRegistration {
        std::string functionName;
        std::function<void(std::uintptr_t, void*, std::string)> callback;
        void ReleaseCode() override { callback = nullptr; }
    };
    struct Notifier : CallbackRegistration, RegisteredObject<ObjectKind::Notifier> {
        std::uintptr_t host = 0;
        std::function<void(UniqueIDWrapper)> callback;
        void ReleaseCode() override { callback = nullptr; }
    };
    struct Queued : CallbackRegistration {
        std::uintptr_t seat = 0;  // of its owner, for the game wrapper it is handed
        std::function<void(GameWrapper*)> function;
        void ReleaseCode() override { function = nullptr; }
    };
    struct Window : CallbackRegistration {
        BakkesMod::Plugin::PluginWindow* window = nullptr;
        BakkesMod::Plugin::PluginSettingsWindow* settings = nullptr;
        std::string menuName;
        std::string settingsName;
        bool open = false;
    };
    struct Gui;

    std::uintptr_t StatEventLocked(const std::string& name) REQUIRES(WorldMutex());
    std::uintptr_t SeatLocked(std::uint64_t owner) REQUIRES(WorldMutex());
    void RemoveNotifierLocked(WorldLock& lock, Notifier& notifier) REQUIRES(WorldMutex());
    std::uintptr_t MakePlayerLocked(std::string name, std::uint8_t team, std::uint64_t uid) REQUIRES(WorldMutex());
    void SaveConfigLocked() REQUIRES(WorldMutex());
    void LoadConfigLocked() REQUIRES(WorldMutex());
    void TallyTickerLocked(std::uintptr_t tickerPri, const std::string& eventName) REQUIRES(WorldMutex());
    // `held`: a command held for this tick, run now whatever the host's timing.
    void ToggleMenu(const std::string& menuName, bool held = false);
    bool RunConsoleCommand(const std::string& command, const std::string& argument);
    void ReportEscape(const std::string& what, const std::string& reason);
    template <typename Registration, typename Call>
    void InvokeEach(const std::vector<std::shared_ptr<Registration>>& registrations, const std::string& what,
                    Call call);
    void DrawSettingsWindow(const std::shared_ptr<Window>& window);
    void DrawPluginWindows();
    std::string FirstSettingsTitle() const;
    std::optional<ImVec2> SettingsRowCentre(int row, bool wholeWidth);
    void RunInputFrames(const std::vector<GuiInput>& inputs);

    // Members marked GUARDED_BY are read and written with WorldMutex() held. The folders and the sink are
    // set once by the constructor; the gate, the GUI and its assets keep their own rules.
    std::filesystem::path dataFolder_;
    std::filesystem::path configFolder_;
    ConsoleSink sink_;
    std::string resolution_ GUARDED_BY(WorldMutex());
    CallbackGate gate_;
    std::uint64_t nextId_ GUARDED_BY(WorldMutex()) = 1;

    // World.
    std::vector<std::unique_ptr<PriObject>> players_ GUARDED_BY(WorldMutex());
    std::map<PlayerRole, PriObject*> roles_ GUARDED_BY(WorldMutex());
    PriObject* localPri_ GUARDED_BY(WorldMutex()) = nullptr;
    std::unique_ptr<ControllerObject> controller_ GUARDED_BY(WorldMutex());
    bool priRemoved_ GUARDED_BY(WorldMutex()) = false;
    std::unique_ptr<ServerObject> game_ GUARDED_BY(WorldMutex());
    std::unique_ptr<PlaylistObject> playlist_ GUARDED_BY(WorldMutex());
    std::optional<int> lastPlaylist_ GUARDED_BY(WorldMutex());
    bool online_ GUARDED_BY(WorldMutex()) = false;
    std::map<std::string, std::unique_ptr<StatEventObject>> statEvents_ GUARDED_BY(WorldMutex());
    std::map<std::pair<std::uint64_t, int>, float> ratings_ GUARDED_BY(WorldMutex());
    SimulatedTally tally_ GUARDED_BY(WorldMutex());
    bool gameDecided_ GUARDED_BY(WorldMutex()) = false;

    // Plug-in code the host calls.
    std::map<std::uint64_t, std::unique_ptr<PluginSeat>> seats_ GUARDED_BY(WorldMutex());
    std::vector<std::shared_ptr<Hook>> hooks_ GUARDED_BY(WorldMutex());
    std::vector<std::shared_ptr<Notifier>> notifiers_ GUARDED_BY(WorldMutex());
    std::function<void()> beforeNotifierCall_ GUARDED_BY(WorldMutex());
    // Drained whole at each tick, so a vector: the tick swaps it out under the lock.
    std::vector<std::shared_ptr<Queued>> queue_ GUARDED_BY(WorldMutex());
    std::vector<std::shared_ptr<Window>> windows_ GUARDED_BY(WorldMutex());
    bool menuToggleAtNextTick_ GUARDED_BY(WorldMutex()) = false;
    int menuCommandsReceived_ GUARDED_BY(WorldMutex()) = 0;
    std::vector<std::string> heldMenuToggles_ GUARDED_BY(WorldMutex());

    // Console.
    std::vector<std::string> lines_ GUARDED_BY(WorldMutex());
    std::vector<std::uint64_t> lineOwners_
        GUARDED_BY(WorldMutex());  // who wrote each line: a plug-in's owner id, 0 for the host
    std::map<std::string, std::unique_ptr<CVarObject>> cvars_ GUARDED_BY(WorldMutex());
    config::Values savedValues_ GUARDED_BY(WorldMutex());
    bool saveFailureReported_ GUARDED_BY(WorldMutex()) = false;
    bool configKeptInPlace_ GUARDED_BY(WorldMutex()) =
        false;  // an unusable file that could not be set aside is never overwritten

    // GUI, used from one render thread at a time.
    std::unique_ptr<Gui> gui_;
    std::uintptr_t guiManagerAddress_ GUARDED_BY(WorldMutex()) = 0;
    std::unique_ptr<HostGuiAssets> guiAssets_;
    bool settingsOpen_ GUARDED_BY(WorldMutex()) = false;
    HostFaults faults_ GUARDED_BY(WorldMutex());
};

}  // namespace sandbox
