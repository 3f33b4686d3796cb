#!/usr/bin/env python3
"""Writes the script of a long evening of ranked matches, and the two tally lines it must end with.

    long_evening.py MATCHES SCRIPT EXPECTED

Every match is joined and left, won or lost (by the player's own team, a team mate or the
opponents), followed by a rating report, with frames while its pop-ups show and one after they are
gone, so every pop-up period starts and ends. The sequence is fixed, so every run plays the same
evening; the tallies are counted here, apart from both programs.
"""
import sys


class Dice:
    """A fixed sequence (the same generator as the soak benchmark's)."""

    def __init__(self):
        self.state = 0x5EED

    def next(self, below):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % below


def main():
    matches, script_path, expected_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    dice = Dice()
    rating, wins, losses, streak = 1000, 0, 0, 0
    lines = [
        "# A long evening of ranked doubles, written by tests/evening/long_evening.py.",
        "console enableMMRStatDisplay 1",
        f"rating self {rating} in 11",
        "join online 11",
        "report",
        "frame",
        "leave",
    ]
    for _ in range(matches):
        roll = dice.next(20)
        won = roll < 11
        who = ("self" if roll < 8 else "mate") if won else "opponent"
        change = 1 + dice.next(12)
        rating += change if won else -change
        if won:
            wins, streak = wins + 1, streak + 1
        else:
            losses, streak = losses + 1, 0
        lines += [
            "join online 11",
            f"ticker {who} Win",
            f"rating self {rating}",
            "report",
            "frame",
            f"wait {1 + dice.next(3)}",
            "frame",
            "wait 5",
            "frame",
            "leave",
        ]
    # The overlay draws only in an online game: the run's closing frame is drawn in one.
    lines.append("join online 11")
    with open(script_path, "w", encoding="utf-8") as script:
        script.write("\n".join(lines) + "\n")
    with open(expected_path, "w", encoding="utf-8") as expected:
        expected.write(f"sandbox simulated: wins {wins}, losses {losses}, streak {streak}, rating {rating}\n")
        expected.write(f'plug-in shows (Stats/Veltrace): "{streak}w" "{wins}" "{losses}" "{rating}"\n')


if __name__ == "__main__":
    main()
