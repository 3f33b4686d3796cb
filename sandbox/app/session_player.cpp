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

    Session session(SessionOptions{options, !options.realTime}, out);
    if (!session.LoadPlugin(err)) {
        return kPluginFailed;
    }
    FrameOutput frames(session.host(), options.outFolder);
    ScriptEventRunner player(session.host(), frames, out, options.outFolder);
    for (const auto& event : events) {
        player.Run(event);
    }
    out << "> (end of script)\n";
    player.PrintCounters();
    int result = kPlayed;
    if (player.FailedOutputs() > 0) {
        out << fmt::format("{} output(s) could not be written; see the lines above\n", player.FailedOutputs());
        result = kOutputFailed;
    }
    out.flush();
    return result;
}

}  // namespace sandbox::app
