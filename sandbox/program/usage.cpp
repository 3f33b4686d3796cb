/*
 * Builds the help texts: a short one for the program and a long one for each command. Options,
 * script events and window keys come from OptionsHelp, ScriptEventsHelp and WindowKeysHelp, so an
 * entry added there appears here by itself. The exit statuses and the prose are written out by
 * hand and have to be kept in step with the code they describe. These functions return strings and
 * leave the printing to their caller.
 */
#include "sandbox/program/usage.h"

#include <fmt/format.h>

#include "sandbox/script/events.h"
#include "sandbox/stage/options.h"
#include "sandbox/window/keys.h"

namespace sandbox::app {

namespace {

// Used by both PlayUsage and WindowUsage, so the two describe the data folder in the same words.
std::string DataFolderHelp() {
    return "A data folder (the host's data/) holds what the host keeps for its plug-ins:\n"
           "  Veltrace/            the overlay's icons (streak-, win-, loss- and mmr-RL-icon.png)\n"
           "  fonts/               the overlay's font UAV-OSD-Sans-Mono.ttf; without it the plug-in says FAIL\n"
           "                       on every frame, as in the game, and draws in the GUI's default font\n"
           "and beside it, as the game's host lays them out (or in --cfg DIR; inside a temporary data folder):\n"
           "  cfg/config.cfg       the saved console variables (overlay on or off, text size)\n"
           "A folder with no Veltrace/ yet (new or empty) is given the bundled icons and font, as an installer "
           "would.\n";
}

// A usage line's words after its start, wrapped under the first word after it.
std::string Wrapped(const std::string& start, const std::string& words) {
    // The width counts the start or the indent as well: play's start has 31 characters, which
    // leaves 73 on each line for words.
    constexpr std::size_t kWidth = 104;
    const std::string indent(start.size(), ' ');
    std::string text = start;
    std::size_t lineStart = 0;
    bool first = true;
    for (std::size_t at = 0; at < words.size();) {
        // A word is "[--name VALUE]", whose blank does not break it.
        auto end = words.find("] ", at);
        // The bracket stays with its word and the blank after it does not. In "[--a X] [--b]" the
        // first "] " is at 6, so `end` is 7, the word is "[--a X]" and the next one starts at 8.
        // The last word has no "] " after it and runs to the end of `words`.
        end = end == std::string::npos ? words.size() : end + 1;
        const std::string word = words.substr(at, end - at);
        // The 1 is the blank before the word: a line of 95 characters still takes a word of 8 (95
        // + 1 + 8 = 104), while one of 9 goes to the next line. The first word stays beside the
        // start however long it is, and a word is not cut to fit.
        if (!first && text.size() - lineStart + 1 + word.size() > kWidth) {
            text += '\n';
            // Taken after the line break and before the indent, so the length measured above
            // leaves out the first and includes the second.
            lineStart = text.size();
            text += indent + word;
        } else {
            text += (first ? "" : " ") + word;
        }
        first = false;
        // Steps over the blank between two words; after the last word `at` equals the size, which
        // ends the loop.
        at = end < words.size() ? end + 1 : end;
    }
    return text + '\n';
}

}  // namespace

std::string ProgramUsage() {
    // The starts given to Wrapped end in a blank, because it puts none before the first word, and
    // Wrapped adds the line break, so the literals after it begin a new line.
    return "veltrace-sandbox: a stand-in host that loads the Veltrace plug-in and plays scripted sessions.\n"
           "\n"
           "Usage:\n" +
           Wrapped("  veltrace-sandbox play SCRIPT ", OptionsSynopsis(Program::Play)) +
           "  veltrace-sandbox play --help     the script format, every event with an example\n" +
           Wrapped("  veltrace-sandbox window ", OptionsSynopsis(Program::Window)) +
           "  veltrace-sandbox window --help   the window's options and keys\n"
           "  veltrace-sandbox --help          this text\n"
           "\n"
           "Example:\n"
           "  veltrace-sandbox play scenarios/match-win.vts --out out\n"
           "  veltrace-sandbox window --resolution 1280x720\n";
}

std::string PlayUsage() {
    // This literal is a fmt format string: its two {} take the option list and the data folder's
    // help, in that order, and a brace meant to be printed would have to be doubled. The default
    // plug-in shown is VELTRACE_DEFAULT_PLUGIN when the build defines it.
    std::string text = fmt::format(
        "Usage: veltrace-sandbox play SCRIPT [options]\n"
        "\n"
        "Loads the plug-in into a fresh sandbox host, runs the script's events in order while printing the\n"
        "host console, then prints what the sandbox simulated next to what the plug-in's window shows after\n"
        "a final frame. Time is virtual unless --real-time is given, so runs are reproducible.\n"
        "\n"
        "Options:\n"
        "{}"
        "\n"
        "{}"
        "\n"
        "Script: one event a line; '#' starts a comment line; blank lines are ignored. A word with blanks\n"
        "goes in double quotes (ticker self \"Win \"). Players: self, mate, opponent, none (player 0).\n"
        "Events:\n",
        OptionsHelp(Program::Play,
#ifdef VELTRACE_DEFAULT_PLUGIN
                    VELTRACE_DEFAULT_PLUGIN
#else
                    "libveltrace.so"
#endif
                    ),
        DataFolderHelp());
    for (const auto& event : ScriptEventsHelp()) {
        // Two lines for each event: the syntax padded to 36 columns with its meaning, then the
        // example, where an empty string padded to the same 36 makes the indent. The width is a
        // minimum, so a longer syntax is not cut but pushes its meaning to the right.
        text += fmt::format("  {:<36} {}\n  {:<36}   e.g. {}\n", event.syntax, event.meaning, "", event.example);
    }
    // The list goes from 3 to 5 because 4, no window could be opened, is described in WindowUsage
    // alone.
    text +=
        "\n"
        "Exit status: 0 played, 1 script error (FILE:LINE: what was expected, or a console line the host\n"
        "does not know), 2 bad options (--out that is not a usable folder among them), 3 the plug-in could\n"
        "not be loaded, 5 a screenshot, timeline or summary could not be written, 6 the plug-in did what\n"
        "would crash the real host's game (such as a call on an empty wrapper): the script stops at that\n"
        "line (FILE:LINE: what it did). Errors go to standard error.\n";
    return text;
}

std::string WindowUsage() {
    // Joined with + and not formatted, so a brace in this text would print as it stands, unlike in
    // PlayUsage.
    std::string text =
        "Usage: veltrace-sandbox window [options]\n"
        "\n"
        "Loads the plug-in into a fresh sandbox host and shows the host's frames in a window on real time:\n"
        "the pitch backdrop, the plug-in's overlay and the host's settings window. Game events run on a game\n"
        "thread, frames on the main (render) thread, as in the real game. Keys and the console line cause\n"
        "events; a script can cause them too.\n"
        "\n"
        "Options:\n" +
        OptionsHelp(Program::Window, "the one built beside this program") + "\n" + DataFolderHelp() +
        "\n"
        "Keys:\n";
    for (const auto& key : WindowKeysHelp()) {
        text += fmt::format("  {:<18} {}\n", key.key, key.meaning);
    }
    // The text added next starts without a line break, so this note has to end its own line.
    text += kFirstReportNote;
    text +=
        "O and F2 need a loaded plug-in; without one (a build that failed, or after plugin unload) they say\n"
        "so on the console, and the hint bar says how to load one.\n"
        "Letter and arrow keys go to the text box instead while the console line or a text field is open.\n"
        "The console line (F6) is the host's console, as in the game: console variables\n"
        "(enableMMRStatDisplay 1, MMRStatScale 20), togglemenu Stats/Veltrace, plugin load|unload|reload\n"
        "veltrace, settings open|close. A script event goes after the word sandbox (sandbox rating self\n"
        "1040, sandbox screenshot now.png; sandbox alone lists them). A line shows as \"> LINE\" before what\n"
        "it causes; one that does not parse shows why, with no line number.\n"
        "Console lines: [console] is what the game's console would show a player (the plug-in's lines, the\n"
        "host's answers); [sandbox] is the sandbox's own note (what it wrote, loaded, or why nothing happened).\n"
        "timeline and animation need virtual time: use play for them (a script with one is refused when read).\n"
        "\n"
        "Example:\n"
        "  veltrace-sandbox window --resolution 1280x720 --script scenarios/match-win.vts --out out\n"
        "  xvfb-run -a veltrace-sandbox window --script s.vts --exit-after-script   (without a display)\n"
        "\n"
        "Exit status: as play's for the same script (the script stops at its first script error, a console\n"
        "line the host does not know among them): 0 done, 1 script error (FILE:LINE: what was expected, or\n"
        "an event only play has), 2 bad options (--out, --data or --log that cannot be used among them),\n"
        "3 the plug-in could not be loaded (without --watch), 4 no window could be opened (no display), 5 a\n"
        "screenshot or summary could not be written, 6 the plug-in did what would crash the real host's game:\n"
        "the console says what, and the window closes as the game would. Errors go to standard error.\n";
    return text;
}

}  // namespace sandbox::app
