/*
 * Remembers the folders made for a run and removes them on destruction unless Keep has emptied the
 * list.
 */
#include "sandbox/stage/made_folders.h"

namespace sandbox::app {

MadeFolders::~MadeFolders() {
    // Newest first: a later folder may lie inside an earlier one.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        std::error_code ignored;
        std::filesystem::remove_all(made->outermost, ignored);
    }
}

// The caller passes a folder that does not exist: the walk starts at its parent, so an existing
// one would be recorded and later removed.
std::error_code MadeFolders::Make(const std::string& option, const std::filesystem::path& folder) {
    std::filesystem::path outermost = std::filesystem::absolute(folder).lexically_normal();
    std::error_code error;
    // With /tmp there and /tmp/a/b asked for, this stops at /tmp/a, and removing that takes b too.
    for (auto parent = outermost.parent_path(); parent != outermost && !std::filesystem::exists(parent, error);
         parent = parent.parent_path()) {
        outermost = parent;
    }
    std::filesystem::create_directories(folder, error);
    if (!error) {
        made_.push_back(Made{option, folder, outermost});
    }
    return error;
}

void MadeFolders::Keep(std::ostream& out) {
    for (const Made& made : made_) {
        out << "veltrace-sandbox: made the folder " << made.folder.string() << " (" << made.option << ")\n";
    }
    made_.clear();
}

}  // namespace sandbox::app
