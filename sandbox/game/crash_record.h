#pragma once

#include <optional>
#include <string>

namespace sandbox {

// What would have closed the game under the real host: a read of game memory at an empty, freed or
// foreign address, which no `catch` in a plug-in stops. An exception could not stand for it (a plug-in
// may catch everything), so the operation answers a harmless default and the process goes on, while
// the first crash is kept here, process-wide as a crash is, for whoever runs the host to end the run
// where the game would have ended. The first crash is also said on standard error at once.
void RecordCrash(const std::string& text) noexcept;

// The first crash recorded and not yet taken.
std::optional<std::string> RecordedCrash();

// The recorded crash, forgotten from here on: for a test that provokes one on purpose, or a fuzzer's
// next input.
[[nodiscard]] std::optional<std::string> TakeCrash();

}  // namespace sandbox
