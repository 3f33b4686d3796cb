#pragma once

#include <filesystem>
#include <memory>

#include "sandbox/game/host.h"
#include "sandbox/script/frames.h"

namespace sandbox::app {

// `play`'s frames: off screen with pictures on Linux, draw lists and their texts alone on Windows.
std::unique_ptr<ScriptFrames> MakePlayFrames(Host& host, const std::filesystem::path& outFolder);

}  // namespace sandbox::app
