#pragma once

#include <cstdint>
#include <filesystem>

struct Vector2F {
    float X = 0.0f;
    float Y = 0.0f;
};

// An image file loaded by the host; with ImGuiLoad it becomes a texture the GUI library can draw.
class ImageWrapper {
public:
    explicit ImageWrapper(std::filesystem::path path, bool canvasLoad = false, bool ImGuiLoad = false);
    ~ImageWrapper();
    ImageWrapper(const ImageWrapper&) = delete;
    ImageWrapper& operator=(const ImageWrapper&) = delete;

    bool IsLoadedForImGui();
    void* GetImGuiTex();  // null until loaded
    Vector2F GetSizeF();  // in pixels; 0 by 0 when the file could not be read

    std::uintptr_t memory_address;
};
