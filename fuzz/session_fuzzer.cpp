// Turns bytes into a session of host events against the plug-in object and checks, after each event,
// what must always hold: four change slots, the results counted, the rating read, the window state
// and the plug-in's console lines.
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "expected_tally.h"
#include "plugin_lines.h"
#include "session_data_folders.h"
#include "session_steps.h"
#include "plugin/entry_points.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/gui/host_gui_assets.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::fuzz::ExpectedTally;
using veltrace::fuzz::SessionSteps;

// A session ends after this many events, so one input cannot take seconds.
constexpr int kMaxEvents = 200;

struct Figures {
    unsigned long long sessions = 0;
    unsigned long long events = 0;
    unsigned long long loads = 0;
    ~Figures() {
        std::fprintf(stderr, "session fuzzer: %llu sessions, %llu events, %llu plug-in loads\n", sessions, events,
                     loads);
    }
};
Figures figures;

[[noreturn]] void Fail(const std::string& what, const std::string& after) {
    std::fprintf(stderr, "session invariant broken after %s: %s\n", after.c_str(), what.c_str());
    std::abort();
}

// The resolution texts a session starts with; any other text is the resolution text fuzzer's.
constexpr std::array<const char*, 2> kResolutions = {"1920x1080", "2147483647x-2147483648"};

// Loading the plug-in (icons, the font atlas) costs far more than a session's events, so each kind of
// host stays loaded across inputs and only its world is put back between them.
veltrace::test::InProcessSandbox& LiveSession(veltrace::fuzz::Icons icons, veltrace::fuzz::Font font,
                                              std::size_t resolution) {
    static std::map<std::tuple<veltrace::fuzz::Icons, veltrace::fuzz::Font, std::size_t>,
                    std::unique_ptr<veltrace::test::InProcessSandbox>>
        sessions;
    auto& session = sessions[{icons, font, resolution}];
    if (!session) {
        veltrace::test::SandboxOptions options;
        options.resolution = kResolutions[resolution];
        options.dataFolder = veltrace::fuzz::DataFolderPath(icons, font);
        // What another session of this folder saved would otherwise be this one's start.
        veltrace::fuzz::ForgetSavedSettings(options.dataFolder);
        session = std::make_unique<veltrace::test::InProcessSandbox>(options);
        ++figures.loads;
    }
    // The process-wide handles a loaded plug-in and its host hold: the image store ImageWrapper
    // reaches and the console the plug-in's lines go to.
    sandbox::ImageStore::SetCurrent(&session->host().GuiAssets().Images());
    globalCvarManager = session->plugin().cvarManager;
    return *session;
}

// Puts the world and the plug-in's session back as a fresh load leaves them, so that an input does
// the same whatever ran before it.
void ResetWorld(veltrace::test::InProcessSandbox& session) {
    sandbox::Host& host = session.host();
    host.SetSettingsOpen(false);
    host.LeaveGame();
    session.RestoreController();
    session.RestorePri();
    for (const auto& [name, value] : {std::pair{"enableMMRStatDisplay", "0"}, std::pair{"MMRStatScale", "17.5"}}) {
        if (host.CvarValue(name) != value) {
            session.Console(std::string(name) + " " + value);
        }
    }
    // Whatever the plug-in queued runs now, and a window left open is closed on both sides.
    session.Tick(3);
    if (session.IsWindowOpen()) {
        session.Console(std::string("togglemenu ") + veltrace::test::kWindowName);
        session.Tick(3);
    }
    veltrace::test::ChangeSession(session.plugin(), [](Session& next) { next = Session{}; });
    session.plugin().drawnSession = Session{};
    session.ClearConsoleLog();
}

class Checker {
public:
    explicit Checker(veltrace::test::InProcessSandbox& session) : session_(session) {}

