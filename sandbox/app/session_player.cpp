#include "sandbox/app/session_player.h"

#include <memory>
#include <optional>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <imgui.h>

#include "sandbox/app/data_folder.h"
#include "sandbox/app/frame_output.h"
#include "sandbox/app/script_event_runner.h"
#include "sandbox/app/script_file.h"
#include "sandbox/app/session_script.h"
#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/plugin_loader.h"

namespace sandbox::app {

namespace {

constexpr std::int64_t kVirtualStart = 1000 * clock::kNanosecondsPerSecond;

}  // namespace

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

    std::optional<clock::VirtualTimeScope> virtualTime;
    if (!options.realTime) {
        virtualTime.emplace(kVirtualStart);
    }
    const ChosenDataFolder dataFolder(options.dataFolder, VELTRACE_ASSETS_DIR);
    std::error_code error;
    std::filesystem::create_directories(options.outFolder, error);

    HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder.path();
    hostOptions.resolution = options.resolution;
    hostOptions.consoleSink = [&out](const std::string& line) { out << "[console] " << line << '\n'; };
    Host host(std::move(hostOptions));
    if (dataFolder.note()) {
        host.Log(*dataFolder.note());
    }
    int result = kPlayed;
    {
        PluginLoader loader(host);
        if (!loader.Load(options.plugin)) {
            err << fmt::format("{}: the plug-in could not be loaded\n", options.plugin.string());
            return kPluginFailed;
        }
        FrameOutput frames(host, options.outFolder);
        ScriptEventRunner player(host, frames, out, options.outFolder);
        for (const auto& event : events) {
            player.Run(event);
        }
        out << "> (end of script)\n";
        player.PrintCounters();
        if (player.FailedOutputs() > 0) {
            out << fmt::format("{} output(s) could not be written; see the lines above\n", player.FailedOutputs());
            result = kOutputFailed;
        }
        out.flush();
    }
    return result;
}

}  // namespace sandbox::app
