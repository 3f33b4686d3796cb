#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/plugin/bakkesmod_plugin.h"
#include "sandbox/game/host.h"

namespace sandbox {

// The host's order at unload, the one both the loader and the tests' in-process host follow: nothing
// the plug-in registered can reach it any more, its variables are saved and removed, it is told
// (onUnload), released (`release`: the library's release entry), and only then are the cells it bound
// let go. A plug-in that throws is named on the console as `shownAs` and the sequence goes on.
void RunUnloadSequence(Host& host, std::uint64_t owner, BakkesMod::Plugin::BakkesModPlugin& plugin,
                       const std::string& shownAs, const std::function<void()>& release);

}  // namespace sandbox
