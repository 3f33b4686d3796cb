/*
 * Creates the folder on construction and deletes the whole tree on destruction.
 */
#include "support/temporary_folder.h"

#include <system_error>

#include "sandbox/app/data_folder.h"

namespace veltrace::test {

TemporaryFolder::TemporaryFolder(const std::string& prefix) : path_(sandbox::app::MakeTemporaryFolder(prefix)) {}

TemporaryFolder::~TemporaryFolder() {
    // A filesystem error lands here instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace veltrace::test
