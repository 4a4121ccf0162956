#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample content and runs every test
# headless. Extra arguments go to ctest (for example -R calendar).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh"
export VELMO_SAMPLE_CONTENT
VELMO_SAMPLE_CONTENT=$("$repo/scripts/generate-sample-content.sh" | tail -n 1)

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
# Tests that talk to a session bus get a private one.
exec dbus-run-session -- ctest --preset default "$@"
