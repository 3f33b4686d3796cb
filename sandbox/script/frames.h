#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sandbox/game/draw_list_text.h"

namespace sandbox::app {

// Why a picture could not be written; nothing when it was.
using OutputProblem = std::optional<std::string>;

// Where a run's GUI frames go: off screen for `play`, a window for `window`. Called from the
// thread that runs the script's events; an implementation hands the work to its render thread.
class ScriptFrames {
public:
    virtual ~ScriptFrames() = default;

    virtual void Frame() = 0;
    // Writes the next frame as a PNG file of the output folder; says on the host console what happened
    // and answers why the file was not written, if so.
    [[nodiscard]] virtual OutputProblem Screenshot(const std::string& fileName) = 0;
    // One frame at each time (seconds from now on the virtual clock), cropped around the overlay and
    // labelled, side by side in one PNG file of the output folder; as Screenshot.
    [[nodiscard]] virtual OutputProblem Timeline(const std::string& fileName, const std::vector<double>& seconds) = 0;
    // The frames from `from` to `to` seconds from now at `perSecond` frames a second, cropped around the
    // overlay, as an animated GIF file of the output folder (virtual time); as Screenshot.
    [[nodiscard]] virtual OutputProblem AnimatedPicture(const std::string& fileName, double from, double to,
                                                        double perSecond) = 0;
    // The texts drawn in the named window by the last frame.
    virtual std::vector<DrawnText> WindowTexts(const std::string& windowName) = 0;
};

}  // namespace sandbox::app
