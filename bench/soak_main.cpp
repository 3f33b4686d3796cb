// Soak: many matches on the sandbox host, each followed by one GUI frame (draw lists built, nothing
// rasterised). Resident memory must stay flat after the first thousand matches and the time per match
// must not creep up.
//
//   veltrace_soak [MATCHES] [MAX_GROWTH_KIB]
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/bench_world.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/game/host.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::Who;

constexpr long kWarmUpMatches = 1000;

// Resident set size in KiB, from the kernel's own account.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Processor time of this thread: on a shared machine wall time mostly says how busy the others are.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A fixed sequence, so every run plays the same matches.
class Dice {
public:
    std::uint32_t Next(std::uint32_t below) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state_ >> 33) % below;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

void PlayMatch(InProcessSandbox& world, Dice& dice, float& rating) {
    world.JoinOnlineGame();
    world.Ticker(Who::Opponent, "Goal");
    world.Ticker(Who::Mate, "Goal");
    const Who winner = dice.Next(3) == 0 ? Who::Opponent : (dice.Next(2) == 0 ? Who::Self : Who::Mate);
    world.Ticker(winner, "Win");
    world.Ticker(winner, "Win");  // a second ticker of the same match must not count
    rating += winner == Who::Opponent ? -static_cast<float>(dice.Next(15)) : static_cast<float>(dice.Next(15));
    world.RatingReport(rating);
    world.Tick();
    // The frame lands anywhere from inside the slide to past the end of the pop-up period.
    world.AdvanceSeconds(0.25 + 0.25 * static_cast<double>(dice.Next(24)));
    world.Frame();
}

struct Block {
    long lastMatch = 0;
    double microsecondsPerMatch = 0.0;     // wall time
    double cpuMicrosecondsPerMatch = 0.0;  // this thread's processor time
    long residentKiB = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const long matches = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1'000'000;
    const long maxGrowthKiB = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1024;
    const long blockSize = matches >= 100'000 ? matches / 100 : 1000;
    if (matches < kWarmUpMatches + blockSize) {
        std::fprintf(stderr, "soak: at least %ld matches, please\n", kWarmUpMatches + blockSize);
        return 2;
    }

    InProcessSandbox& world = veltrace::bench::World();
    Dice dice;
    float rating = 1000.0f;
    long residentAfterWarmUp = 0;
    std::vector<Block> blocks;
    // The sandbox's virtual time stands in for steady_clock; wall time is read from the machine's clock.
    double blockStart = veltrace::bench::MonotonicSeconds();
    double blockCpuStart = ThreadCpuMicroseconds();
    for (long match = 1; match <= matches; ++match) {
        PlayMatch(world, dice, rating);
        if (match == kWarmUpMatches) {
            residentAfterWarmUp = ResidentKiB();
            blockStart = veltrace::bench::MonotonicSeconds();
            blockCpuStart = ThreadCpuMicroseconds();
        } else if (match > kWarmUpMatches && (match - kWarmUpMatches) % blockSize == 0) {
            const double now = veltrace::bench::MonotonicSeconds();
            const double micros = (now - blockStart) * 1e6 / static_cast<double>(blockSize);
            const double cpuNow = ThreadCpuMicroseconds();
            const double cpu = (cpuNow - blockCpuStart) / static_cast<double>(blockSize);
            blocks.push_back({match, micros, cpu, ResidentKiB()});
            blockStart = now;
            blockCpuStart = cpuNow;
            if (blocks.size() % 10 == 1) {
                std::printf("match %9ld  %8.2f us/match (processor %6.2f us)  RSS %ld KiB\n", match, micros, cpu,
                            blocks.back().residentKiB);
                std::fflush(stdout);
            }
        }
    }

    const Session plugin = world.plugin().session.Read();
    const sandbox::SimulatedTally truth = world.host().Tally();
    const long residentAtEnd = ResidentKiB();
    const long growth = residentAtEnd - residentAfterWarmUp;
    const Block& first = blocks.front();
    const Block& last = blocks.back();
    const bool tallyRight =
        plugin.wins == truth.wins && plugin.losses == truth.losses && plugin.winStreak == truth.streak;
    const bool flat = growth < maxGrowthKiB;
    // A call the real host's game would not survive fails the soak however the figures look.
    const std::optional<std::string> crash = sandbox::RecordedCrash();

    std::printf(
        "%s",
        fmt::format("\nsoak: {} matches, one GUI frame each\n"
                    "  RSS after {} matches: {} KiB; at the end: {} KiB; growth {} KiB (limit {} KiB)\n"
                    "  time per match: {:.2f} us over matches {}-{}, {:.2f} us over the last {} "
                    "(end/start {:.3f})\n"
                    "  processor time per match: {:.2f} us at the start, {:.2f} us at the end "
                    "(end/start {:.3f})\n"
                    "  tally: plug-in {}-{} streak {}, sandbox {}-{} streak {}\n"
                    "  crash under the real host: {}\n"
                    "  {}\n",
                    matches, kWarmUpMatches, residentAfterWarmUp, residentAtEnd, growth, maxGrowthKiB,
                    first.microsecondsPerMatch, kWarmUpMatches + 1, first.lastMatch, last.microsecondsPerMatch,
                    blockSize, last.microsecondsPerMatch / first.microsecondsPerMatch, first.cpuMicrosecondsPerMatch,
                    last.cpuMicrosecondsPerMatch, last.cpuMicrosecondsPerMatch / first.cpuMicrosecondsPerMatch,
                    plugin.wins, plugin.losses, plugin.winStreak, truth.wins, truth.losses, truth.streak,
                    crash.value_or("none"), flat && tallyRight && !crash ? "PASS" : "FAIL")
            .c_str());
    return flat && tallyRight && !crash ? 0 : 1;
}
