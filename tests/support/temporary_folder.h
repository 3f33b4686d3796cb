#pragma once

#include <string>

#include "sandbox/stage/data_folder.h"

namespace veltrace::test {

// A fresh, empty folder under the system's temporary folder with a name no other process or test has
// (PREFIX-PID-XXXXXX), removed with everything in it when the object goes: the program's own kind.
class TemporaryFolder : public sandbox::app::OwnTemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "veltrace-test") : OwnTemporaryFolder(prefix) {}
};

}  // namespace veltrace::test
