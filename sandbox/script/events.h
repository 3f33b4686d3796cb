#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sandbox::app {

enum class ScriptPlayer { Self, Mate, Opponent, None };

// One line of a script, already checked.
struct ScriptEvent {
    enum class Kind {
        Join,              // join online|offline PLAYLIST|none
        Leave,             // leave
        Ticker,            // ticker PLAYER EVENT
        Rating,            // rating PLAYER VALUE [in PLAYLIST]
        Report,            // report [PLAYER]
        Controller,        // controller remove|restore
        Pri,               // pri remove|restore
        Console,           // console LINE
        SettingsOpen,      // settings open|close
        SettingsCheckBox,  // settings click-checkbox
        SettingsSlider,    // settings slider VALUE
        Wait,              // wait SECONDS
        Tick,              // tick [COUNT]
        MenuTiming,        // menus at-once|next-tick
        Frame,             // frame [COUNT]
        Screenshot,        // screenshot FILE
        Timeline,          // timeline FILE SECONDS...
        Counters,          // counters
        Summary,           // summary FILE
        Plugin,            // plugin load|unload|reload [NAME]; console plugin load|unload|reload NAME
        Animation,         // animation FILE FROM TO RATE
    };

    Kind kind = Kind::Tick;
    int line = 0;
    std::string source;  // the line as written, for the running commentary
    ScriptPlayer player = ScriptPlayer::Self;
    std::string text;        // event name, console line, file name, plug-in action
    std::string pluginName;  // the plug-in a `plugin` event names, as the host's console takes it
    bool flag = false;       // online; remove; open
    std::optional<int> playlist;
    double number = 0.0;  // rating, seconds, slider value, frames a second
    int count = 1;
    std::vector<double> times;  // timeline moments; an animation's start and end; seconds from now
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;

    std::string Describe() const;  // "FILE:LINE: MESSAGE", or MESSAGE alone without a file
};

using ParsedScript = std::variant<std::vector<ScriptEvent>, ScriptError>;

// Which events a line may hold: every one, or those a run on real time can play (not timeline, animation).
enum class ScriptClock { Virtual, Real };

ParsedScript ParseScript(std::string_view text, const std::string& fileName, ScriptClock clock = ScriptClock::Virtual);
// The event words a line may start with, for messages: "join, leave, ...".
std::string EventKeywords(ScriptClock clock);

// What a script or console line with such an event should use instead of `window`.
inline constexpr const char* kPlayOnly = "play it with `veltrace-sandbox play`, which runs on virtual time";

// Events that move the virtual clock to moments of their own, which real time cannot do.
bool NeedsVirtualTime(const ScriptEvent& event);
// The first such event of a script played on real time, as an error naming its line; `use` says what
// to do instead.
std::optional<ScriptError> RefuseVirtualTimeEvents(const std::vector<ScriptEvent>& events, const std::string& fileName,
                                                   const std::string& use);

// The events as the help text lists them: syntax, then an example.
struct ScriptEventHelp {
    const char* syntax;
    const char* meaning;
    const char* example;
};
const std::vector<ScriptEventHelp>& ScriptEventsHelp();

}  // namespace sandbox::app
