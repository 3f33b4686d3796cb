#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "expected_tally.h"
#include "support/in_process_sandbox.h"

namespace veltrace::fuzz {

// Turns input bytes into host events, one at a time, sends them to the session and tells the
// expected tally what the plug-in was sent.
class SessionSteps {
public:
    SessionSteps(test::InProcessSandbox& session, ExpectedTally& expected);
    // The players it added leave again: the session outlives the input.
    ~SessionSteps();
    SessionSteps(const SessionSteps&) = delete;
    SessionSteps& operator=(const SessionSteps&) = delete;

    struct Sent {
        const char* what = "";
        // The exact plug-in lines the event must produce; unset when any of the plug-in's lines may do.
        std::optional<std::vector<std::string>> exactLines;
    };
    Sent Next(FuzzedDataProvider& input);

private:
    Sent Ticker(FuzzedDataProvider& input);
    Sent RawTicker(FuzzedDataProvider& input);
    Sent Rating(FuzzedDataProvider& input);
    Sent Report(FuzzedDataProvider& input);
    Sent LocalPlayer(FuzzedDataProvider& input);
    Sent OtherPlayer(FuzzedDataProvider& input);
    Sent Game(FuzzedDataProvider& input);
    Sent Time(FuzzedDataProvider& input);
    Sent Console(FuzzedDataProvider& input);
    Sent Settings(FuzzedDataProvider& input);

    std::uintptr_t TickerPlayer(FuzzedDataProvider& input);
    std::string EventName(FuzzedDataProvider& input);
    std::uint64_t PlayerId(FuzzedDataProvider& input);
    static Sent Expecting(const char* what, const std::optional<std::string>& line);

    test::InProcessSandbox& session_;
    ExpectedTally& expected_;
    std::vector<std::uintptr_t> strangers_;
    std::uint64_t nextStrangerId_ = 1;
};

}  // namespace veltrace::fuzz
