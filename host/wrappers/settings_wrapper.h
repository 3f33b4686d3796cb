#pragma once

#include <cstdint>
#include <string>

struct VideoSettings {
    std::string Resolution;  // width and height joined by an x, such as "1920x1080"
    int WindowMode = 0;
    bool VSync = false;
    float MaxFPS = 0.0f;
};

class SettingsWrapper {
public:
    explicit SettingsWrapper(std::uintptr_t host = 0) noexcept : memory_address(host) {}

    explicit operator bool() const noexcept { return memory_address != 0; }
    VideoSettings GetVideoSettings();

    std::uintptr_t memory_address;
};
