/*
 * Turns the command line into one of two commands, play or window, and its outcome into the exit
 * status. main drops the program name, picks the command by the first argument and hands the rest
 * to RunPlay or RunWindowCommand, which parse it into options, a help request or an error. Help
 * that was asked for goes to standard output with status 0, unusable options go to standard error
 * with kBadOptions, and a std::exception that gets as far as main ends in status 1.
 */
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/app/interrupt_cleanup.h"
#include "sandbox/app/play_options.h"
#include "sandbox/app/session_player.h"
#include "sandbox/app/usage_text.h"
#include "sandbox/app/window_command.h"
#include "sandbox/app/window_options.h"

namespace {

using sandbox::app::kBadOptions;

int BadOptions(const std::string& message) {
    std::cerr << "veltrace-sandbox: " << message << "\n\n" << sandbox::app::ProgramUsage();
    return kBadOptions;
}

int RunPlay(const std::vector<std::string>& args) {
    const auto parsed = sandbox::app::ParsePlayOptions(args, VELTRACE_DEFAULT_PLUGIN);
    if (std::holds_alternative<sandbox::app::PlayHelpAsked>(parsed)) {
        std::cout << sandbox::app::PlayUsage();
        return 0;
    }
    if (const auto* error = std::get_if<sandbox::app::PlayOptionsError>(&parsed)) {
        return BadOptions(error->message);
    }
    // Help and error have returned above, so the variant can only hold PlayOptions here and
    // std::get cannot throw.
    return sandbox::app::Play(std::get<sandbox::app::PlayOptions>(parsed), std::cout, std::cerr);
}

int RunWindowCommand(const std::vector<std::string>& args) {
    const auto parsed = sandbox::app::ParseWindowOptions(args, VELTRACE_DEFAULT_PLUGIN);
    if (std::holds_alternative<sandbox::app::WindowHelpAsked>(parsed)) {
        std::cout << sandbox::app::WindowUsage();
        return 0;
    }
    if (const auto* error = std::get_if<sandbox::app::WindowOptionsError>(&parsed)) {
        // Prints the window command's own usage, so it does not go through BadOptions, which adds
        // the program-wide text.
        std::cerr << "veltrace-sandbox: " << error->message << "\n\n" << sandbox::app::WindowUsage();
        return kBadOptions;
    }
    return sandbox::app::RunWindow(std::get<sandbox::app::WindowOptions>(parsed), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    sandbox::app::WatchInterrupts();
    try {
        // With argc 0 there is no program name to skip, and starting at argv + 1 would put the
        // start of the range behind its end.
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