    void Check(ExpectedTally& expected, const SessionSteps::Sent& sent) {
        // What the real host's game would not survive is a crash, whatever the plug-in did next.
        if (const auto crash = sandbox::RecordedCrash()) {
            Fail("the plug-in would have crashed the game under the real host: " + *crash, sent.what);
        }
        // Between events no update is in flight: every buffer but the current moment's is free, or
        // each later update has one fewer and the game's thread at last waits for ever.
        const std::size_t free = session_.plugin().session.FreeCopies();
        if (free != SessionHandOver::kCopies - 1) {
            Fail(std::to_string(free) + " of the hand-over's " + std::to_string(SessionHandOver::kCopies) +
                     " buffers free between events",
                 sent.what);
        }
        const Session now = session_.plugin().session.Read();
        const int wins = now.wins;
        const int losses = now.losses;
        const int streak = now.winStreak;
        if (wins + losses != expected.Counted() || wins != expected.Wins() || losses != expected.Losses() ||
            streak != expected.Streak()) {
            Fail("counted " + std::to_string(wins) + " wins, " + std::to_string(losses) + " losses, streak " +
                     std::to_string(streak) + "; expected " + std::to_string(expected.Wins()) + ", " +
                     std::to_string(expected.Losses()) + ", " + std::to_string(expected.Streak()),
                 sent.what);
        }
        const float rating = now.currentMmr;
        if (std::bit_cast<std::uint32_t>(rating) != std::bit_cast<std::uint32_t>(expected.Rating())) {
            Fail("rating " + std::to_string(rating) + ", expected " + std::to_string(expected.Rating()), sent.what);
        }
        CheckChanges(expected, now, sent);
        const bool open = std::atomic_ref<bool>(session_.plugin().isWindowOpen).load();
        if (open != session_.IsWindowOpen()) {
            Fail("the plug-in and the host disagree on whether the window is open", sent.what);
        }
        CheckLines(sent);
    }

private:
    // Only the drawing ends a period, and only once more than the pop-up time has passed since the
    // report that started it; until then the slots hold exactly what the model says.
    void CheckChanges(ExpectedTally& expected, const Session& now, const SessionSteps::Sent& sent) {
        if (expected.Showing() && !now.showChanges) {
            const std::int64_t elapsed = sandbox::clock::Nanoseconds() - expected.PeriodStart();
            const std::int64_t popup =
                std::int64_t{session_.plugin().popupSeconds} * sandbox::clock::kNanosecondsPerSecond;
            if (elapsed <= popup) {
                Fail("the pop-up period ended " + std::to_string(elapsed) + " ns after it started", sent.what);
            }
            expected.EndPeriod();
        }
        if (now.showChanges != expected.Showing()) {
            Fail(std::string("pop-ups ") + (now.showChanges ? "shown" : "not shown") + ", expected the opposite",
                 sent.what);
        }
        for (std::size_t slot = 0; slot < now.changes.size(); ++slot) {
            if (std::bit_cast<std::uint32_t>(now.changes[slot]) !=
                std::bit_cast<std::uint32_t>(expected.Changes()[slot])) {
                Fail("change slot " + std::to_string(slot) + " holds " + std::to_string(now.changes[slot]) +
                         ", expected " + std::to_string(expected.Changes()[slot]),
                     sent.what);
            }
        }
    }

    void CheckLines(const SessionSteps::Sent& sent) {
        const std::vector<std::string> lines = NewPluginLines(sent);
        for (const auto& line : lines) {
            if (!veltrace::fuzz::IsPluginLine(line)) {
                Fail("unexpected console line \"" + line + "\"", sent.what);
            }
        }
        if (sent.exactLines && lines != *sent.exactLines) {
            std::string said;
            for (const auto& line : lines) {
                said += " \"" + line + "\"";
            }
            std::string wanted;
            for (const auto& line : *sent.exactLines) {
                wanted += " \"" + line + "\"";
            }
            Fail("console lines" + said + " differ from the expected" + wanted, sent.what);
        }
    }

    // Lines by origin: the host's own replies and notes are not the plug-in's to answer for, except
    // the host's report of a plug-in call that failed, which means something escaped the plug-in.
    std::vector<std::string> NewPluginLines(const SessionSteps::Sent& sent) {
        for (const auto& line : session_.ConsoleLog()) {
            if (line.starts_with("A plug-in")) {
                Fail("the host reports \"" + line + "\"", sent.what);
            }
        }
        std::vector<std::string> lines = session_.host().ConsoleLinesFrom(session_.owner());
        session_.ClearConsoleLog();
        return lines;
    }

    veltrace::test::InProcessSandbox& session_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    using veltrace::fuzz::Font;
    using veltrace::fuzz::Icons;
    const Icons icons = input.PickValueInArray({Icons::Real, Icons::Missing, Icons::Corrupt});
    const Font font = input.PickValueInArray({Font::Shipped, Font::Missing, Font::Unreadable});
    const auto resolution = input.ConsumeIntegralInRange<std::size_t>(0, kResolutions.size() - 1);
    veltrace::test::InProcessSandbox& session = LiveSession(icons, font, resolution);
    ResetWorld(session);
    ++figures.sessions;
    ExpectedTally expected;
    Checker checker(session);
    {
        SessionSteps steps(session, expected);
        checker.Check(expected, {"load", std::nullopt});
        for (int event = 0; event < kMaxEvents && input.remaining_bytes() > 0; ++event) {
            const SessionSteps::Sent sent = steps.Next(input);
            ++figures.events;
            checker.Check(expected, sent);
        }
    }
    return 0;
}
