#pragma once

#include <string>
#include <string_view>

// The plug-in's two console variables, each stated once, in the order they are registered: the
// registration, the settings page's widgets and the plug-in object's starting values read them here.
namespace veltrace::settings {

struct ConsoleVariable {
    std::string_view name;
    float defaultValue = 0.0f;
    std::string_view description;
    // The flags and bounds in registerCvar's order.
    bool searchable = true;
    bool hasMinimum = false;
    float minimum = 0.0f;
    bool hasMaximum = false;
    float maximum = 0.0f;
    bool saved = true;  // the host keeps its value in its configuration
};

// The overlay on (1) or off (0).
inline constexpr ConsoleVariable kEnableVariable{
    "enableMMRStatDisplay", 0.0f, "Enables the plugin", true, true, 0.0f, true, 1.0f, true};
// The overlay's text size in pixels.
inline constexpr ConsoleVariable kTextScaleVariable{"MMRStatScale", 17.5f, "Scale of UI", true, true,
                                                    5.0f,           true,  30.0f,         true};

// The default as registerCvar takes it: the shortest text that reads back as the value ("0", "17.5").
std::string DefaultValueText(const ConsoleVariable& variable);

}  // namespace veltrace::settings
