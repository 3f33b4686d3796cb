// What the host's load runs, in onLoad's order, and its unload.
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <imgui.h>

#include "host/wrappers/gui_manager_wrapper.h"
#include "overlay/icons_and_font.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_rows.h"
#include "overlay/resolution_text.h"
#include "plugin/entry_points.h"
#include "plugin/host_boundary.h"
#include "plugin/veltrace.h"
#include "settings/console_variables.h"

void Veltrace::onLoad() {
    // A step that throws ends the sequence there, as a failed step should, but the host sees no exception.
    veltrace::GuardHostCall("onLoad", [this] {
        globalCvarManager = cvarManager;
        // A host that hands over no manager or no game wrapper gets the steps that need neither.
        if (gameWrapper) {
            ReadScreenSize();
        }
        if (cvarManager) {
            RegisterCvars();
        }
        if (!gameWrapper) {
            return;
        }
        LoadIcons();
        {
            MMRWrapper ratingService = gameWrapper->GetMMRWrapper();
            mmrNotifierToken =
                ratingService.RegisterMMRNotifier([plugin = this](UniqueIDWrapper id) { plugin->onMMRNotify(id); });
        }
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [plugin = this](ServerWrapper caller, void* params, std::string eventName) {
                plugin->onStatTicker(caller, params, std::move(eventName));
            });
        LoadOverlayFont();
    });
}

void Veltrace::onUnload() {}

void Veltrace::ReadScreenSize() {
    std::string resolution;
    {
        SettingsWrapper settings = gameWrapper->GetSettings();
        resolution = settings.GetVideoSettings().Resolution;
    }
    const auto parsed = veltrace::overlay::ParseResolutionText(resolution);
    if (!parsed) {
        // The geometry stays 0, which the drawing takes as "use the display size"; loading goes on.
        veltrace::WriteConsoleLine(
            fmt::format("Cannot read the screen resolution \"{}\": expected a width and a height in pixels "
                        "such as 1920x1080; the overlay follows the display size",
                        resolution));
        return;
    }
    screenWidth = static_cast<float>(parsed->width);
    screenHeight = static_cast<float>(parsed->height);
    const ImVec2 anchor = veltrace::overlay::AnchorFor(screenWidth, screenHeight);
    anchorX = anchor.x;
    anchorY = anchor.y;
}

void Veltrace::RegisterCvars() {
    if (!cvarManager) {
        return;
    }
    using veltrace::settings::ConsoleVariable;
    const auto registered = [this](const ConsoleVariable& variable) {
        return cvarManager->registerCvar(std::string(variable.name), veltrace::settings::DefaultValueText(variable),
                                         std::string(variable.description), variable.searchable, variable.hasMinimum,
                                         variable.minimum, variable.hasMaximum, variable.maximum, variable.saved);
    };
    {
        CVarWrapper enabled = registered(veltrace::settings::kEnableVariable);
        enabled.bindTo(enabledValue);
    }
    {
        CVarWrapper scale = registered(veltrace::settings::kTextScaleVariable);
        scale.bindTo(textSizeValue);
    }
}

void Veltrace::LoadIcons() {
    for (std::size_t row = 0; row < veltrace::overlay::kRowCount; ++row) {
        // The folder is asked for each time: the host may move it between calls.
        this->*kRowIcons[row] = std::make_shared<ImageWrapper>(
            veltrace::overlay::IconPath(gameWrapper->GetDataFolder(), veltrace::overlay::kOverlayRows[row].iconFile),
            false, true);
    }
}

// One attempt, with its console lines. The pointer LoadFont hands back only says the font exists; the
// stored one always comes from GetFont.
void Veltrace::LoadOverlayFont() {
    using veltrace::overlay::kOverlayFontName;
    veltrace::WriteConsoleLine("TRYING TO LOAD FONTS......");
    GuiManagerWrapper gui = gameWrapper->GetGUIManager();
    const auto [status, font] = gui.LoadFont(kOverlayFontName, veltrace::overlay::kOverlayFontFile,
                                             veltrace::overlay::kOverlayFontPixels, nullptr, nullptr);
    if (status == 0) {
        veltrace::WriteConsoleLine("FAIL");
    } else if (status == 1) {
        veltrace::WriteConsoleLine("Font Loading...");
    }
    if (font != nullptr) {
        veltrace::WriteConsoleLine("Font Successfully Loaded.");
        overlayFont = gui.GetFont(kOverlayFontName);
    }
}
