#!/usr/bin/env bash
# Configures (once) and builds Velmo, its backend, tools, tests and benchmarks.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

if [[ ! -f build/CMakeCache.txt ]]; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)" -- -k 0 >build.log 2>&1 || {
  # Keep the terminal short: the full log stays in build.log.
  grep -E 'error|FAILED' -A3 build.log | head -n 60 >&2
  echo "velmo: the build failed; see $repo/build.log" >&2
  exit 1
}
