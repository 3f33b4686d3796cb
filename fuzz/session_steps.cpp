/*
 * Draws one host event at a time from the fuzz input, applies it to the sandbox session and tells
 * the expected tally whatever should change its figures, so the caller can compare the two after
 * each step. Each step returns its name and, optionally, the exact console lines it must cause: an
 * empty list demands silence, while no list leaves only the check that lines are known ones. The
 * constructor gives the tally the standing players, and the destructor takes out the strangers
 * still present.
 */
#include "session_steps.h"

#include <array>
#include <bit>
#include <limits>

#include <fmt/format.h>

namespace veltrace::fuzz {

namespace {

using test::Who;

// The variants of "Win" differ by case, one letter or a trailing space, which tells an exact
// comparison from a loose one.
constexpr std::array<const char*, 11> kEventNames = {
    "Win", "Goal", "Save", "Demolish", "MVP", "win", "WIN", "Wi", "Winn", "Win ", "",
};

float RatingValue(FuzzedDataProvider& input) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Both zeros and both NaN signs are listed because the session check compares ratings bit by
    // bit: 0.0f and -0.0f are equal as floats but not there.
    constexpr std::array<float, 13> kNotable = {
        0.0f,
        -0.0f,
        850.0f,
        862.4f,
        1012.0f,
        -1.0f,
        kNan,
        -kNan,
        kInf,
        -kInf,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::denorm_min(),
    };
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return input.PickValueInArray(kNotable);
        case 1:
            return input.ConsumeFloatingPointInRange(0.0f, 3000.0f);
        default:
            // Any bit pattern, signalling NaNs included.
            return std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    }
}

}  // namespace

SessionSteps::SessionSteps(test::InProcessSandbox& session, ExpectedTally& expected)
    : session_(session), expected_(expected) {
    sandbox::Host& host = session_.host();
    expected_.SetLocalPri(session_.Pri(Who::Self));
    // The tally is told each player's team along with the PRI: 1 for the opponent, 0 for self and
    // mate.
    for (const auto role : {sandbox::PlayerRole::Self, sandbox::PlayerRole::Mate, sandbox::PlayerRole::Opponent}) {
        expected_.AddPlayer(host.PlayerPri(role), role == sandbox::PlayerRole::Opponent ? 1 : 0);
    }
}

SessionSteps::~SessionSteps() {
    // The session stays loaded for later inputs, so a stranger left behind would still be in the
    // next one's world. Those who already left are no longer in the list.
    for (const std::uintptr_t pri : strangers_) {
        session_.host().RemovePlayer(pri);
    }
}

// Without a line the list is present but empty, so any plug-in line after the step is a failure;
// with one, exactly that line must appear.
SessionSteps::Sent SessionSteps::Expecting(const char* what, const std::optional<std::string>& line) {
    Sent sent{what, std::vector<std::string>{}};
    if (line) {
        sent.exactLines->push_back(*line);
    }
    return sent;
}

SessionSteps::Sent SessionSteps::Next(FuzzedDataProvider& input) {
    // Of the 14 draws, the stat ticker and the frame get two each and the other kinds one, with 13
    // falling to the default.
    switch (input.ConsumeIntegralInRange(0, 13)) {
        case 0:
        case 1:
            return Ticker(input);
        case 2:
            return RawTicker(input);
        case 3:
            return Rating(input);
        case 4:
            return Report(input);
        case 5:
            return LocalPlayer(input);
        case 6:
            return OtherPlayer(input);
        case 7:
            return Game(input);
        case 8:
            return Time(input);
        case 9:
            session_.Tick(input.ConsumeIntegralInRange(1, 3));
            return {"tick", std::nullopt};
        case 10:
        case 11:
            session_.Frame();
            return {"frame", std::nullopt};
        case 12:
            return Console(input);
        default:
            return Settings(input);
    }
}

// A live player or none: the game names no other in a message it is handling.
std::uintptr_t SessionSteps::TickerPlayer(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return session_.Pri(Who::Self);
        case 1:
            return session_.Pri(Who::Mate);
        case 2:
            return session_.Pri(Who::Opponent);
        case 3:
            return 0;
        default:
            // The empty case must be caught first, since size() - 1 would wrap round to the
            // largest index.
            return strangers_.empty() ? 0
                                      : strangers_[input.ConsumeIntegralInRange<std::size_t>(0, strangers_.size() - 1)];
    }
}

