#include "sandbox/window/game_thread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "sandbox/game/exception_text.h"

namespace sandbox::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTickPeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / WindowGameThread::kTicksPerSecond));

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + '\n';
    }
    return text;
}

}  // namespace

WindowGameThread::WindowGameThread(Host& host, WindowFrames& frames, HandOffQueue<GameCommand>& commands,
                                   std::ostream& out, std::filesystem::path outFolder, GameScript script,
                                   PluginSlot& plugin, std::optional<LibraryWatch> watch)
    : host_(host),
      frames_(frames),
      commands_(commands),
      outFolder_(outFolder),
      runner_(host, frames, out, std::move(outFolder), [this](double seconds) { Pump(seconds); }),
      script_(std::move(script)),
      plugin_(plugin),
      watch_(std::move(watch)) {
    runner_.SetPlugin(&plugin_);
}

WindowGameThread::~WindowGameThread() { Stop(); }

void WindowGameThread::Start() {
    thread_ = std::thread([this] { Main(); });
}

void WindowGameThread::Stop() {
    stopping_.store(true);
    commands_.Close();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WindowGameThread::Main() noexcept {
    try {
        PlayScript();
        if (finished_.load() || GameClosedBy()) {
            return;
        }
        while (!stopping_.load() && !GameClosedBy()) {
            Pump(1.0);
        }
    } catch (...) {
        host_.Note(fmt::format("game thread stopped: {}", ExceptionText(std::current_exception())));
    }
}

// As `play` plays it: a console line the host does not know is a script error, and the first script
// error ends the script.
void WindowGameThread::PlayScript() {
    scriptRunning_ = true;
    runner_.FailOnUnknownConsoleLines(true);
    runner_.SetScriptFile(script_.file);
    for (const auto& event : script_.events) {
        if (stopping_.load() || GameClosedBy()) {
            return;
        }
        if (auto failure = Dispatch(event)) {
            scriptFailure_ = ScriptError{script_.file, failure->line, failure->message};
            break;
        }
    }
    runner_.FailOnUnknownConsoleLines(false);
    runner_.SetScriptFile({});
    scriptRunning_ = false;
    if (!script_.present || GameClosedBy()) {
        return;
    }
    if (script_.exitWhenDone) {
        runner_.PrintRunEnd(scriptFailure_ ? fmt::format("the script stops at line {}", scriptFailure_->line)
                                           : std::string("end of script"));
        endPrinted_.store(true);
        finished_.store(true);
    } else if (scriptFailure_) {
        host_.Note(scriptFailure_->Describe() + " (the script stops there; the window goes on)");
    }
}

std::optional<ScriptError> WindowGameThread::Dispatch(const ScriptEvent& event) {
    if (event.kind == ScriptEvent::Kind::SettingsCheckBox || event.kind == ScriptEvent::Kind::SettingsSlider) {
        // These draw GUI frames of their own, and every frame belongs on the render thread.
        frames_.RunHostInput([&] { runner_.Run(event); });
    } else if (event.kind == ScriptEvent::Kind::Plugin) {
        // No frame may draw and no game event may run while the library goes and comes.
        frames_.RunBetweenFrames([&] { runner_.Run(event); });
    } else {
        runner_.Run(event);
    }
    return runner_.TakeFailure();
}

// Keys and console lines may come while the script waits; they are the user's, not the script's, so
// their errors are said on the console and never end the script.
void WindowGameThread::Carry(const GameCommand& command) {
    std::vector<ScriptEvent> events = command.events;
    if (command.key) {
        const std::optional<int> playlist = host_.CurrentPlaylist();
        const auto rating = host_.Rating(host_.PlayerUid(PlayerRole::Self), playlist.value_or(0));
        const std::string shot = *command.key == KeyAction::Screenshot ? NextScreenshotFile(outFolder_) : std::string();
        auto parsed = ParseScript(Joined(ScriptLinesFor(*command.key, rating, shot)), "key");
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            host_.Note(error->Describe());
            return;
        }
        events = std::get<std::vector<ScriptEvent>>(std::move(parsed));
    }
    runner_.FailOnUnknownConsoleLines(false);
    runner_.SetScriptFile({});
    for (const auto& event : events) {
        if (stopping_.load() || GameClosedBy()) {
            break;
        }
        if (command.key) {
            // Standard output shows the event as the runner starts it; the F6 panel shows it too.
            host_.EchoEvent("> " + event.source);
        }
        if (auto failure = Dispatch(event)) {
            host_.Note(command.key ? fmt::format("{}: {}", event.source, failure->message) : failure->message);
            break;
        }
    }
    runner_.FailOnUnknownConsoleLines(scriptRunning_);
    runner_.SetScriptFile(scriptRunning_ ? script_.file : std::string());
}

void WindowGameThread::Pump(double seconds) {
    const auto end = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
    auto nextTick = Clock::now();
    while (!stopping_.load() && !GameClosedBy()) {
        const auto now = Clock::now();
        if (now >= nextTick) {
            ReloadWhenRebuilt(now);
            host_.Tick();
            nextTick = now + kTickPeriod;
        }
        if (now >= end) {
            return;
        }
        if (auto command = commands_.PopUntil(std::min(nextTick, end))) {
            Carry(*command);
        }
    }
}

void WindowGameThread::ReloadWhenRebuilt(Clock::time_point now) {
    if (!watch_ || !watch_->Settled(now)) {
        return;
    }
    host_.Note(fmt::format("The plug-in library {} was replaced; loading the new build", watch_->File().string()));
    // A build that does not load is named on the console by the loader; the window runs on without a
    // plug-in until the next good build.
    frames_.RunBetweenFrames([&] { static_cast<void>(plugin_.Reload()); });
}

}  // namespace sandbox::app
