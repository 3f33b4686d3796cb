/*
 * Plays script events one at a time: Run echoes the source line, hands the event to the host, the
 * frames, the wait function or the plug-in by its kind, then samples the host's tally. A refused
 * event may leave an error in failure_, while a picture or summary that was not written is added
 * to failedOutputs_. The samples, the join count and the picture names build up over the run and
 * feed the summary, so events must pass through Run in script order. The counters set the
 * simulated tally beside the texts drawn in the plug-in's windows.
 */
#include "sandbox/script/runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "sandbox/console/file_replacement.h"
#include "sandbox/console/shown_path.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/game/virtual_clock.h"

namespace sandbox::app {

namespace {

using Kind = ScriptEvent::Kind;

// None falls through to Self here, so a caller for which None means "no player" must handle it
// first, as Pri and Uid do.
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

// True for "win" and "WIN", false for "Wins" by its length. It is also true for "Win" itself, so
// the caller rules out that spelling. The casts matter because std::tolower is undefined for
// negative char values.
bool IsWinInAnotherCase(const std::string& name) {
    return name.size() == 3 && std::tolower(static_cast<unsigned char>(name[0])) == 'w' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'i' &&
           std::tolower(static_cast<unsigned char>(name[2])) == 'n';
}

// Rounds to the nearest nanosecond instead of cutting off, so a decimal fraction that a double
// holds slightly too low does not lose one.
void AdvanceVirtualTime(double seconds) {
    clock::AdvanceNanoseconds(std::llround(seconds * static_cast<double>(clock::kNanosecondsPerSecond)));
}

}  // namespace

// The host, frames and stream are kept by reference and must outlive the runner. An empty wait
// function selects virtual time; a run on another clock has to pass its own.
ScriptEventRunner::ScriptEventRunner(Host& host, ScriptFrames& frames, std::ostream& out,
                                     std::filesystem::path outFolder, WaitFunction wait)
    : host_(host),
      frames_(frames),
      out_(out),
      outFolder_(std::move(outFolder)),
      wait_(wait ? std::move(wait) : WaitFunction(AdvanceVirtualTime)) {}

void ScriptEventRunner::Run(const ScriptEvent& event) {
    out_ << "> " << event.source << '\n';
    switch (event.kind) {
        case Kind::Join:
            // Counts every join event, whatever the host does with it; the summary prints this as
            // games joined.
            ++matches_;
            host_.JoinGame(event.playlist, event.flag);
            break;
        case Kind::Leave:
            host_.LeaveGame();
            break;
        case Kind::Ticker:
            host_.FireStatTicker(Pri(event.player), event.text);
            if (event.text != "Win" && IsWinInAnotherCase(event.text)) {
                host_.Note(
                    fmt::format("ticker \"{}\": the game's stat event is \"Win\"; the plug-in, as in the game, "
                                "counts nothing for another spelling",
                                event.text));
            }
            break;
        case Kind::Rating: {
            // A playlist written in the event wins over the one of the joined game.
            const std::optional<int> playlist = event.playlist ? event.playlist : host_.CurrentPlaylist();
            if (!playlist) {
                // A rating for no playlist is one no game would ever read.
                failure_ =
                    ScriptError{{}, event.line, "a rating needs `in PLAYLIST` while no game with a playlist is joined"};
                break;
            }
            host_.SetRating(Uid(event.player), *playlist, static_cast<float>(event.number));
            break;
        }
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
            // The line has to be executed on the left of the &&: with the operands swapped, a run
            // that tolerates unknown commands would never execute any.
            if (!host_.ExecuteConsoleLine(event.text) && failOnUnknownConsole_) {
                failure_ = ScriptError{{},
                                       event.line,
                                       fmt::format("the host knows no console command or variable \"{}\"",
                                                   event.text.substr(0, event.text.find_first_of(" \t")))};
            }
            break;
        case Kind::SettingsOpen:
            host_.SetSettingsOpen(event.flag);
            break;
        // Nothing to click is an event that could not do what it asks; the host's note says why.
        case Kind::SettingsCheckBox:
            if (!host_.ClickSettingsCheckBox()) {
                failure_ =
                    ScriptError{{}, event.line, "settings click-checkbox: nothing was clicked (see the note before)"};
            }
            break;
        case Kind::SettingsSlider:
            if (!host_.SetSettingsSlider(static_cast<float>(event.number))) {
                failure_ = ScriptError{{}, event.line, "settings slider: nothing was set (see the note before)"};
            }
            break;
        case Kind::Wait:
            // Time moves first, so the tick after it already sees the new time. A wait is followed
            // by a single tick however long it was: "wait 5" does not tick through the five
            // seconds.
            wait_(event.number);
            host_.Tick();
            break;
        case Kind::MenuTiming:
            host_.SetMenuToggleAtNextTick(event.flag);
            break;
        case Kind::Tick:
            for (int tick = 0; tick < event.count; ++tick) {
                host_.Tick();
            }
            break;
        // As in the game, every drawn frame comes after a game tick, so what Execute queued has run.
        case Kind::Frame:
            for (int frame = 0; frame < event.count; ++frame) {
                host_.Tick();
                frames_.Frame();
            }
            break;
        case Kind::Screenshot:
        case Kind::Timeline:
        case Kind::Animation:
        case Kind::Summary:
            // An unwritten file goes into a list instead of failure_, so several can be gathered
            // in one run, each with the script's name and line.
            if (auto problem = WriteOutput(event)) {
                failedOutputs_.push_back(ScriptError{scriptFile_, event.line, *problem});
            }
            break;
        case Kind::Counters:
            PrintCounters();
            break;
        case Kind::Plugin:
            RunPlugin(event);
            break;
    }
    // Reached after failed events too, since every case ends in a break and not a return.
    Observe();
}

// Returns the reason when nothing was written. A summary leaves early: it needs no tick at this
// point and must not be listed among the pictures.
OutputProblem ScriptEventRunner::WriteOutput(const ScriptEvent& event) {
    if (event.kind == Kind::Summary) {
        return WriteSummary(event.text);
    }
    // Lets queued work run before the picture is drawn, as the tick before each plain frame does.
    host_.Tick();
    const char* name = event.kind == Kind::Screenshot ? "screenshot"
                       : event.kind == Kind::Timeline ? "timeline"
                                                      : "animation";
    // The name is checked before any drawing, so a refused picture never reaches the frames.
    OutputProblem problem = LeadsOutside(name, event.text);
    if (!problem) {
        switch (event.kind) {
            case Kind::Screenshot:
                problem = frames_.Screenshot(event.text);
                break;
            case Kind::Timeline:
                problem = frames_.Timeline(event.text, event.times);
                break;
            default:
                // For an animation, times holds the start and the end, and number the frames a
                // second. With fewer than two times, at() throws.
                problem = frames_.AnimatedPicture(event.text, event.times.at(0), event.times.at(1), event.number);
                break;
        }
    }
    // Only pictures that were written are listed in the summary; a name written twice appears
    // twice.
    if (!problem) {
        pictures_.push_back(event.text);
    }
    return problem;
}

// Having no plug-in library at all is only a note, while naming a different plug-in fails the
// event. An event without a name means this run's plug-in, and an action other than load or unload
// is taken as reload.
void ScriptEventRunner::RunPlugin(const ScriptEvent& event) {
    const std::string& action = event.text;
    if (plugin_ == nullptr) {
        host_.Note("plugin: this run has no plug-in library to load or unload");
    } else if (!event.pluginName.empty() && !plugin_->IsNamed(event.pluginName)) {
        failure_ = ScriptError{{},
                               event.line,
                               fmt::format("plugin {}: the host has no plug-in named \"{}\"; this run's is \"{}\" ({})",
                                           action, event.pluginName, plugin_->Name(), plugin_->Library().string())};
    } else if (action == "load") {
        // A library that does not load is the loader's console line, and the script goes on without a
        // plug-in, as the game's console does.
        static_cast<void>(plugin_->Load());
    } else if (action == "unload") {
        plugin_->Unload();
    } else {
        static_cast<void>(plugin_->Reload());  // as a load: the loader's console line says why it failed
    }
}

// Answers the recorded crash on every call but notes it on the host console only once, so it can
// be asked repeatedly.
std::optional<std::string> ScriptEventRunner::GameClosedBy() {
    std::optional<std::string> crash = RecordedCrash();
    if (crash && !closedGameSaid_) {
        closedGameSaid_ = true;
        host_.Note("The game would have closed here: " + *crash);
    }
    return crash;
}

// The summary's figures come from the simulated game as it was after each event.
void ScriptEventRunner::Observe() {
    const SimulatedTally tally = host_.Tally();
    // The tally holds only the current streak, so the peak has to be kept here: a streak going 2,
    // 3, 0 still leaves at least 3. Sampling is once per event, so a peak within a single event is
    // not seen.
    bestStreak_ = std::max(bestStreak_, tally.streak);
    // Set once and then left alone, as the starting point for the summary's net change.
    if (!firstRating_ && tally.rating) {
        firstRating_ = tally.rating;
    }
}

// With draw set, a tick and a frame run first, so both the tally and the window texts are read
// after them. Without it, the texts are those of the last frame drawn earlier.
std::string ScriptEventRunner::CountersText(bool explained, bool draw) {
    if (draw) {
        host_.Tick();
        frames_.Frame();
    }
    const SimulatedTally tally = host_.Tally();
    std::string text =
        fmt::format("sandbox simulated: wins {}, losses {}, streak {}, rating {}\n", tally.wins, tally.losses,
                    tally.streak, tally.rating ? fmt::format("{}", *tally.rating) : std::string("none"));
    if (explained) {
        text +=
            "  (the games as the sandbox played them: the first \"Win\" ticker of a game decides it for the local "
            "player's team; the rating is the last one set for the playlist joined)\n";
    }
    const auto names = host_.WindowNames();
    if (names.empty()) {
        text += "plug-in shows: (the plug-in has no window)\n";
    } else if (explained) {
        text +=
            "  (below, what the plug-in's window drew in the last frame: streak, wins, losses, rating; the plug-in "
            "counts a result at a \"Win\" ticker and no other until the next rating report)\n";
    }
    for (const auto& name : names) {
        std::string shown;
        for (const auto& drawn : frames_.WindowTexts(name)) {
            shown += fmt::format("{}\"{}\"", shown.empty() ? "" : " ", drawn.text);
        }
        // An empty window gets a reason, so that not being in an online game is not mistaken for a
        // drawing fault.
        const std::string nothing =
            host_.InOnlineGame() ? "(overlay drew nothing)" : "(overlay drew nothing: not in an online game)";
        text += fmt::format("plug-in shows ({}{}): {}\n", name, host_.IsWindowOpen(name) ? "" : ", window closed",
                            shown.empty() ? nothing : shown);
    }
    return text;
}

// The frame runs before anything is printed, so what it logs comes before the tallies, not among them;
// what the tallies count is said the first time in a run.
void ScriptEventRunner::PrintCounters() {
    const std::string text = CountersText(!countersExplained_);
    countersExplained_ = true;
    out_ << "== Counters\n" << text;
}

void ScriptEventRunner::PrintRunEnd(std::string_view how) {
    out_ << "> (" << how << ")\n";
    // After a recorded crash no further tick or frame is run; the counters then show the last
    // frame drawn.
    const std::string text = CountersText(!countersExplained_, !RecordedCrash());
    countersExplained_ = true;
    out_ << "== Counters\n" << text;
}

std::string ScriptEventRunner::SummaryText() {
    const SimulatedTally tally = host_.Tally();
    std::string text = fmt::format("Session summary\ngames joined: {}\nwins: {}\nlosses: {}\nbest streak: {}\n",
                                   matches_, tally.wins, tally.losses, bestStreak_);
    // Both ends are needed: a first rating of 600 and a current one of 612.5 print a net change of
    // +12.5. If the current tally has no rating, the line says none, even when one was seen
    // earlier.
    if (firstRating_ && tally.rating) {
        text += fmt::format("rating: {:.1f} at the start, {:.1f} at the end, net change {:+.1f}\n", *firstRating_,
                            *tally.rating, *tally.rating - *firstRating_);
    } else {
        text += "rating: none reported\n";
    }
    text += "pictures written:";
    for (const auto& picture : pictures_) {
        text += ' ' + picture;
    }
    text += pictures_.empty() ? " none\n" : "\n";
    return text + CountersText(true);
}

// The script parser keeps names relative and free of "..", but a folder inside the output folder may be
// a link to somewhere else.
OutputProblem ScriptEventRunner::LeadsOutside(const char* event, const std::string& fileName) {
    std::error_code error;
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // rest, so a file yet to be written can be checked.
    const auto folder = std::filesystem::weakly_canonical(outFolder_, error);
    const auto file = std::filesystem::weakly_canonical(outFolder_ / fileName, error);
    const auto inside = file.lexically_relative(folder);
    // With the folder /out, /out/a/b.png becomes a/b.png and passes, while a link that ends at
    // /tmp/b.png becomes ../tmp/b.png and is refused. An empty result means no relative path
    // exists.
    if (!error && !inside.empty() && *inside.begin() != "..") {
        return std::nullopt;
    }
    std::string problem = fmt::format("{}: cannot write {}: it leads outside the output folder {}", event,
                                      ShownPath(outFolder_ / fileName), ShownPath(outFolder_));
    host_.Note(problem);
    return problem;
}

// Both outcomes are noted on the host console; the returned problem lets Run record the failure as
// well.
OutputProblem ScriptEventRunner::WriteSummary(const std::string& fileName) {
    if (auto problem = LeadsOutside("summary", fileName)) {
        return problem;
    }
    const auto file = outFolder_ / fileName;
    if (const auto failure = WriteFileAtomically(file, SummaryText())) {
        std::string problem = fmt::format("summary: cannot write {}: {}", ShownPath(file), *failure);
        host_.Note(problem);
        return problem;
    }
    host_.Note(fmt::format("summary: wrote {}", ShownPath(file)));
    return std::nullopt;
}

// None gives 0 instead of the local player that RoleOf would answer; Uid does the same.
std::uintptr_t ScriptEventRunner::Pri(ScriptPlayer player) const {
    return player == ScriptPlayer::None ? 0 : host_.PlayerPri(RoleOf(player));
}

std::uint64_t ScriptEventRunner::Uid(ScriptPlayer player) const {
    return player == ScriptPlayer::None ? 0 : host_.PlayerUid(RoleOf(player));
}

}  // namespace sandbox::app
