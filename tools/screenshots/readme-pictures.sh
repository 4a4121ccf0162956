#!/usr/bin/env bash
# Regenerates the pictures the README shows, from the screenshot tour:
#     tools/screenshots/readme-pictures.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
out="$root/docs/pictures"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT

"$build/tools/screenshots/velmo-screenshots" --out "$shots" home-feed library-stories player-playing >/dev/null
mkdir -p "$out"
cp "$shots/home-feed.png" "$out/home.png"
cp "$shots/library-stories.png" "$out/stories.png"
cp "$shots/player-playing.png" "$out/player.png"
echo "updated $out"
