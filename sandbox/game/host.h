#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
    static Host* FromAddress(std::uintptr_t address) noexcept;
    // The host a plug-in seat belongs to, or null, with the seat's owner. Call with WorldMutex() held.
    static Host* FromSeat(std::uintptr_t seat, std::uint64_t& owner) noexcept;
    // The host whose settings SettingsWrapper reads (it names none): the newest live host. Call with
    // WorldMutex() held.
    static Host* SettingsHostLocked() noexcept;
    // Unregisters the rating notifier a token names, waiting (the lock released) for a delivery
    // running on another thread; nothing when the notifier or its host is gone.
    static void RemoveNotifierAt(WorldLock& lock, std::uintptr_t token);

    // --- Plug-ins ---------------------------------------------------------------------------------
    std::uint64_t NewOwner();
    std::shared_ptr<CVarManagerWrapper> MakeCVarManager(std::uint64_t owner);
    std::shared_ptr<GameWrapper> MakeGameWrapper(std::uint64_t owner);
    // Finds the plug-in's window and settings page (if it has them) so "togglemenu" and frames reach them.
    void AddPluginWindows(std::uint64_t owner, BakkesMod::Plugin::BakkesModPlugin* plugin);
    // Drops everything of the owner: hooks, queued functions, rating notifiers, windows. Calls already
    // running on other threads are waited for, so the plug-in object can be released afterwards.
    void RevokeOwner(std::uint64_t owner);
    // Saves the owner's console variables, then removes them with the host's share of their value
    // cells. A plug-in loaded again registers its variables anew and finds their saved values.
    void RemoveVariablesOf(std::uint64_t owner);
    // Lets go of the value cells of the owner's variables and of every cell nobody else holds any more,
    // so no cell outlives the library whose code must free it, and of the owner's seat: wrappers the
    // plug-in still holds answer empty from then on.
    void ReleaseCellsOf(std::uint64_t owner);

    // --- World ------------------------------------------------------------------------------------
    std::uintptr_t PlayerPri(PlayerRole role) const;
    std::uint64_t PlayerUid(PlayerRole role) const;
    std::uintptr_t AddPlayer(std::string name, std::uint8_t team, std::uint64_t uid);
    void RemovePlayer(std::uintptr_t pri);
    void RemoveLocalController();
    void RestoreLocalController();
    void RemoveLocalPri();
    void RestoreLocalPri();
    // A game with the given playlist (none: a game without a playlist).
    void JoinGame(std::optional<int> playlistId, bool online = true);
    void LeaveGame();
    bool InOnlineGame() const;
    std::uintptr_t CurrentGame() const;
    std::optional<int> CurrentPlaylist() const;
    std::uintptr_t StatEvent(const std::string& name);

    // --- Events -----------------------------------------------------------------------------------
    // Runs every hook of the stat-ticker function with a parameter block naming the player and event.
    void FireStatTicker(std::uintptr_t tickerPri, const std::string& eventName);
    // Runs every hook of the named function with the given caller and parameter block.
    void CallHooks(const std::string& functionName, std::uintptr_t caller, void* params);
    void SetRating(std::uint64_t uid, int playlistId, float rating);
    std::optional<float> Rating(std::uint64_t uid, int playlistId) const;
    // Calls every rating notifier with the player's id.
    void ReportRating(std::uint64_t uid);
    // For tests: runs on the reporting thread before each notifier's call, once the call counts as
    // running (an unload waits for it), so a test can hold a report on its way into the plug-in.
    void SetBeforeNotifierCall(std::function<void()> seam);
    std::size_t NotifierCount() const;
    // One game tick: opens or closes the windows of "togglemenu" commands held for it, then runs the
    // functions queued by Execute before this tick began.
    void Tick();
    SimulatedTally Tally() const;

    // --- Console ----------------------------------------------------------------------------------
    // False when the line names neither a command nor a variable the host knows ("Unknown command").
    bool ExecuteConsoleLine(const std::string& line);
    // A line as the game's console would show it to a player.
    void Log(const std::string& line);
    // A note of the sandbox's own, which no player sees in the game: kept with kSandboxNotePrefix.
    void Note(const std::string& text);
    std::vector<std::string> ConsoleLines() const;
    // The lines one plug-in wrote through its console manager.
    std::vector<std::string> ConsoleLinesFrom(std::uint64_t owner) const;
    void ClearConsole();
    std::filesystem::path ConfigPath() const;
    // A console variable's value as text; nothing when no variable has that name.
    std::optional<std::string> CvarValue(const std::string& name) const;

    // --- Settings ---------------------------------------------------------------------------------
    std::filesystem::path DataFolder() const;
    std::string Resolution() const;
    void SetResolution(std::string resolution);
    void SetMenuToggleAtNextTick(bool atNextTick);

    // --- Windows and frames -----------------------------------------------------------------------
    bool IsWindowOpen(const std::string& menuName) const;
    // How many "togglemenu" commands the host has been given so far.
    int MenuCommandsReceived() const;
    std::vector<std::string> WindowNames() const;
    void SetSettingsOpen(bool open);
    bool IsSettingsOpen() const;
    // The host's GUI context, made on first use with its font atlas built.
    ImGuiContext* GuiContext();
    // One GUI frame: new frame, every open plug-in window, the settings window, render. The draw data
    // stays valid until the next frame. Null when a frame is already running.
    ImDrawData* RunGuiFrame();
    // The last frame as the game shows it, without the host windows (the sandbox's panels); valid
    // until the next frame. Null before the first frame.
    ImDrawData* LastGameFrame();
    // Input for the next frames, one entry a frame.
    void QueueInput(GuiInput input);
    // Runs the frames that click the settings page's check box / type a value into its slider.
    // The page is taken to have the check box on its first row and the slider on its second.
    bool ClickSettingsCheckBox();
    bool SetSettingsSlider(float value);
    // The address GameWrapper::GetGUIManager hands out (the font registry's); 0 until one is set.
    void SetGuiManagerAddress(std::uintptr_t address);
    // Called at the start of every GUI frame with the host's context current (textures, fonts).
    void SetFrameBoundary(std::function<void(ImGuiContext*)> boundary);
    // Called inside every GUI frame after the plug-in windows and the settings window, with the host's
    // context current: the host's own windows (a console line, key hints).
    void SetHostWindows(std::function<void(ImGuiContext*)> draw);
    // The host's images and fonts; their textures are made at the start of each GUI frame.
    HostGuiAssets& GuiAssets();
    static constexpr const char* kSettingsWindowPrefix = "Settings: ";

    // --- For the sdk/ operations (WorldMutex() held unless said otherwise) -------------------------
    CVarObject* RegisterCvarLocked(const std::string& name, const std::string& defaultValue,
                                   const std::string& description, bool searchable, bool hasMin, float min, bool hasMax,
                                   float max, bool save, std::uint64_t owner = 0);
    CVarObject* FindCvarLocked(const std::string& name) const;
    // Sets a variable's value from text and saves the configuration when it changed.
    void AssignCvarLocked(CVarObject& cvar, const std::string& text);
    void LogLocked(const std::string& line, std::uint64_t owner = 0);
    void NoteLocked(const std::string& text);
    void AddHookLocked(std::uint64_t owner, const std::string& functionName,
                       std::function<void(std::uintptr_t, void*, std::string)> callback);
    void QueueExecuteLocked(std::uint64_t owner, std::function<void(GameWrapper*)> function);
    // Answers the token that names the new notifier.
    std::uintptr_t AddNotifierLocked(std::uint64_t owner, std::function<void(UniqueIDWrapper)> callback);
    ControllerObject* LocalControllerLocked() const;
    ServerObject* CurrentGameLocked() const;
    bool OnlineLocked() const { return online_; }
    std::string ResolutionLocked() const { return resolution_; }
    std::filesystem::path DataFolderLocked() const { return dataFolder_; }
    std::optional<float> RatingLocked(std::uint64_t uid, int playlistId) const;
    std::uintptr_t GuiManagerAddressLocked() const { return guiManagerAddress_; }
    void SetFaults(const HostFaults& faults);
    const HostFaults& FaultsLocked() const { return faults_; }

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

    std::uintptr_t StatEventLocked(const std::string& name);
    std::uintptr_t SeatLocked(std::uint64_t owner);
    void RemoveNotifierLocked(WorldLock& lock, Notifier& notifier);
    std::uintptr_t MakePlayerLocked(std::string name, std::uint8_t team, std::uint64_t uid);
    void SaveConfigLocked();
    void LoadConfigLocked();
    void TallyTickerLocked(std::uintptr_t tickerPri, const std::string& eventName);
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

    std::filesystem::path dataFolder_;
    std::filesystem::path configFolder_;
    ConsoleSink sink_;
    std::string resolution_;
    CallbackGate gate_;
    std::uint64_t nextId_ = 1;

    // World.
    std::vector<std::unique_ptr<PriObject>> players_;
    std::map<PlayerRole, PriObject*> roles_;
    PriObject* localPri_ = nullptr;
    std::unique_ptr<ControllerObject> controller_;
    bool priRemoved_ = false;
    std::unique_ptr<ServerObject> game_;
    std::unique_ptr<PlaylistObject> playlist_;
    std::optional<int> lastPlaylist_;
    bool online_ = false;
    std::map<std::string, std::unique_ptr<StatEventObject>> statEvents_;
    std::map<std::pair<std::uint64_t, int>, float> ratings_;
    SimulatedTally tally_;
    bool gameDecided_ = false;

    // Plug-in code the host calls.
    std::map<std::uint64_t, std::unique_ptr<PluginSeat>> seats_;
    std::vector<std::shared_ptr<Hook>> hooks_;
    std::vector<std::shared_ptr<Notifier>> notifiers_;
    std::function<void()> beforeNotifierCall_;
    std::deque<std::shared_ptr<Queued>> queue_;
    std::vector<std::shared_ptr<Window>> windows_;
    bool menuToggleAtNextTick_ = false;
    int menuCommandsReceived_ = 0;
    std::vector<std::string> heldMenuToggles_;

    // Console.
    std::vector<std::string> lines_;
    std::vector<std::uint64_t> lineOwners_;  // who wrote each line: a plug-in's owner id, 0 for the host
    std::map<std::string, std::unique_ptr<CVarObject>> cvars_;
    config::Values savedValues_;
    bool saveFailureReported_ = false;
    bool configKeptInPlace_ = false;  // an unusable file that could not be set aside is never overwritten

    // GUI, used from one render thread at a time.
    std::unique_ptr<Gui> gui_;
    std::uintptr_t guiManagerAddress_ = 0;
    std::unique_ptr<HostGuiAssets> guiAssets_;
    bool settingsOpen_ = false;
    HostFaults faults_;
};

}  // namespace sandbox