std::string SessionSteps::EventName(FuzzedDataProvider& input) {
    // One draw in eight takes free text of at most 12 bytes; the rest pick from the list.
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
        return input.ConsumeRandomLengthString(12);
    }
    return input.PickValueInArray(kEventNames);
}

std::uint64_t SessionSteps::PlayerId(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return session_.Uid(Who::Self);
        case 1:
            return session_.Uid(Who::Mate);
        case 2:
            return session_.Uid(Who::Opponent);
        case 3:
            return 0;
        default:
            return input.ConsumeIntegral<std::uint64_t>();
    }
}

SessionSteps::Sent SessionSteps::Ticker(FuzzedDataProvider& input) {
    const std::uintptr_t player = TickerPlayer(input);
    const std::string name = EventName(input);
    session_.host().FireStatTicker(player, name);
    // The tally gets the same player and name as the host and answers with the line the plug-in
    // must write, if any.
    return Expecting("stat ticker", expected_.Ticker(player, name));
}

// The hooked function run with a parameter block the fuzzer writes: no block at all, or one whose
// player or event may be empty and whose unread word 1 holds anything. A word naming a freed or foreign
// object is left out: the game never hands one over, and the real host would read garbage there.
SessionSteps::Sent SessionSteps::RawTicker(FuzzedDataProvider& input) {
    sandbox::Host& host = session_.host();
    if (input.ConsumeBool()) {
        // The tally is not told of this call, so it must neither count anything nor write a line.
        host.CallHooks(sandbox::Host::kStatTickerFunction, host.CurrentGame(), nullptr);
        return {"stat ticker without parameters", std::vector<std::string>{}};
    }
    // Zeroed words matter: word 2 stays 0 when no event is drawn below.
    std::array<std::uint64_t, sandbox::Host::kStatTickerWords> words{};
    words[0] = TickerPlayer(input);
    words[1] = input.ConsumeIntegral<std::uint64_t>();
    // An unset name means no event object at all, which differs from an event whose name is the
    // empty string.
    std::optional<std::string> name;
    if (input.ConsumeBool()) {
        name = EventName(input);
        words[2] = host.StatEvent(*name);
    }
    // The calling object is an arbitrary number here, so a hook cannot get by on reading through
    // it.
    host.CallHooks(sandbox::Host::kStatTickerFunction, input.ConsumeIntegral<std::uintptr_t>(), words.data());
    return Expecting("stat ticker with raw parameters", expected_.Ticker(words[0], name));
}

SessionSteps::Sent SessionSteps::Rating(FuzzedDataProvider& input) {
    const std::uint64_t player = PlayerId(input);
    const float rating = RatingValue(input);
    // Half the draws use any integer. The others take the current playlist, or ranked doubles when
    // the game has none.
    int playlist = test::kRankedDoubles;
    if (input.ConsumeBool()) {
        playlist = input.ConsumeIntegral<int>();
    } else if (const auto current = session_.host().CurrentPlaylist()) {
        playlist = *current;
    }
    // The tally is left alone: a stored rating must not show in the plug-in until a report
    // arrives.
    session_.host().SetRating(player, playlist, rating);
    return {"rating set", std::vector<std::string>{}};
}

SessionSteps::Sent SessionSteps::Report(FuzzedDataProvider& input) {
    sandbox::Host& host = session_.host();
    // Stays unset when there is no current playlist, which the tally can tell from a rating of 0.
    std::optional<float> rating;
    if (const auto playlist = host.CurrentPlaylist()) {
        // The rating service answers 0 for a player it has no rating of.
        rating = host.Rating(session_.Uid(Who::Self), *playlist).value_or(0.0f);
    }
    // The report may name any player, yet the expected rating was looked up for the local one.
    host.ReportRating(PlayerId(input));
    expected_.RatingReport(rating);
    return {"rating report", std::vector<std::string>{}};
}

SessionSteps::Sent SessionSteps::LocalPlayer(FuzzedDataProvider& input) {
    // The controller and the PRI are switched independently, and a draw may remove what is already
    // gone or restore what is present.
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            session_.RemoveController();
            expected_.SetControllerPresent(false);
            return {"controller removed", std::vector<std::string>{}};
        case 1:
            session_.RestoreController();
            expected_.SetControllerPresent(true);
            return {"controller restored", std::vector<std::string>{}};
        case 2:
            session_.RemovePri();
            expected_.SetPriRemoved(true);
            return {"local PRI removed", std::vector<std::string>{}};
        default:
            session_.RestorePri();
            expected_.SetPriRemoved(false);
            return {"local PRI restored", std::vector<std::string>{}};
    }
}

