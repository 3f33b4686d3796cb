#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sandbox::app {

// The folders a run made for its options (--out, --data). A run refused before it plays leaves none
// behind: they are removed with what is in them, unless the run kept them once it started to play.
class MadeFolders {
public:
    MadeFolders() = default;
    ~MadeFolders();
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    // Makes `folder` and the parents it lacks; answers the system's reason when it cannot.
    std::error_code Make(const std::string& option, const std::filesystem::path& folder);
    // The run plays: the folders stay, each said on `out`.
    void Keep(std::ostream& out);

private:
    struct Made {
        std::string option;
        std::filesystem::path folder;
        std::filesystem::path outermost;  // the first folder that did not exist before
    };
    std::vector<Made> made_;
};

}  // namespace sandbox::app
