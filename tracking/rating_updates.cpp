#include <atomic>
#include <optional>

#include "host/platform/monotonic_clock.h"
#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"
#include "tracking/local_player_rating.h"
#include "tracking/rating_report.h"

namespace {

// Worked out on copies, then published as one update: the stamp before the raised flag, and a
// start that finds its period ended meanwhile writes its slots again for the new epoch, so the
// report reads as coming wholly after that end.
void PublishRatingReport(Veltrace& plugin, std::optional<float> rating, std::int64_t now) {
    std::uint64_t period = plugin.showChanges.Load();
    const bool pending = plugin.gameEnded;
    float mmr = plugin.currentMmr;
    ChangeSlots::Values slots = plugin.changes.ValuesIn(period);
    bool ended = pending;
    bool running = PopupPeriod::RunningIn(period);
    std::int64_t shownAt = plugin.changesShownAt;
    ApplyRatingReport(rating, now, {mmr, slots, ended, running, shownAt});

    const WriteSection update(plugin.sessionWrites);
    plugin.currentMmr = mmr;
    plugin.changesShownAt = shownAt;
    plugin.changes.StoreIn(period, slots);
    plugin.gameEnded = ended;
    if (pending && !ended) {
        while (!plugin.showChanges.StartFrom(period)) {
            plugin.changes.StoreIn(period, slots);
        }
    }
}

}  // namespace

void Veltrace::onMMRNotify(UniqueIDWrapper) {
    veltrace::GuardHostCall("onMMRNotify", [this] {
        std::optional<float> rating;
        if (gameWrapper) {
            rating = ReadLocalPlayerRating(*gameWrapper);
        }
        PublishRatingReport(*this, rating, veltrace::platform::MonotonicNanoseconds());
        // Until the host reports the window's new state, every report asks again.
        // The host may write the bound cell from the settings page on its render thread.
        if (gameWrapper && enabledValue &&
            std::atomic_ref<bool>(*enabledValue).load(std::memory_order_relaxed) != isWindowOpen) {
            gameWrapper->Execute(ToggleOverlayWindow{this});
        }
    });
}
