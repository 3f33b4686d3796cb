#include "sandbox/app/session_player.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <imgui.h>

#include "sandbox/app/data_folder.h"
#include "sandbox/app/frame_output.h"
#include "sandbox/app/session_script.h"
#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/plugin_loader.h"

namespace sandbox::app {

namespace {

constexpr std::int64_t kVirtualStart = 1000 * clock::kNanosecondsPerSecond;

class TemporaryDataFolder {
public:
    TemporaryDataFolder() : path_(MakeTemporaryFolder("veltrace-sandbox")) {
#ifdef VELTRACE_ASSETS_DIR
        InstallOverlayIcons(VELTRACE_ASSETS_DIR, path_);
#endif
    }
    ~TemporaryDataFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

PlayerRole RoleOf(ScriptPlayer player) {
    switch (player) {
        case ScriptPlayer::Mate:
            return PlayerRole::Mate;
        case ScriptPlayer::Opponent:
            return PlayerRole::Opponent;
        case ScriptPlayer::Self:
        case ScriptPlayer::None:
            break;
    }
    return PlayerRole::Self;
}

class SessionPlayer {
public:
    SessionPlayer(Host& host, const PlayOptions& options, std::ostream& out)
        : host_(host), frames_(host, options.outFolder), out_(out) {}

    void Run(const ScriptEvent& event) {
        out_ << "> " << event.source << '\n';
        using Kind = ScriptEvent::Kind;
        switch (event.kind) {
            case Kind::Join:
                host_.JoinGame(event.playlist, event.flag);
                break;
            case Kind::Leave:
                host_.LeaveGame();
                break;
            case Kind::Ticker:
                host_.FireStatTicker(Pri(event.player), event.text);
                break;
            case Kind::Rating:
                host_.SetRating(Uid(event.player),
                                event.playlist.value_or(host_.CurrentPlaylist().value_or(0)),
                                static_cast<float>(event.number));
                break;
            case Kind::Report:
                host_.ReportRating(Uid(event.player));
                break;
            case Kind::Controller:
                event.flag ? host_.RemoveLocalController() : host_.RestoreLocalController();
                break;
            case Kind::Pri:
                event.flag ? host_.RemoveLocalPri() : host_.RestoreLocalPri();
                break;
            case Kind::Console:
                host_.ExecuteConsoleLine(event.text);
                break;
            case Kind::SettingsOpen:
                host_.SetSettingsOpen(event.flag);
                break;
            case Kind::SettingsCheckBox:
                host_.ClickSettingsCheckBox();
                break;
            case Kind::SettingsSlider:
                host_.SetSettingsSlider(static_cast<float>(event.number));
                break;
            case Kind::Wait:
                clock::AdvanceNanoseconds(static_cast<std::int64_t>(event.number * 1e9));
                host_.Tick();
                break;
            case Kind::Tick:
                for (int tick = 0; tick < event.count; ++tick) {
                    host_.Tick();
                }
                break;
            case Kind::Frame:
                for (int frame = 0; frame < event.count; ++frame) {
                    frames_.Frame();
                }
                break;
            case Kind::Screenshot:
                frames_.Screenshot(event.text);
                break;
            case Kind::Counters:
                PrintCounters();
                break;
        }
    }

    void PrintCounters() {
        frames_.Frame();
        const SimulatedTally tally = host_.Tally();
        out_ << "== Counters\n";
        out_ << fmt::format("sandbox simulated: wins {}, losses {}, streak {}, rating {}\n", tally.wins, tally.losses,
                            tally.streak, tally.rating ? fmt::format("{}", *tally.rating) : std::string("none"));
        const auto names = host_.WindowNames();
        if (names.empty()) {
            out_ << "plug-in shows: (the plug-in has no window)\n";
        }
        for (const auto& name : names) {
            const auto texts = frames_.WindowTexts(name);
            std::string shown;
            for (const auto& text : texts) {
                shown += fmt::format("{}\"{}\"", shown.empty() ? "" : " ", text.text);
            }
            const std::string nothing = host_.InOnlineGame() ? "(overlay drew nothing)"
                                                             : "(overlay drew nothing: not in an online game)";
            out_ << fmt::format("plug-in shows ({}{}): {}\n", name, host_.IsWindowOpen(name) ? "" : ", window closed",
                                shown.empty() ? nothing : shown);
        }
    }

private:
    std::uintptr_t Pri(ScriptPlayer player) const {
        return player == ScriptPlayer::None ? 0 : host_.PlayerPri(RoleOf(player));
    }
    std::uint64_t Uid(ScriptPlayer player) const {
        return player == ScriptPlayer::None ? 0 : host_.PlayerUid(RoleOf(player));
    }

    Host& host_;
    FrameOutput frames_;
    std::ostream& out_;
};

}  // namespace

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
        err << fmt::format("{}: cannot read the script\n", options.script.string());
        return kScriptFailed;
    }
    std::stringstream text;
    text << file.rdbuf();
    const ParsedScript parsed = ParseScript(text.str(), options.script.string());
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        err << error->Describe() << '\n';
        return kScriptFailed;
    }
    const auto& events = std::get<std::vector<ScriptEvent>>(parsed);

    if (options.realTime) {
        clock::UseRealTime();
    } else {
        clock::UseVirtualTime(kVirtualStart);
    }
    std::unique_ptr<TemporaryDataFolder> temporary;
    std::filesystem::path dataFolder = options.dataFolder;
    if (dataFolder.empty()) {
        temporary = std::make_unique<TemporaryDataFolder>();
        dataFolder = temporary->path();
    }
    std::error_code error;
    std::filesystem::create_directories(options.outFolder, error);

    HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder;
    hostOptions.resolution = options.resolution;
    hostOptions.consoleSink = [&out](const std::string& line) { out << "[console] " << line << '\n'; };
    Host host(std::move(hostOptions));
    int result = kPlayed;
    {
        PluginLoader loader(host);
        if (!loader.Load(options.plugin)) {
            err << fmt::format("{}: the plug-in could not be loaded\n", options.plugin.string());
            return kPluginFailed;
        }
        SessionPlayer player(host, options, out);
        for (const auto& event : events) {
            player.Run(event);
        }
        out << "> (end of script)\n";
        player.PrintCounters();
        out.flush();
    }
    return result;
}

}  // namespace sandbox::app
