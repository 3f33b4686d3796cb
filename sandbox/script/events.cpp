/*
 * Turns script text into a list of events, or into one error naming the file and line. ParseScript
 * goes through the lines; Words cuts a line into words, LineParser checks them and writes their
 * meaning into the event, and ParseEvent chooses what to expect from the line's first word. A
 * LineParser keeps its first failure and its checks answer false, so a chain of && stops at the
 * word that was wrong. The keyword list and the help table are separate from the parser's own
 * table, so a new event has to be added to all three.
 */
#include "sandbox/script/events.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "sandbox/console/text_lines.h"

namespace sandbox::app {

namespace {

// Judges the name by its parts alone, without looking at the disk. "shots/a.png" passes and
// "shots/../a.png" does not, though it would stay inside; "a..b.png" passes, since only a whole
// part equal to ".." counts. The root name is tested as well because on Windows "C:a.png" has one
// without being absolute.
bool IsInsideOutputFolder(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name()) {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

// Splits a line into words; a word in double quotes may hold blanks, and \" or \\ inside it.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    // Blanks are skipped first, so a line that ends in blanks is at its end after its last word.
    bool AtEnd() {
        SkipBlanks();
        return rest_.empty();
    }

    // The next word, or nothing at the end of the line. Sets `error` for an unclosed quote.
    std::optional<std::string> Next(std::string* error) {
        SkipBlanks();
        if (rest_.empty()) {
            return std::nullopt;
        }
        std::string word;
        // A quote has a meaning only at the start of a word: a"b c" is read as the two words a"b
        // and c".
        if (rest_.front() != '"') {
            const auto end = rest_.find_first_of(" \t");
            word = std::string(rest_.substr(0, end));
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
            return word;
        }
        // Starts behind the opening quote. A backslash makes the next character stand for itself,
        // so \" gives a quote and \n gives the letter n, not a line break.
        std::size_t at = 1;
        while (at < rest_.size() && rest_[at] != '"') {
            if (rest_[at] == '\\' && at + 1 < rest_.size()) {
                ++at;
            }
            word.push_back(rest_[at++]);
        }
        // The loop stops on the closing quote or runs off the line; only in the first case is
        // there a word to return.
        if (at >= rest_.size()) {
            *error = "expected a closing double quote";
            return std::nullopt;
        }
        rest_ = rest_.substr(at + 1);
        return word;
    }

    // The rest comes back unsplit, quotes and inner blanks included, and is not used up: a later
    // Next still reads it.
    std::string_view Rest() {
        SkipBlanks();
        return rest_;
    }

private:
    void SkipBlanks() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) {
            rest_.remove_prefix(1);
        }
    }

    // A view that gets shorter as words are taken; the text it was made from has to outlive it.
    std::string_view rest_;
};

// Takes the words of one line in order and stores what they mean in the event it was given. A word
// that is refused has already been taken, so there is no going back to try it as something else.
// It holds a view of the line and a reference to the event, and both must outlive it.
class LineParser {
public:
    LineParser(std::string_view line, ScriptEvent& event) : words_(line), event_(event) {}

    // Gives nothing in two cases: the line has ended, and the message says what was expected, or a
    // quote was left open, and the message from Words is used instead.
    std::optional<std::string> Word(const char* expected) {
        std::string quoteError;
        auto word = words_.Next(&quoteError);
        if (!word) {
            Fail(quoteError.empty() ? fmt::format("expected {}", expected) : quoteError);
        }
        return word;
    }

    // Runs the action of the choice that equals the word exactly, so "Self" does not match "self".
    // `expected` serves the message alone and has to name the same choices as the map.
    bool OneOf(const char* expected, const std::map<std::string, std::function<void()>>& choices) {
        const auto word = Word(expected);
        if (!word) {
            return false;
        }
        const auto found = choices.find(*word);
        if (found == choices.end()) {
            return Fail(fmt::format("expected {}, got \"{}\"", expected, *word));
        }
        found->second();
        return true;
    }

