/*
 * Turns the command line into a play run, a window run or a help text, and the result into the
 * process's exit status. Each command's options are parsed into a variant holding the options, a
 * request for help or an error, and RunParsed acts on whichever it finds. A standard exception
 * that escapes a command ends as a message and status 1.
 */
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/stage/interrupt_cleanup.h"
#include "sandbox/play/command.h"
#include "sandbox/stage/options.h"
#include "sandbox/program/usage.h"
#include "sandbox/window/command.h"

namespace {

using sandbox::app::kBadOptions;

// Prints the whole usage text after the message: without a known command there is no narrower help
// to point to.
int BadOptions(const std::string& message) {
    std::cerr << "veltrace-sandbox: " << message << "\n\n" << sandbox::app::ProgramUsage();
    return kBadOptions;
}

// Help on standard output; a wrong option is named on standard error with where to read more.
template <typename Options, typename Run>
int RunParsed(const sandbox::app::ParsedOptions<Options>& parsed, const std::string& command, const std::string& usage,
              Run run) {
    if (std::holds_alternative<sandbox::app::HelpAsked>(parsed)) {
        std::cout << usage;
        return 0;
    }
    if (const auto* error = std::get_if<sandbox::app::OptionsError>(&parsed)) {
        std::cerr << "veltrace-sandbox " << command << ": " << error->message << "\n(veltrace-sandbox " << command
                  << " --help lists every option)\n";
        return kBadOptions;
    }
    return run(std::get<Options>(parsed), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    sandbox::app::WatchInterrupts();
    try {
        // argc may be 0, and then there is no program name to skip; starting at argv + 1 would
        // give a range that begins after its end.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (args.empty()) {
            return BadOptions("no command");
        }
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            std::cout << sandbox::app::ProgramUsage();
            return 0;
        }
        // args[0] exists by now, since an empty list has returned above; with one word, `rest` is
        // simply empty.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "play") {
            return RunParsed(sandbox::app::ParsePlayOptions(rest, VELTRACE_DEFAULT_PLUGIN), "play",
                             sandbox::app::PlayUsage(), sandbox::app::Play);
        }
        if (args[0] == "window") {
            return RunParsed(sandbox::app::ParseWindowOptions(rest, VELTRACE_DEFAULT_PLUGIN), "window",
                             sandbox::app::WindowUsage(), sandbox::app::RunWindow);
        }
        return BadOptions("unknown command " + args[0]);
    } catch (const std::exception& error) {
        std::cerr << "veltrace-sandbox: " << error.what() << '\n';
        return 1;
    }
}
