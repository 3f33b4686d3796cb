/*
 * Runs one script from start to end against a freshly loaded plug-in and turns the outcome into an
 * exit status. The script is read and parsed before any folder is prepared or plug-in loaded, so a
 * mistyped line stops the run early. Each event then goes through one runner, and after each the
 * run asks first whether the game would have closed and then whether the event failed; either one
 * ends it. Outputs that could not be written do not stop the script and are reported at the end.
 */
#include "sandbox/play/command.h"

#include <variant>

#include <fmt/format.h>

#include "sandbox/play/play_frames.h"
#include "sandbox/script/runner.h"
#include "sandbox/script/file.h"
#include "sandbox/stage/program_output.h"
#include "sandbox/stage/stage.h"
#include "sandbox/script/events.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

int Play(const PlayOptions& options, std::ostream& shown, std::ostream& err) {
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
    // The whole script is looked through before anything runs, so a timeline on its last line is
    // refused before the first event has had an effect.
    if (options.realTime) {
        if (const auto error = RefuseVirtualTimeEvents(events, options.script.string(), "leave out --real-time")) {
            err << error->Describe() << '\n';
            return kScriptFailed;
        }
    }

    // Declared before the stage, so a folder refused with the run goes after the stage has let go of it.
    MadeFolders made;
    if (const auto problem = PrepareStageFolders(options, made)) {
        err << "veltrace-sandbox play: " << *problem << '\n';
        return kBadOptions;
    }
    ProgramOutput out(shown, options.logFile);
    Stage stage(StageSetUp{static_cast<const StageOptions&>(options), !options.realTime}, out);
    if (!stage.LoadPlugin(err)) {
        return kPluginFailed;
    }
    // Reached only once the plug-in is loaded; the returns above leave before the folders are
    // marked to be kept.
    made.Keep(out);
    const auto frames = MakePlayFrames(stage.host(), options.outFolder);
    ScriptEventRunner player(stage.host(), *frames, out, options.outFolder);
    player.SetPlugin(&stage.plugin());
    player.FailOnUnknownConsoleLines(true);
    player.SetScriptFile(options.script.string());
    // Where the game would have closed: at the plug-in's load, at a script line, or at the last frame.
    const auto closed = [&](int line, bool endPrinted) {
        const auto crash = player.GameClosedBy();
        if (crash) {
            // The last check comes after "end of script" is printed, and must not print a second
            // end.
            if (!endPrinted) {
                player.PrintRunEnd("the game would have closed");
            }
            const std::string where =
                line == 0 ? "veltrace-sandbox play" : fmt::format("{}:{}", options.script.string(), line);
            err << fmt::format("{}: the game would have closed here under the real host: {}\n", where, *crash);
        }
        return crash.has_value();
    };
    if (closed(0, false)) {
        return kGameClosed;
    }
    for (const auto& event : events) {
        player.Run(event);
        // Asked before Failure(), so an event that both closes the game and fails ends as
        // kGameClosed.
        if (closed(event.line, false)) {
            return kGameClosed;
        }
        if (const auto& failure = player.Failure()) {
            player.PrintRunEnd(fmt::format("the script stops at line {}", failure->line));
            err << ScriptError{options.script.string(), failure->line, failure->message}.Describe() << '\n';
            return kScriptFailed;
        }
    }
    player.PrintRunEnd("end of script");
    if (closed(0, true)) {
        return kGameClosed;
    }
    return ReportFailedOutputs(player.FailedOutputs(), err) ? kOutputFailed : kPlayed;
}

bool ReportFailedOutputs(const std::vector<ScriptError>& failed, std::ostream& err) {
    if (failed.empty()) {
        return false;
    }
    err << fmt::format("veltrace-sandbox: {} output(s) could not be written:\n", failed.size());
    for (const auto& failure : failed) {
        err << "  " << failure.Describe() << '\n';
    }
    return true;
}

}  // namespace sandbox::app
