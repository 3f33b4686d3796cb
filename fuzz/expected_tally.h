#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace veltrace::fuzz {

// What the plug-in must have counted, worked out from the events the fuzzer sent, without the
// plug-in's code: the local player's presence, the teams of the players a ticker can name, the
// results counted, the rating last read, and the four change slots with the pop-up period that shows
// them. A period shows exactly its own result's changes (streak and wins, or streak and losses) and
// the rating changes of the reports since the last period ended; its end clears all four.
class ExpectedTally {
public:
    void SetLocalPri(std::uintptr_t address) { localPri_ = address; }
    void AddPlayer(std::uintptr_t address, std::uint8_t team) { teams_[address] = team; }
    void RemovePlayer(std::uintptr_t address) { teams_.erase(address); }
    void SetControllerPresent(bool present);
    void SetPriRemoved(bool removed) { priRemoved_ = removed; }

    // A stat ticker reached the plug-in, naming a live player or none (0), and a stat event or none;
    // the line it must log, if any.
    std::optional<std::string> Ticker(std::uintptr_t tickerPri, const std::optional<std::string>& eventName);
    // A rating report reached the plug-in. rating: what the host answers for the local player in the
    // current playlist, when there is a current game with a playlist.
    // nowNanoseconds: the host's clock when the report came, the stamp of a period it starts.
    void RatingReport(std::optional<float> rating, std::int64_t nowNanoseconds);
    // The drawing ended the running period.
    void EndPeriod();

    int Wins() const { return wins_; }
    int Losses() const { return losses_; }
    int Streak() const { return streak_; }
    int Counted() const { return counted_; }
    float Rating() const { return rating_; }
    const std::array<float, 4>& Changes() const { return changes_; }
    bool Showing() const { return showing_; }
    std::int64_t PeriodStart() const { return periodStart_; }

private:
    bool LocalPriPresent() const { return controllerPresent_ && !priRemoved_; }

    std::uintptr_t localPri_ = 0;
    std::map<std::uintptr_t, std::uint8_t> teams_;
    bool controllerPresent_ = true;
    bool priRemoved_ = false;
    bool pending_ = false;
    int wins_ = 0;
    int losses_ = 0;
    int streak_ = 0;
    int counted_ = 0;
    float rating_ = 0.0f;
    std::array<float, 4> changes_{};  // streak, wins, losses, rating
    bool showing_ = false;
    std::int64_t periodStart_ = 0;
};

}  // namespace veltrace::fuzz