    bool Player() {
        return OneOf("a player: self, mate, opponent or none",
                     {{"self", [this] { event_.player = ScriptPlayer::Self; }},
                      {"mate", [this] { event_.player = ScriptPlayer::Mate; }},
                      {"opponent", [this] { event_.player = ScriptPlayer::Opponent; }},
                      {"none", [this] { event_.player = ScriptPlayer::None; }}});
    }

    // Reads a number within min and max, both included, into event_.number.
    bool Number(const char* expected, double min, double max) {
        const auto word = Word(expected);
        if (!word) {
            return false;
        }
        double value = 0.0;
        // from_chars does not depend on the locale and takes no plus sign, so "+5" is refused. It
        // stops at the first character that does not fit, so "4.5s" has a value but is not whole.
        const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
        const bool whole = end == word->data() + word->size();
        if (whole && error == std::errc::result_out_of_range) {
            return Fail(fmt::format("expected {}, got \"{}\", which is out of range", expected, *word));
        }
        // isfinite is needed because from_chars also reads "nan" and "inf", and a nan would pass
        // both range comparisons, as each of them is false for it.
        if (error != std::errc() || !whole || !std::isfinite(value) || value < min || value > max) {
            return Fail(fmt::format("expected {}, got \"{}\"", expected, *word));
        }
        // Numbers read here share this one field, so a caller that reads several, as Moments does,
        // copies each before asking for the next.
        event_.number = value;
        return true;
    }

    // A file name, taken relative to the output folder; a script may not write anywhere else. A picture's
    // name ends in its format's extension, so no viewer is misled by it.
    bool FileName(const char* expected, std::string& into, std::string_view extension = {}) {
        const auto word = Word(expected);
        if (!word) {
            return false;
        }
        if (word->empty()) {
            return Fail(fmt::format("expected {}, got \"\"", expected));
        }
        if (!IsInsideOutputFolder(*word)) {
            return Fail(fmt::format("expected {} inside the output folder (no absolute path, no ..), got \"{}\"",
                                    expected, *word));
        }
        // The size test refuses a bare ".png", which has an extension and no name. Case matters:
        // "a.PNG" does not end in ".png".
        if (!extension.empty() && (!word->ends_with(extension) || word->size() == extension.size())) {
            return Fail(fmt::format("expected {} ending in {}, got \"{}\"", expected, extension, *word));
        }
        into = *word;
        return true;
    }

    // One or more moments in seconds, each not before the one before it.
    bool Moments(std::vector<double>& into) {
        constexpr const char* kExpected = "moments in seconds from 0 to 3600, each not before the one before";
        // The body runs before the end is tested, so a line without a moment fails in Number. The
        // loop leaves with true only at the end of the line, which is why the timeline event needs
        // no End() after it.
        do {
            // Tested before reading: the 32nd moment is taken and a 33rd is refused.
            if (into.size() == kMaxMoments) {
                return Fail(fmt::format("expected at most {} moments, got more", kMaxMoments));
            }
            // The moment before is the lower bound, so after 0.5 another 0.5 passes and 0.4 does
            // not.
            if (!Number(kExpected, into.empty() ? 0.0 : into.back(), 3600.0)) {
                return false;
            }
            into.push_back(event_.number);
        } while (!words_.AtEnd());
        return true;
    }
    static constexpr std::size_t kMaxMoments = 32;

    bool Whole(const char* expected, int min, int max, int& into) {
        const auto word = Word(expected);
        return word && WholeFrom(*word, expected, min, max, into);
    }

