#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sandbox::app {

// Game events a key in the window asks for.
enum class KeyAction { Win, Loss, MateWin, Goal, RatingUp, RatingDown, JoinRanked, Leave, OverlayOn, Screenshot };

inline constexpr int kRankedPlaylist = 13;
inline constexpr float kRatingStep = 12.0f;
inline constexpr float kUnratedStart = 1000.0f;  // the rating a key starts from when self has none yet

// The action of a key (an SDL key code); none for other keys and for a held key's repeats.
std::optional<KeyAction> KeyActionFor(int keyCode, bool repeat);

// The script lines that carry the action out, so keys behave exactly as a script would. selfRating
// is self's rating in the current playlist, when it has one; screenshotFile is the picture the
// screenshot key writes into the output folder.
std::vector<std::string> ScriptLinesFor(KeyAction action, std::optional<float> selfRating,
                                        const std::string& screenshotFile = "screenshot.png");

// The screenshot key's next file in the output folder: window-1.png, window-2.png..., the first
// that is not there yet, so a run never writes over an earlier picture.
std::string NextScreenshotFile(const std::filesystem::path& outFolder);

struct KeyHelp {
    const char* key;
    const char* meaning;
};
// Every key of the window, game events and the window's own, in the order the help shows them.
const std::vector<KeyHelp>& WindowKeysHelp();
// The console variable that turns the overlay on, and the window the overlay draws in.
inline constexpr const char* kOverlayVariable = "enableMMRStatDisplay";

// What the hint bar needs to know to explain an empty screen.
struct KeyHintState {
    bool overlayOn = false;     // the overlay's console variable is set
    bool inOnlineGame = false;  // the overlay draws only in an online game
    bool pluginLoaded = true;
    bool watching = false;  // --watch: a build that loads will be taken
};
// One short line naming the keys, for the window itself; first what keeps the overlay from showing.
std::string KeyHintLine(const KeyHintState& state);

// What a key whose work is the plug-in's (an SDL key code) says on the console when no plug-in is
// loaded, in place of acting; nothing for keys that work without one.
std::optional<std::string> NoPluginKeyLine(int keyCode);

// Why the first rating report after every load shows the whole rating as the change; the help and
// the README say it next to the rating keys.
inline constexpr const char* kFirstReportNote =
    "After every load of the plug-in (plugin load or reload, a --watch build) its first rating report shows\n"
    "the whole rating as the change (+1012): a new plug-in object starts from rating 0, as in the game.\n";

}  // namespace sandbox::app
