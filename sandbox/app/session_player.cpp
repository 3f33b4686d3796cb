/*
 * Plays one script from start to finish and turns the way it ended into an exit code. The output
 * folder, the script's text and its events are all checked before a session exists, so a mistake
 * there never loads the plug-in. After that, FrameOutput and ScriptEventRunner work on the
 * session's host, and the events run one at a time with a check for a closed game and for a
 * failure after each. The final counters and the report on failed outputs come last.
 */
#include "sandbox/app/session_player.h"

#include <variant>

#include <fmt/format.h>

#include "sandbox/app/frame_output.h"
#include "sandbox/app/script_event_runner.h"
#include "sandbox/app/script_file.h"
#include "sandbox/app/session.h"
#include "sandbox/app/session_script.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto problem = PrepareOutputFolder(options.outFolder)) {
        err << "veltrace-sandbox play: " << *problem << '\n';
        return kBadOptions;
    }
    const ScriptFileText text = ReadScriptFile(options.script);
    if (!text.text) {
        err << text.error << '\n';
        return kScriptFailed;
    }
    const ParsedScript parsed = ParseScript(*text.text, options.script.string());
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        err << error->Describe() << '\n';
        return kScriptFailed;
    }
    const auto& events = std::get<std::vector<ScriptEvent>>(parsed);
    if (options.realTime) {
        if (const auto error = RefuseVirtualTimeEvents(events, options.script.string(), "leave out --real-time")) {
            err << error->Describe() << '\n';
            return kScriptFailed;
        }
    }

    // Declared before `frames` and `player`, which keep references to its host: locals are
    // destroyed in reverse order, so the host outlives both.
    Session session(SessionOptions{options, !options.realTime}, out);
    if (!session.LoadPlugin(err)) {
        return kPluginFailed;
    }
    FrameOutput frames(session.host(), options.outFolder);
    ScriptEventRunner player(session.host(), frames, out, options.outFolder);
    player.SetPlugin(&session.plugin());
    player.FailOnUnknownConsoleLines(true);
    // Where the game would have closed: at the plug-in's load, at a script line, or at the last frame.
    const auto closed = [&](int line) {
        const auto crash = player.GameClosedBy();
        if (crash) {
            // Flushed first, so that the commentary up to this point comes before the error when
            // both streams go to the same place.
            out.flush();
            const std::string where = line == 0 ? "veltrace-sandbox play" : fmt::format("{}:{}", options.script.string(), line);
            err << fmt::format("{}: the game would have closed here under the real host: {}\n", where, *crash);
        }
        return crash.has_value();
    };
    if (closed(0)) {
        return kGameClosed;
    }
    for (const auto& event : events) {
        player.Run(event);
        // Asked before Failure, so an event that both closes the game and fails ends with
        // kGameClosed.
        if (closed(event.line)) {
            return kGameClosed;
        }
        if (const auto& failure = player.Failure()) {
            out.flush();
            err << ScriptError{options.script.string(), failure->line, failure->message}.Describe() << '\n';
            return kScriptFailed;
        }
    }
    out << "> (end of script)\n";
    player.PrintCounters();
    // PrintCounters draws one more frame, and the plug-in can close the game in that one too.
    if (closed(0)) {
        return kGameClosed;
    }
    out.flush();
    return ReportFailedOutputs(player.FailedOutputs(), err) ? kOutputFailed : kPlayed;
}

bool ReportFailedOutputs(const std::vector<std::string>& failed, std::ostream& err) {
    if (failed.empty()) {
        return false;
    }
    err << fmt::format("veltrace-sandbox: {} output(s) could not be written:\n", failed.size());
    for (const auto& line : failed) {
        err << "  " << line << '\n';
    }
    return true;
}

}  // namespace sandbox::app
