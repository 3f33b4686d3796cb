/*
 * Reads the game's video resolution, parses it, and stores the screen size and the anchor derived
 * from it in the plug-in. It needs gameWrapper to be set, as it is used unchecked.
 */
#include <string>

#include <fmt/format.h>

#include "overlay/console_line.h"
#include "overlay/resolution_text.h"
#include "overlay/row_geometry.h"
#include "plugin/veltrace.h"

void Veltrace::ReadScreenSize() {
    std::string resolution;
    {
        // The string outlives this block, while the settings wrapper is released before parsing
        // starts.
        SettingsWrapper settings = gameWrapper->GetSettings();
        resolution = settings.GetVideoSettings().Resolution;
    }
    const auto parsed = veltrace::overlay::ParseResolutionText(resolution);
    if (!parsed) {
        // The geometry stays 0, which the drawing takes as "use the display size"; loading goes on.
        veltrace::overlay::WriteConsoleLine(
            fmt::format("Cannot read the screen resolution \"{}\": expected a width and a height in pixels "
                        "such as 1920x1080; the overlay follows the display size",
                        resolution));
        // Leaves before any of the four fields is written, so size and anchor change together or
        // not at all.
        return;
    }
    screenWidth = static_cast<float>(parsed->width);
    screenHeight = static_cast<float>(parsed->height);
    const ImVec2 anchor = veltrace::overlay::AnchorFor(screenWidth, screenHeight);
    anchorX = anchor.x;
    anchorY = anchor.y;
}