    // Separate from Whole for a caller that already holds the word, as Playlist does after looking
    // for "none". "4.5" is refused because reading stops at the point, and a number too large for
    // an int comes back as an error.
    bool WholeFrom(const std::string& word, const char* expected, int min, int max, int& into) {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < min || value > max) {
            return Fail(fmt::format("expected {}, got \"{}\"", expected, word));
        }
        // Written only after every test has passed, so a refused word leaves the old value in
        // place.
        into = value;
        return true;
    }

    bool Playlist() {
        constexpr const char* kExpected = "a playlist id (a whole number) or none";
        const auto word = Word(kExpected);
        if (!word) {
            return false;
        }
        // Looked for before the word is read as a number; it empties the playlist instead of
        // storing an id.
        if (*word == "none") {
            event_.playlist.reset();
            return true;
        }
        int id = 0;
        if (!WholeFrom(*word, kExpected, -1000000, 1000000, id)) {
            return false;
        }
        event_.playlist = id;
        return true;
    }

    // At the end of the line `into` keeps its value, so for "tick" alone the count is the one the
    // event started with.
    bool OptionalWhole(const char* expected, int min, int max, int& into) {
        return words_.AtEnd() || Whole(expected, min, max, into);
    }

    // Ends a chain of checks, so words left over are an error and not ignored: "leave now" is
    // refused with "now" in the message.
    bool End() {
        if (!words_.AtEnd()) {
            return Fail(fmt::format("expected the end of the line, got \"{}\"", words_.Rest()));
        }
        return true;
    }

    bool AtEnd() { return words_.AtEnd(); }
    std::string_view Rest() { return words_.Rest(); }

    // Keeps the first message, since a caller may fail again in vaguer words once the cause is
    // known: after `rating self 5 "in` the unclosed quote is reported, not the missing playlist.
    // The answer is false so that a check can end in `return Fail(...)`.
    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    Words words_;
    ScriptEvent& event_;
    std::string error_;
};

using Kind = ScriptEvent::Kind;

// The host console's own command: `plugin ACTION NAME`, NAME as the host's console takes it.
bool PluginAction(LineParser& parse, ScriptEvent& event, bool nameNeeded) {
    // Set here and not by the caller, because a line that began as a console event becomes a
    // plug-in event too.
    event.kind = Kind::Plugin;
    if (!parse.OneOf("load, unload or reload", {{"load", [&] { event.text = "load"; }},
                                                {"unload", [&] { event.text = "unload"; }},
                                                {"reload", [&] { event.text = "reload"; }}})) {
        return false;
    }
    // The console's form must name the plug-in; the script's own event may leave the name out, and
    // pluginName then stays as it was.
    if (nameNeeded || !parse.AtEnd()) {
        const auto name = parse.Word("a plug-in name (e.g. veltrace)");
        if (!name) {
            return false;
        }
        event.pluginName = *name;
    }
    return parse.End();
}

