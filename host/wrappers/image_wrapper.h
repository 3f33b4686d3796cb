#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Vector2F {
    float X, Y;
};

// An image file loaded by the host; with ImGuiLoad it becomes a texture the GUI library can draw.
class ImageWrapper {
public:
    explicit ImageWrapper(std::string path, bool canvasLoad = false, bool ImGuiLoad = false);
    explicit ImageWrapper(std::wstring path, bool canvasLoad = false, bool ImGuiLoad = false);
    explicit ImageWrapper(std::filesystem::path path, bool canvasLoad = false, bool ImGuiLoad = false);
    ImageWrapper(const ImageWrapper&) = delete;
    ImageWrapper& operator=(const ImageWrapper&) = delete;
    ~ImageWrapper();

    bool IsLoadedForImGui();
    void* GetImGuiTex();  // null until loaded
    Vector2F GetSizeF();  // in pixels; 0 by 0 when the file could not be read

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
