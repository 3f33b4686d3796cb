/*
 * Copies the plug-in's live fields into one snapshot, reading them all again when a write
 * overlaps.
 */
#include "tracking/session_snapshot.h"

#include "plugin/veltrace.h"

SessionSnapshot Veltrace::ReadSession() const noexcept {
    return sessionWrites.ReadConsistent([this] {
        SessionSnapshot seen;
        seen.winStreak = winStreak;
        seen.wins = wins;
        seen.losses = losses;
        seen.currentMmr = currentMmr;
        seen.changesShownAt = changesShownAt;
        seen.periodWord = showChanges.Load();
        // Uses the word just stored, so flag and slots agree on the epoch.
        seen.changes = changes.ValuesIn(seen.periodWord);
        return seen;
    });
}
