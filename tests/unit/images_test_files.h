#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

// A fresh folder per test under the system temp folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("veltrace-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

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
        for (int i = 0; i < width * height; ++i)
            for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<unsigned char>(colour >> (8 * c)));
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4);
        return file;
    }

private:
    std::filesystem::path path_;
};
