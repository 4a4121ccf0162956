#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample content, starts the local
# backend on a free loopback port and opens Velmo against it with a demo data
# folder. The backend stops when Velmo quits. Extra arguments go to velmo.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh"
content=$("$repo/scripts/generate-sample-content.sh" | tail -n 1)

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "velmo: no display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "velmo: to run it on a virtual display: xvfb-run -a -s '-screen 0 1280x1024x24' $repo/scripts/run.sh" >&2
  exit 1
fi

state="$repo/.cache"
mkdir -p "$state"
# Root shells often have no runtime folder; Qt wants a private one.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$state/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
url_file=$(mktemp "$state/backend-url.XXXXXX")
"$repo/build/backend/velmo-backend" --content "$content" --host 127.0.0.1 --port 0 >"$url_file" &
backend=$!
trap 'kill "$backend" 2>/dev/null || true; wait "$backend" 2>/dev/null || true; rm -f "$url_file"' EXIT

for _ in $(seq 1 100); do
  [[ -s "$url_file" ]] && break
  kill -0 "$backend" 2>/dev/null || { echo "velmo: the backend did not start" >&2; exit 1; }
  sleep 0.1
done
url=$(head -n 1 "$url_file")
[[ -n "$url" ]] || { echo "velmo: the backend did not report its address" >&2; exit 1; }
echo "velmo: backend at $url, serving $content" >&2

velmo=("$repo/build/src/velmo" --backend "$url" --data-dir "$state/demo-data" "$@")
# Media keys and the sleep inhibitor talk to the session bus; give Velmo one when
# the shell has none.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  dbus-run-session -- "${velmo[@]}"
else
  "${velmo[@]}"
fi
