#pragma once

#include <filesystem>
#include <string>

namespace veltrace::test {

// A fresh, empty folder under the system's temporary folder with a name no other process or test has
// (PREFIX-PID-XXXXXX), removed with everything in it when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "veltrace-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace veltrace::test