SessionSteps::Sent SessionSteps::OtherPlayer(FuzzedDataProvider& input) {
    // With no strangers a join is forced, which also keeps the index range below valid.
    if (strangers_.empty() || input.ConsumeBool()) {
        // Any team number from 0 to 255 can come up, not just the two used by the standing
        // players.
        const auto team = input.ConsumeIntegral<std::uint8_t>();
        // The counter goes up with each join, so a newcomer does not reuse the id of a stranger
        // who left.
        const std::uintptr_t pri =
            session_.host().AddPlayer("Stranger", team, 76561198100000000ULL + nextStrangerId_++);
        strangers_.push_back(pri);
        expected_.AddPlayer(pri, team);
        return {"player joined", std::vector<std::string>{}};
    }
    const std::size_t index = input.ConsumeIntegralInRange<std::size_t>(0, strangers_.size() - 1);
    const std::uintptr_t pri = strangers_[index];
    // Dropping the entry keeps later tickers and the destructor from naming a player who has left.
    strangers_.erase(strangers_.begin() + static_cast<std::ptrdiff_t>(index));
    session_.host().RemovePlayer(pri);
    expected_.RemovePlayer(pri);
    return {"player left", std::vector<std::string>{}};
}

SessionSteps::Sent SessionSteps::Game(FuzzedDataProvider& input) {
    // No case here touches the tally, so wins, losses, streak and rating must survive leaving and
    // joining.
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            session_.LeaveGame();
            return {"left the game", std::vector<std::string>{}};
        case 1:
            session_.JoinOfflineGame(test::kRankedDoubles);
            return {"joined an offline game", std::vector<std::string>{}};
        case 2:
            session_.JoinOnlineGame(std::nullopt);
            return {"joined a game without playlist", std::vector<std::string>{}};
        default: {
            const int playlist = input.ConsumeBool() ? test::kRankedDoubles : input.ConsumeIntegral<int>();
            session_.JoinOnlineGame(playlist);
            return {"joined an online game", std::vector<std::string>{}};
        }
    }
}

SessionSteps::Sent SessionSteps::Time(FuzzedDataProvider& input) {
    // The values around 5 lie one nanosecond to either side of it, to catch an error at the exact
    // limit of a period.
    constexpr std::array<double, 10> kSeconds = {0.0, 1e-9, 0.5, 1.0, 4.0, 4.25, 4.999999999, 5.0, 5.000000001, 60.0};
    const double seconds =
        input.ConsumeBool() ? input.PickValueInArray(kSeconds) : input.ConsumeFloatingPointInRange(0.0, 3600.0);
    session_.AdvanceSeconds(seconds);
    return {"time passed", std::vector<std::string>{}};
}

SessionSteps::Sent SessionSteps::Console(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            session_.Console(input.ConsumeBool() ? "enableMMRStatDisplay 1" : "enableMMRStatDisplay 0");
            break;
        case 1:
            // NaN and infinities are formatted as words such as "nan" and "inf", so the variable
            // also receives text that is no ordinary number.
            session_.Console(fmt::format("MMRStatScale {}", RatingValue(input)));
            break;
        case 2:
            session_.Console(std::string("togglemenu ") + test::kWindowName);
            break;
        default:
            session_.Console(input.ConsumeRandomLengthString(24));
            break;
    }
    // The tally hears nothing of console input, so no exact lines can be asked for.
    return {"console line", std::nullopt};
}

SessionSteps::Sent SessionSteps::Settings(FuzzedDataProvider& input) {
    sandbox::Host& host = session_.host();
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            host.SetSettingsOpen(input.ConsumeBool());
            return {"settings opened or closed", std::vector<std::string>{}};
        // Neither the click nor the slider opens the settings first, so both can also reach the
        // host while they are closed.
        case 1:
            host.ClickSettingsCheckBox();
            return {"settings check box clicked", std::nullopt};
        default:
            host.SetSettingsSlider(input.ConsumeFloatingPointInRange(-10.0f, 60.0f));
            return {"settings slider set", std::nullopt};
    }
}

}  // namespace veltrace::fuzz
