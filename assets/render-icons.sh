#!/usr/bin/env bash
# Renders the overlay icons from their SVG sources to the 200 x 200 PNG files the plug-in loads.
# Needs rsvg-convert (Debian package librsvg2-bin, listed in scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"
for name in streak win loss mmr; do
  rsvg-convert --width 200 --height 200 --keep-aspect-ratio --background-color none \
    --output "${name}-RL-icon.png" "${name}-RL-icon.svg"
done
