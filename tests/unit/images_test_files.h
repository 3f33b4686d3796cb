#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include "support/temporary_folder.h"

// A fresh folder per test, removed afterwards, with helpers that write image and font files into it.
class ScratchFolder {
public:
    const std::filesystem::path& Path() const { return path_; }

    std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // A solid-colour PNG; colour packed red in the lowest byte.
    std::filesystem::path WritePng(const std::string& name, int width, int height, unsigned colour) const {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < width * height; ++i) {
            for (int c = 0; c < 4; ++c) {
                pixels.push_back(static_cast<unsigned char>(colour >> (8 * c)));
            }
        }
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4);
        return file;
    }

private:
    veltrace::test::TemporaryFolder folder_{"veltrace-scratch"};
    std::filesystem::path path_ = folder_.path();
};
