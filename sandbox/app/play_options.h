#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/app/session_player.h"

namespace sandbox::app {

struct PlayHelpAsked {};
struct PlayOptionsError {
    std::string message;
};

using ParsedPlayOptions = std::variant<PlayOptions, PlayHelpAsked, PlayOptionsError>;

// The arguments after `play`; defaultPlugin stands in when --plugin is not given.
ParsedPlayOptions ParsePlayOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultPlugin);

}  // namespace sandbox::app
