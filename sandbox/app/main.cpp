#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/app/interrupt_cleanup.h"
#include "sandbox/app/session_player.h"
#include "sandbox/app/usage_text.h"
#include "sandbox/app/window_command.h"
#include "sandbox/app/window_options.h"
#include "sandbox/game/display_size.h"

namespace {

constexpr int kBadOptions = 2;

int BadOptions(const std::string& message) {
    std::cerr << "veltrace-sandbox: " << message << "\n\n" << sandbox::app::ProgramUsage();
    return kBadOptions;
}

int RunPlay(const std::vector<std::string>& args) {
    sandbox::app::PlayOptions options;
    options.plugin = VELTRACE_DEFAULT_PLUGIN;
    std::optional<std::string> script;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        const auto value = [&]() -> std::optional<std::string> {
            if (at + 1 >= args.size()) {
                return std::nullopt;
            }
            return args[++at];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << sandbox::app::PlayUsage();
            return 0;
        }
        if (arg == "--real-time") {
            options.realTime = true;
        } else if (arg == "--data" || arg == "--plugin" || arg == "--out" || arg == "--resolution") {
            const auto given = value();
            if (!given) {
                return BadOptions(arg + " needs a value");
            }
            if (arg == "--data") {
                options.dataFolder = *given;
            } else if (arg == "--plugin") {
                options.plugin = *given;
            } else if (arg == "--out") {
                options.outFolder = *given;
            } else if (sandbox::ReadDisplaySize(*given)) {
                options.resolution = *given;
            } else {
                return BadOptions("--resolution needs " + sandbox::DisplaySizeExpected() + ", got " + *given);
            }
        } else if (arg.starts_with("--")) {
            return BadOptions("unknown option " + arg);
        } else if (script) {
            return BadOptions("one script at a time, got " + *script + " and " + arg);
        } else {
            script = arg;
        }
    }
    if (!script) {
        return BadOptions("play needs a SCRIPT");
    }
    options.script = *script;
    return sandbox::app::Play(options, std::cout, std::cerr);
}

int RunWindowCommand(const std::vector<std::string>& args) {
    const auto parsed = sandbox::app::ParseWindowOptions(args, VELTRACE_DEFAULT_PLUGIN);
    if (std::holds_alternative<sandbox::app::WindowHelpAsked>(parsed)) {
        std::cout << sandbox::app::WindowUsage();
        return 0;
    }
    if (const auto* error = std::get_if<sandbox::app::WindowOptionsError>(&parsed)) {
        std::cerr << "veltrace-sandbox: " << error->message << "\n\n" << sandbox::app::WindowUsage();
        return kBadOptions;
    }
    return sandbox::app::RunWindow(std::get<sandbox::app::WindowOptions>(parsed), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    sandbox::app::WatchInterrupts();
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (args.empty()) {
            return BadOptions("no command");
        }
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            std::cout << sandbox::app::ProgramUsage();
            return 0;
        }
        if (args[0] == "play") {
            return RunPlay(std::vector<std::string>(args.begin() + 1, args.end()));
        }
        if (args[0] == "window") {
            return RunWindowCommand(std::vector<std::string>(args.begin() + 1, args.end()));
        }
        return BadOptions("unknown command " + args[0]);
    } catch (const std::exception& error) {
        std::cerr << "veltrace-sandbox: " << error.what() << '\n';
        return 1;
    }
}
