/*
 * Takes one plug-in out of the host in a fixed order and carries on to the last step even when the
 * plug-in's own code throws.
 */
#include "sandbox/loader/unload_sequence.h"

#include <exception>

#include <fmt/format.h>

#include "sandbox/game/exception_text.h"

namespace sandbox {

void RunUnloadSequence(Host& host, std::uint64_t owner, BakkesMod::Plugin::BakkesModPlugin& plugin,
                       const std::string& shownAs, const std::function<void()>& release) {
    host.RevokeOwner(owner);
    host.RemoveVariablesOf(owner);
    // Each call into the plug-in has its own try, so a throw here still lets `release` run.
    try {
        plugin.onUnload();
    } catch (...) {
        host.Note(
            fmt::format("Plug-in {} failed while unloading: {}", shownAs, ExceptionText(std::current_exception())));
    }
    try {
        release();
    } catch (...) {
        host.Note(fmt::format("Plug-in {} failed in its release entry: {}", shownAs,
                              ExceptionText(std::current_exception())));
    }
    host.ReleaseCellsOf(owner);
}

}  // namespace sandbox