// Looks the keyword up in a table of small parsing functions and runs the one found. The table is
// built anew for each line, since its functions refer to that line's parser and event. On false
// the parser holds the message, and the event may be half filled and must not be used.
bool ParseEvent(const std::string& keyword, LineParser& parse, ScriptEvent& event, ScriptClock clock) {
    // Shared by controller and pri; for both of them a true flag means removed.
    const auto remove = [&] {
        return parse.OneOf("remove or restore",
                           {{"remove", [&] { event.flag = true; }}, {"restore", [&] { event.flag = false; }}}) &&
               parse.End();
    };
    const std::map<std::string, std::function<bool()>> events = {
        {"join",
         [&] {
             event.kind = Kind::Join;
             // && works from left to right, so the checks stand in the order of the words: "join
             // online 11" sets the flag, then the playlist, then finds the end.
             return parse.OneOf("online or offline",
                                {{"online", [&] { event.flag = true; }}, {"offline", [&] { event.flag = false; }}}) &&
                    parse.Playlist() && parse.End();
         }},
        {"leave",
         [&] {
             event.kind = Kind::Leave;
             return parse.End();
         }},
        {"ticker",
         [&] {
             event.kind = Kind::Ticker;
             if (!parse.Player()) {
                 return false;
             }
             const auto name = parse.Word("a stat event name (in double quotes if it holds blanks)");
             if (!name) {
                 return false;
             }
             event.text = *name;
             return parse.End();
         }},
        {"rating",
         [&] {
             event.kind = Kind::Rating;
             if (!parse.Player() || !parse.Number("a rating from -1e9 to 1e9", -1e9, 1e9)) {
                 return false;
             }
             // Without "in PLAYLIST" the event's playlist is left untouched.
             if (parse.AtEnd()) {
                 return true;
             }
             const auto in = parse.Word("in");
             // AtEnd() was false just above, so a missing word here can only be an unclosed quote;
             // value_or keeps the message from reading an empty optional, and Fail still reports
             // the quote.
             if (!in || *in != "in") {
                 return parse.Fail(
                     fmt::format("expected \"in PLAYLIST\" or the end of the line, got \"{}\"", in.value_or("")));
             }
             return parse.Playlist() && parse.End();
         }},
        {"report",
         [&] {
             event.kind = Kind::Report;
             // AtEnd() comes first, so Player() is not asked for a word that is not there and the
             // event keeps the player it started with.
             return (parse.AtEnd() || parse.Player()) && parse.End();
         }},
        {"controller",
         [&] {
             event.kind = Kind::Controller;
             return remove();
         }},
        {"pri",
         [&] {
             event.kind = Kind::Pri;
             return remove();
         }},
        {"console",
         [&] {
             event.kind = Kind::Console;
             // Kept as written, quotes and repeated blanks included, instead of being taken word
             // by word.
             event.text = std::string(parse.Rest());
             if (event.text.empty()) {
                 return parse.Fail("expected a console line after \"console\"");
             }
             // The host's console loads and unloads plug-ins itself, between two frames.
             const std::string_view rest = event.text;
             // The whole first word is compared, so a command that merely begins with "plugin"
             // stays a console line. `rest` looks into event.text, which PluginAction overwrites,
             // so it must not be read after that call.
             if (rest.substr(0, rest.find_first_of(" \t")) == "plugin") {
                 // Steps over "plugin" so that PluginAction starts at the action: "console plugin
                 // load veltrace" then gives the same kind, text and name as "plugin load
                 // veltrace".
                 parse.Word("plugin");
                 return PluginAction(parse, event, true);
             }
             return true;
         }},
        {"settings",
         [&] {
             // The chosen word sets the kind, and the test after it reads that kind: a slider must
             // be followed by a value, while the other choices go straight to the end of the line.
             return parse.OneOf("open, close, click-checkbox or slider",
                                {{"open",
                                  [&] {
                                      event.kind = Kind::SettingsOpen;
                                      event.flag = true;
                                  }},
                                 {"close",
                                  [&] {
                                      event.kind = Kind::SettingsOpen;
                                      event.flag = false;
                                  }},
                                 {"click-checkbox", [&] { event.kind = Kind::SettingsCheckBox; }},
                                 {"slider", [&] { event.kind = Kind::SettingsSlider; }}}) &&
                    (event.kind != Kind::SettingsSlider ||
                     parse.Number("a slider value from -1e9 to 1e9", -1e9, 1e9)) &&
                    parse.End();
         }},
        {"wait",
         [&] {
             event.kind = Kind::Wait;
             return parse.Number("a number of seconds from 0 to 86400", 0.0, 86400.0) && parse.End();
         }},
        {"tick",
         [&] {
             event.kind = Kind::Tick;
             return parse.OptionalWhole("a tick count from 1 to 100000", 1, 100000, event.count) && parse.End();
         }},
        {"menus",
         [&] {
             event.kind = Kind::MenuTiming;
             // A false flag means at once, a true one at the next tick.
             return parse.OneOf("at-once or next-tick", {{"at-once", [&] { event.flag = false; }},
                                                         {"next-tick", [&] { event.flag = true; }}}) &&
                    parse.End();
         }},
        {"frame",
         [&] {
             event.kind = Kind::Frame;
             return parse.OptionalWhole("a frame count from 1 to 10000", 1, 10000, event.count) && parse.End();
         }},
        {"counters",
         [&] {
             event.kind = Kind::Counters;
             return parse.End();
         }},
        {"screenshot",
         [&] {
             event.kind = Kind::Screenshot;
             return parse.FileName("a file name for the screenshot", event.text, ".png") && parse.End();
         }},
        {"timeline",
         [&] {
             event.kind = Kind::Timeline;
             return parse.FileName("a file name for the timeline", event.text, ".png") && parse.Moments(event.times);
         }},
        {"animation",
         [&] {
             event.kind = Kind::Animation;
             if (!parse.FileName("a file name for the animation", event.text, ".gif")) {
                 return false;
             }
             // The start is the lower bound for the end, so the two may be equal but not reversed.
             // The rate is read last and stays in event.number: "animation popups.gif 0 5.5 20"
             // leaves 0 and 5.5 in times and 20 in number.
             for (const char* expected :
                  {"a start in seconds from 0 to 3600", "an end in seconds from the start to 3600"}) {
                 if (!parse.Number(expected, event.times.empty() ? 0.0 : event.times.back(), 3600.0)) {
                     return false;
                 }
                 event.times.push_back(event.number);
             }
             return parse.Number("a rate in frames a second from 1 to 50", 1.0, 50.0) && parse.End();
         }},
        {"summary",
         [&] {
             event.kind = Kind::Summary;
             return parse.FileName("a file name for the summary", event.text) && parse.End();
         }},
        {"plugin", [&] { return PluginAction(parse, event, false); }},
    };
    const auto found = events.find(keyword);
    if (found == events.end()) {
        return parse.Fail(fmt::format("expected an event ({}), got \"{}\"", EventKeywords(clock), keyword));
    }
    // Refused before the rest of the line is read, so the message names the clock even if the file
    // name or the moments are wrong too.
    if (clock == ScriptClock::Real && (keyword == "timeline" || keyword == "animation")) {
        return parse.Fail(
            fmt::format("\"{}\" needs virtual time, which this run does not have; {}", keyword, kPlayOnly));
    }
    return found->second();
}

}  // namespace

