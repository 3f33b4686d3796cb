#include "plugin/toggle_overlay_window.h"

#include <atomic>
#include <string>

#include "plugin/monotonic_clock.h"
#include "plugin/veltrace.h"

namespace {

// The command in flight as one word: the clock reading when it was sent, the state it asks for and a
// bit that marks it as on its way. An answer clears only that bit, so the word never goes back to a
// value a copy of the action may have seen before deciding: a copy that saw no command in flight
// cannot record its own after another copy's command was sent and answered meanwhile.
constexpr std::uint64_t kSent = 1;
constexpr std::uint64_t kAsksOpen = 2;

constexpr std::uint64_t SentCommand(std::int64_t now, bool open) noexcept {
    return (static_cast<std::uint64_t>(now) << 2) | (open ? kAsksOpen : 0) | kSent;
}
constexpr std::int64_t SentAt(std::uint64_t word) noexcept { return static_cast<std::int64_t>(word) >> 2; }
constexpr bool AsksOpen(std::uint64_t word) noexcept { return (word & kAsksOpen) != 0; }

bool WantsOpen(const Veltrace& plugin) noexcept {
    // The host writes the bound cell from its console or settings page, on its own threads.
    return plugin.enabledValue && std::atomic_ref<bool>(*plugin.enabledValue).load(std::memory_order_relaxed);
}

bool IsOpen(const Veltrace& plugin) noexcept {
    return std::atomic_ref<bool>(const_cast<bool&>(plugin.isWindowOpen)).load(std::memory_order_acquire);
}

// What the window will be once the host has run what it was sent. Reads the command first: a report
// stores the window's state before it clears the command it answers.
bool ExpectedOpen(std::uint64_t inFlight, bool open, std::int64_t now) noexcept {
    if ((inFlight & kSent) == 0 || AsksOpen(inFlight) == open) {
        return open;
    }
    const auto waited =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(SentAt(inFlight)));
    return waited < kMenuCommandPatienceNs ? AsksOpen(inFlight) : open;
}

bool Decide(const Veltrace& plugin, std::int64_t now, MenuCommandDecision& decision) noexcept {
    const std::uint64_t inFlight = plugin.menuCommandInFlight.load(std::memory_order_acquire);
    const bool wanted = WantsOpen(plugin);
    if (wanted == ExpectedOpen(inFlight, IsOpen(plugin), now)) {
        return false;
    }
    decision = {inFlight, SentCommand(now, wanted)};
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
    if ((inFlight & kSent) == 0 || AsksOpen(inFlight) != open ||
        !plugin.menuCommandInFlight.compare_exchange_strong(inFlight, inFlight & ~kSent, std::memory_order_acq_rel)) {
        return;
    }
    if (WantsOpen(plugin) != open && plugin.gameWrapper) {
        plugin.gameWrapper->Execute(ToggleOverlayWindow{&plugin});
    }
}
