// Turns bytes into a session of host events against the plug-in object and checks, after each event,
// what must always hold: four change slots, the results counted, the rating read, the window state
// and the plug-in's console lines.
#include <array>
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
#include "support/sandbox_session.h"

namespace {

using veltrace::fuzz::ExpectedTally;
using veltrace::fuzz::SessionSteps;

// A session ends after this many events, so one input cannot take seconds.
constexpr int kMaxEvents = 200;

struct Figures {
    unsigned long long sessions = 0;
    unsigned long long events = 0;
    ~Figures() { std::fprintf(stderr, "session fuzzer: %llu sessions, %llu events\n", sessions, events); }
};
Figures figures;

[[noreturn]] void Fail(const std::string& what, const std::string& after) {
    std::fprintf(stderr, "session invariant broken after %s: %s\n", after.c_str(), what.c_str());
    std::abort();
}

std::string ResolutionText(FuzzedDataProvider& input) {
    constexpr std::array<const char*, 8> kTexts = {"1920x1080", "800x600", "800",  "800X600",
                                                   "x600",      "",        "0x0", "2147483647x-2147483648"};
    return input.ConsumeBool() ? std::string(input.PickValueInArray(kTexts)) : input.ConsumeRandomLengthString(24);
}

class Checker {
public:
    explicit Checker(veltrace::test::SandboxSession& session) : session_(session) {}

    void Check(const ExpectedTally& expected, const SessionSteps::Sent& sent) {
        Veltrace& plugin = session_.plugin();
        if (std::size(plugin.changes) != 4) {
            Fail("changes does not hold four slots", sent.what);
        }
        const int wins = plugin.wins;
        const int losses = plugin.losses;
        const int streak = plugin.winStreak;
        if (wins + losses != expected.Counted() || wins != expected.Wins() || losses != expected.Losses() ||
            streak != expected.Streak()) {
            Fail("counted " + std::to_string(wins) + " wins, " + std::to_string(losses) + " losses, streak " +
                     std::to_string(streak) + "; expected " + std::to_string(expected.Wins()) + ", " +
                     std::to_string(expected.Losses()) + ", " + std::to_string(expected.Streak()),
                 sent.what);
        }
        const float rating = plugin.currentMmr;
        if (std::bit_cast<std::uint32_t>(rating) != std::bit_cast<std::uint32_t>(expected.Rating())) {
            Fail("rating " + std::to_string(rating) + ", expected " + std::to_string(expected.Rating()), sent.what);
        }
        const bool open = plugin.isWindowOpen;
        if (open != session_.IsWindowOpen()) {
            Fail("the plug-in and the host disagree on whether the window is open", sent.what);
        }
        CheckLines(sent);
    }

private:
    void CheckLines(const SessionSteps::Sent& sent) {
        const std::vector<std::string> lines = NewPluginLines(sent);
        for (const auto& line : lines) {
            if (!veltrace::fuzz::IsPluginLine(line)) {
                Fail("unexpected console line \"" + line + "\"", sent.what);
            }
        }
        if (sent.exactLines && lines != *sent.exactLines) {
            Fail("console lines differ from the expected " + std::to_string(sent.exactLines->size()), sent.what);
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

    veltrace::test::SandboxSession& session_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    veltrace::test::SessionOptions options;
    options.resolution = ResolutionText(input);
    using veltrace::fuzz::Font;
    using veltrace::fuzz::Icons;
    const Icons icons = input.PickValueInArray({Icons::Real, Icons::Missing, Icons::Corrupt});
    // The system font's atlas takes most of a session's time, so one session in four gets it.
    const Font font = input.ConsumeIntegralInRange(0, 3) == 0 ? Font::System : Font::Unreadable;
    options.dataFolder = veltrace::fuzz::DataFolderPath(icons, font);
    veltrace::fuzz::ForgetSavedSettings(options.dataFolder);

    veltrace::test::SandboxSession session(options);
    ++figures.sessions;
    ExpectedTally expected;
    SessionSteps steps(session, expected);
    Checker checker(session);
    checker.Check(expected, {"load", std::nullopt});
    for (int event = 0; event < kMaxEvents && input.remaining_bytes() > 0; ++event) {
        const SessionSteps::Sent sent = steps.Next(input);
        ++figures.events;
        checker.Check(expected, sent);
    }
    return 0;
}
