#include "plugin/toggle_overlay_window.h"

#include <atomic>
#include <optional>
#include <string>

#include "common/monotonic_clock.h"
#include "plugin/veltrace.h"

namespace {

bool WantsOpen(const Veltrace& plugin) noexcept {
    // The host writes the bound cell from its console or settings page, on its own threads.
    return plugin.enabledValue && std::atomic_ref<bool>(*plugin.enabledValue).load(std::memory_order_relaxed);
}

bool IsOpen(const Veltrace& plugin) noexcept {
    return std::atomic_ref<bool>(const_cast<bool&>(plugin.isWindowOpen)).load(std::memory_order_acquire);
}

bool Decide(const Veltrace& plugin, std::int64_t now, MenuCommandDecision& decision) noexcept {
    // The command first: a report stores the window's state before it clears the command it answers.
    const std::uint64_t inFlight = plugin.menuCommandInFlight.load(std::memory_order_acquire);
    const bool wanted = WantsOpen(plugin);
    const std::optional<std::uint64_t> toRecord = MenuCommandToSend(inFlight, wanted, IsOpen(plugin), now);
    if (!toRecord) {
        return false;
    }
    decision = {inFlight, *toRecord};
    return true;
}

}  // namespace

bool OverlayWindowNeedsCommand(const Veltrace& plugin, std::int64_t now) noexcept {
    MenuCommandDecision unused;
    return Decide(plugin, now, unused);
}

bool DecideMenuCommand(const Veltrace& plugin, MenuCommandDecision& decision) noexcept {
    return plugin.cvarManager && Decide(plugin, veltrace::MonotonicNanoseconds(), decision);
}

void SendDecidedMenuCommand(Veltrace& plugin, MenuCommandDecision decision) {
    // Two copies run at once on two threads: only the one that records the command sends it.
    if (!plugin.menuCommandInFlight.compare_exchange_strong(decision.seenInFlight, decision.toRecord,
                                                            std::memory_order_acq_rel)) {
        return;
    }
    // Title read when the host runs us, not when we were queued.
    plugin.cvarManager->executeCommand("togglemenu " + plugin.menuTitle, true);
}

void NoteOverlayWindowState(Veltrace& plugin, bool open) {
    std::atomic_ref<bool>(plugin.isWindowOpen).store(open, std::memory_order_release);
    std::uint64_t inFlight = plugin.menuCommandInFlight.load(std::memory_order_acquire);
    const std::optional<std::uint64_t> answered = AnsweredCommand(inFlight, open);
    if (!answered ||
        !plugin.menuCommandInFlight.compare_exchange_strong(inFlight, *answered, std::memory_order_acq_rel)) {
        return;
    }
    if (WantsOpen(plugin) != open && plugin.gameWrapper) {
        plugin.gameWrapper->Execute(ToggleOverlayWindow{&plugin});
    }
}
