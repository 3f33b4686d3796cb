#pragma once

#include <map>
#include <string>

struct VideoSettings {
    bool bVsync, bShowWeatherFX, bShowLightShafts, bTranslucentArenaShaders, bShowLensFlares,
        bEnableHDRSideBySideVisualizer, bUncappedFramerate;
    float HDRBrightnessScale, HDRPaperWhiteScale, HDRGammaScale;
    int WindowMode;
    std::string Resolution;  // width and height joined by an x, such as "1920x1080"
    int MaxFPS;
    std::map<std::string, std::string> VideoOptions;
};

// The game's settings; holds nothing itself.
class SettingsWrapper {
public:
    SettingsWrapper();
    ~SettingsWrapper();

    VideoSettings GetVideoSettings();
};
