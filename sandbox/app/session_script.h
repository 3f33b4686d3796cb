#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sandbox::app {

enum class ScriptPlayer { Self, Mate, Opponent, None };

// One line of a session script, already checked.
struct ScriptEvent {
    enum class Kind {
        Join,             // join online|offline PLAYLIST|none
        Leave,            // leave
        Ticker,           // ticker PLAYER EVENT
        Rating,           // rating PLAYER VALUE [in PLAYLIST]
        Report,           // report [PLAYER]
        Controller,       // controller remove|restore
        Pri,              // pri remove|restore
        Console,          // console LINE
        SettingsOpen,     // settings open|close
        SettingsCheckBox, // settings click-checkbox
        SettingsSlider,   // settings slider VALUE
        Wait,             // wait SECONDS
        Tick,             // tick [COUNT]
        MenuTiming,       // menus at-once|next-tick
        Frame,            // frame [COUNT]
        Screenshot,       // screenshot FILE
        Timeline,         // timeline FILE SECONDS...
        Counters,         // counters
        Summary,          // summary FILE
    };

    Kind kind = Kind::Tick;
    int line = 0;
    std::string source;  // the line as written, for the running commentary
    ScriptPlayer player = ScriptPlayer::Self;
    std::string text;  // event name, console line, file name
    bool flag = false;  // online; remove; open
    std::optional<int> playlist;
    double number = 0.0;  // rating, seconds, slider value
    int count = 1;
    std::vector<double> times;  // timeline moments, seconds from now
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;

    std::string Describe() const;  // "FILE:LINE: MESSAGE"
};

using ParsedScript = std::variant<std::vector<ScriptEvent>, ScriptError>;

ParsedScript ParseScript(std::string_view text, const std::string& fileName);

// The events as the help text lists them: syntax, then an example.
struct ScriptEventHelp {
    const char* syntax;
    const char* meaning;
    const char* example;
};
const std::vector<ScriptEventHelp>& ScriptEventsHelp();

}  // namespace sandbox::app
