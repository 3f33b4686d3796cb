/*
 * Turns window keys into script lines and words what the window says about its keys. A key code
 * becomes an action in KeyActionFor, and ScriptLinesFor turns that action into one or two lines of
 * script text. No state is kept between calls except a constant help table; NextScreenshotFile
 * alone looks at the disk.
 */
#include "sandbox/window/keys.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

namespace sandbox::app {

std::optional<KeyAction> KeyActionFor(int keyCode, bool repeat) {
    // Holding a key asks for its action once, on the first press; otherwise a held Up would add a
    // rating step with every repeat.
    if (repeat) {
        return std::nullopt;
    }
    switch (keyCode) {
        case SDLK_w:
            return KeyAction::Win;
        case SDLK_l:
            return KeyAction::Loss;
        case SDLK_m:
            return KeyAction::MateWin;
        case SDLK_g:
            return KeyAction::Goal;
        case SDLK_UP:
        case SDLK_KP_PLUS:
            return KeyAction::RatingUp;
        case SDLK_DOWN:
        case SDLK_KP_MINUS:
            return KeyAction::RatingDown;
        case SDLK_j:
            return KeyAction::JoinRanked;
        case SDLK_x:
            return KeyAction::Leave;
        case SDLK_o:
            return KeyAction::OverlayOn;
        case SDLK_F12:
            return KeyAction::Screenshot;
        // F2, F6, R and Escape give no action, since the render loop handles them itself.
        default:
            return std::nullopt;
    }
}

std::vector<std::string> ScriptLinesFor(KeyAction action, std::optional<float> selfRating,
                                        const std::string& screenshotFile) {
    // The step is added to the current rating and sent as an absolute value. With no rating yet,
    // RatingUp sets 1000 + 12 = 1012 and RatingDown 988; the report line then follows the change.
    const auto rated = [&](float step) -> std::vector<std::string> {
        return {fmt::format("rating self {}", selfRating.value_or(kUnratedStart) + step), "report"};
    };
    switch (action) {
        case KeyAction::Win:
            return {"ticker self Win"};
        case KeyAction::Loss:
            return {"ticker opponent Win"};
        case KeyAction::MateWin:
            return {"ticker mate Win"};
        case KeyAction::Goal:
            return {"ticker self Goal"};
        case KeyAction::RatingUp:
            return rated(kRatingStep);
        case KeyAction::RatingDown:
            return rated(-kRatingStep);
        case KeyAction::JoinRanked:
            return {fmt::format("join online {}", kRankedPlaylist)};
        case KeyAction::Leave:
            return {"leave"};
        case KeyAction::OverlayOn:
            // The plug-in opens its window when the rating service next reports.
            return {fmt::format("console {} 1", kOverlayVariable), "report"};
        case KeyAction::Screenshot:
            return {"screenshot " + screenshotFile};
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler's switch
    // warning can point out a new action that has no lines.
    return {};
}

std::string NextScreenshotFile(const std::filesystem::path& outFolder) {
    // Takes the lowest free number, so gaps are filled: with window-1.png and window-3.png present
    // the answer is window-2.png. The name is not reserved; until a file is written under it, a
    // second call gives the same one.
    for (int number = 1;; ++number) {
        std::string name = fmt::format("window-{}.png", number);
        std::error_code error;
        // With an error code, exists answers false instead of throwing, so a folder that cannot be
        // examined ends the loop with the name at hand.
        if (!std::filesystem::exists(outFolder / name, error)) {
            return name;
        }
    }
}

const std::vector<KeyHelp>& WindowKeysHelp() {
    // Built on the first call and kept, so the returned reference stays valid. The 12 points and
    // playlist 13 are spelled out in the text: change them together with kRatingStep and
    // kRankedPlaylist.
    static const std::vector<KeyHelp> keys = {
        {"W", "win: a \"Win\" ticker for self"},
        {"L", "loss: a \"Win\" ticker for an opponent"},
        {"M", "team-mate win: a \"Win\" ticker for a team mate"},
        {"G", "another ticker: a \"Goal\" ticker for self"},
        {"Up / keypad +", "rating up 12 points in the current playlist, then a rating report"},
        {"Down / keypad -", "rating down 12 points in the current playlist, then a rating report"},
        {"R", "type self's rating on the console line; Enter sets it in the current playlist and reports it"},
        {"J", "join an online ranked game (playlist 13)"},
        {"X", "leave the game"},
        {"O", "turn the overlay on (its console variable, then a rating report); F2 turns it off"},
        {"F2", "open or close the host's settings window (the mouse works in it)"},
        {"F6", "open or close the console line: type any script event, Enter runs it"},
        {"F12", "screenshot: the game's view, without hint bar and console, into --out as window-N.png"},
        {"Escape", "quit (so does closing the window)"},
    };
    return keys;
}

std::string KeyHintLine(const KeyHintState& state) {
    std::string line;
    // Only the first obstacle is named, in the order it must be cleared. With a plug-in loaded,
    // the overlay off and no online game, the line starts with "Overlay off"; the hint to join
    // comes once the overlay is on.
    if (!state.pluginLoaded) {
        line = state.watching
                   ? "No plug-in loaded: waiting for a build that loads (--watch), or F6 then plugin load  |  "
                   : "No plug-in loaded: F6 then plugin load loads it  |  ";
    } else if (!state.overlayOn) {
        line = "Overlay off: O turns it on  |  ";
    } else if (!state.inOnlineGame) {
        line = "Overlay shows in an online game: J joins one  |  ";
    }
    return line +
           "W win  L loss  M mate win  G goal  Up/Down/R rating  J join ranked  X leave  O overlay on  "
           "F2 settings  F6 console  F12 screenshot  Esc quit";
}

std::optional<std::string> NoPluginKeyLine(int keyCode) {
    // Depends on the key alone; the caller checks whether a plug-in is loaded.
    const char* what = keyCode == SDLK_o    ? "O turns on the plug-in's overlay"
                       : keyCode == SDLK_F2 ? "F2 opens the settings window, whose page is the plug-in's"
                                            : nullptr;
    if (what == nullptr) {
        return std::nullopt;
    }
    return fmt::format("{}, and no plug-in is loaded: plugin load on the F6 console line loads it", what);
}

}  // namespace sandbox::app