// The list for real time leaves out timeline and animation, so the message about an unknown event
// does not offer what ParseEvent would refuse.
std::string EventKeywords(ScriptClock clock) {
    return clock == ScriptClock::Virtual
               ? "join, leave, ticker, rating, report, controller, pri, console, settings, wait, tick, menus, frame, "
                 "screenshot, timeline, animation, counters, summary, plugin"
               : "join, leave, ticker, rating, report, controller, pri, console, settings, wait, tick, menus, frame, "
                 "screenshot, counters, summary, plugin";
}

// Has to agree with the keywords that ParseEvent refuses on real time.
bool NeedsVirtualTime(const ScriptEvent& event) {
    return event.kind == Kind::Timeline || event.kind == Kind::Animation;
}

// Makes the same refusal for a script already parsed with these events allowed. It reports the
// first one found, and `use` ends the message with the caller's advice, such as "leave out
// --real-time".
std::optional<ScriptError> RefuseVirtualTimeEvents(const std::vector<ScriptEvent>& events, const std::string& fileName,
                                                   const std::string& use) {
    for (const ScriptEvent& event : events) {
        if (NeedsVirtualTime(event)) {
            const std::string keyword = event.source.substr(0, event.source.find_first_of(" \t"));
            return ScriptError{
                fileName, event.line,
                fmt::format("\"{}\" needs virtual time, which this run does not have; {}", keyword, use)};
        }
    }
    return std::nullopt;
}

// Without a file name the line number is left out too, so the message stands alone.
std::string ScriptError::Describe() const {
    return file.empty() ? message : fmt::format("{}:{}: {}", file, line, message);
}

