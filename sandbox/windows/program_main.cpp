// veltrace-sandbox.exe's command line, inside pluginsdk.dll: `play` only (no window, no pictures).

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/play/command.h"
#include "sandbox/stage/exit_status.h"
#include "sandbox/stage/interrupt_cleanup.h"
#include "sandbox/stage/options.h"
#include "sandbox/windows/program_main.h"

namespace {

// Shown for a missing or unknown command and when help is asked for. The library name matches the
// one given to ParsePlayOptions.
std::string Usage() {
    return "Usage: veltrace-sandbox play SCRIPT " + sandbox::app::OptionsSynopsis(sandbox::app::Program::Play) +
           "\n\nOptions:\n" + sandbox::app::OptionsHelp(sandbox::app::Program::Play, "veltrace.dll") +
           "\nThe Windows build plays scripts without pictures: screenshot, timeline and animation write nothing.\n";
}

}  // namespace

// Returns the exit status: kBadOptions for a bad command or option, 0 after help, 1 after an
// exception, otherwise whatever Play answers.
extern "C" int VeltraceSandboxMain(int argc, char** argv) {
    using namespace sandbox::app;
    // Comes before Play so that the handler is already in place while the script runs.
    WatchInterrupts();
    // A text-mode stream writes "\r\n" for "\n"; the program prints the bytes Linux's prints.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Exceptions derived from std::exception end here as a message, not in the C startup code that
    // called this function from the executable.
    try {
        // Drops the program's name; with an argc of 0 the range is empty, which the next check
        // reports as no command.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (args.empty() || args[0] != "play") {
            std::cerr << "veltrace-sandbox: " << (args.empty() ? "no command" : "unknown command " + args[0]) << "\n\n"
                      << Usage();
            return kBadOptions;
        }
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        const auto parsed = ParsePlayOptions(rest, "veltrace.dll");
        // Requested help goes to standard output with status 0, while mistakes go to standard
        // error.
        if (std::holds_alternative<HelpAsked>(parsed)) {
            std::cout << Usage();
            return 0;
        }
        if (const auto* error = std::get_if<OptionsError>(&parsed)) {
            std::cerr << "veltrace-sandbox play: " << error->message << '\n';
            return kBadOptions;
        }
        return Play(std::get<PlayOptions>(parsed), std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "veltrace-sandbox: " << error.what() << '\n';
        return 1;
    }
}
