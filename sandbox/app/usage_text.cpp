/*
 * Builds the help texts for the command line: a short one for the whole program and a long one for
 * play. PlayUsage takes its list of events from ScriptEventsHelp, so an event described there
 * shows up without a change here. The options are written out in the literals, so a new or changed
 * one has to be entered by hand.
 */
#include "sandbox/app/usage_text.h"

#include <fmt/format.h>

#include "sandbox/app/session_script.h"

namespace sandbox::app {

std::string ProgramUsage() {
    return "veltrace-sandbox: a stand-in host that loads the Veltrace plug-in and plays scripted sessions.\n"
           "\n"
           "Usage:\n"
           "  veltrace-sandbox play SCRIPT [--data DIR] [--plugin PATH] [--out DIR] [--resolution WxH]\n"
           "                   [--real-time]\n"
           "  veltrace-sandbox play --help     the script format, every event with an example\n"
           "  veltrace-sandbox --help          this text\n"
           "\n"
           "Example:\n"
           "  veltrace-sandbox play scenarios/match-win.vts --out out\n";
}

std::string PlayUsage() {
    // This literal is a format string whose single {} takes the default plug-in path, which is the
    // build's VELTRACE_DEFAULT_PLUGIN or else libveltrace.so. A brace meant to be printed would
    // have to be doubled.
    std::string text = fmt::format(
        "Usage: veltrace-sandbox play SCRIPT [options]\n"
        "\n"
        "Loads the plug-in into a fresh sandbox host, runs the script's events in order while printing the\n"
        "host console, then prints what the sandbox simulated next to what the plug-in's window shows after\n"
        "a final frame. Time is virtual unless --real-time is given, so runs are reproducible.\n"
        "\n"
        "Options:\n"
        "  --data DIR         host data folder (default: a temporary folder with the overlay icons)\n"
        "  --plugin PATH      plug-in library (default: {})\n"
        "  --out DIR          folder for screenshots (default: the current folder)\n"
        "  --resolution WxH   video settings resolution (default: 1920x1080)\n"
        "  --real-time        use the real monotonic clock instead of virtual time\n"
        "  --help             this text\n"
        "\n"
        "Script: one event a line; '#' starts a comment line; blank lines are ignored. A word with blanks\n"
        "goes in double quotes (ticker self \"Win \"). Players: self, mate, opponent, none (player 0).\n"
        "Events:\n",
#ifdef VELTRACE_DEFAULT_PLUGIN
        VELTRACE_DEFAULT_PLUGIN
#else
        "libveltrace.so"
#endif
    );
    // Each event takes two lines. The syntax is padded to 36 characters so that the meanings line
    // up, and the second line pads an empty string to the same width, which puts the example two
    // columns to the right of the meaning. A longer syntax is not cut; it only pushes its own
    // meaning to the right.
    for (const auto& event : ScriptEventsHelp()) {
        text += fmt::format("  {:<36} {}\n  {:<36}   e.g. {}\n", event.syntax, event.meaning, "", event.example);
    }
    text +=
        "\n"
        "Exit status: 0 played, 1 script error (FILE:LINE: what was expected), 2 bad options,\n"
        "3 the plug-in could not be loaded.\n";
    return text;
}

}  // namespace sandbox::app