ParsedScript ParseScript(std::string_view text, const std::string& fileName, ScriptClock clock) {
    std::vector<ScriptEvent> events;
    // Filled in by the callback, which has no other way to pass an error out, and looked at after
    // the walk.
    std::optional<ScriptError> failure;
    ForEachTextLine(text, [&](int number, std::string_view line) {
        // A # makes a comment only as the line's first character; later it belongs to the event's
        // words, so "leave # now" is an error.
        if (line.starts_with("#")) {
            return true;
        }
        // Refused here because a zero byte would end a name early wherever it is handed on as a C
        // string.
        if (line.find('\0') != std::string_view::npos) {
            failure = ScriptError{fileName, number, "expected text, found a zero byte"};
            return false;
        }
        ScriptEvent event;
        event.line = number;
        event.source = std::string(line);
        LineParser parse(line, event);
        const auto keyword = parse.Word("an event");
        if (!keyword || !ParseEvent(*keyword, parse, event, clock)) {
            failure = ScriptError{fileName, number, parse.Error()};
            return false;
        }
        // The parser refers to this event, so it is moved into the list only when parsing is over.
        events.push_back(std::move(event));
        return true;
    });
    // One bad line gives up the events already read, so a caller gets the whole script or none of
    // it.
    if (failure) {
        return *failure;
    }
    return events;
}

const std::vector<ScriptEventHelp>& ScriptEventsHelp() {
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid. Limits such as the 32 moments are repeated here as text and do not follow the
    // parser's when those change.
    static const std::vector<ScriptEventHelp> help = {
        {"join online|offline PLAYLIST|none", "join a game in a playlist (none: a game without a playlist)",
         "join online 11"},
        {"leave", "leave the game", "leave"},
        {"ticker PLAYER EVENT", "a stat ticker naming a player (self, mate, opponent, none = player 0)",
         "ticker mate Win"},
        {"rating PLAYER VALUE [in PLAYLIST]", "set a player's rating (default: the current playlist)",
         "rating self 1012"},
        {"report [PLAYER]", "the rating service reports (default: for self)", "report"},
        {"controller remove|restore", "take away or give back the local player controller", "controller remove"},
        {"pri remove|restore", "take away or give back the local controller's player info", "pri remove"},
        {"console LINE", "run a console line", "console togglemenu Stats/Veltrace"},
        {"settings open|close", "open or close the host's settings window", "settings open"},
        {"settings click-checkbox", "click the check box on the settings page (first row)", "settings click-checkbox"},
        {"settings slider VALUE", "set the settings page's slider (second row) to a value", "settings slider 20"},
        {"wait SECONDS", "advance the clock, then run one game tick", "wait 4.5"},
        {"tick [COUNT]", "run game ticks (functions queued with Execute run here)", "tick"},
        {"menus at-once|next-tick",
         "when the host opens and closes plug-in windows for \"togglemenu\": at once (the default) or at the next "
         "tick, as a host that queues console commands does",
         "menus next-tick"},
        {"frame [COUNT]", "draw GUI frames", "frame"},
        {"screenshot FILE", "draw a frame and save it as a PNG in the output folder", "screenshot after-win.png"},
        {"timeline FILE SECONDS...",
         "a PNG strip of frames at moments from now (virtual time, up to 32), cropped around the overlay",
         "timeline popups.png 0 0.5 1 2 4.25 4.5 4.75 5.1"},
        {"animation FILE FROM TO RATE",
         "an animated GIF of the frames from FROM to TO seconds from now at RATE frames a second (1 to 50; "
         "rates that divide 100 play at their exact speed), virtual time only, cropped around the overlay",
         "animation popups.gif 0 5.5 20"},
        {"counters", "draw a frame and print the counters now (they are printed at the end too)", "counters"},
        {"summary FILE", "write the games joined, the counters and the pictures so far to a text file",
         "summary summary.txt"},
        {"plugin load|unload|reload [NAME]",
         "unload the plug-in as the host does (its hooks, queued functions, console variables after saving "
         "them, windows), load its library file again, or both; settings are kept, counters start again; "
         "NAME, when given, is the plug-in's (as in `console plugin load veltrace`, the host's console command)",
         "plugin reload"}};
    return help;
}

}  // namespace sandbox::app
