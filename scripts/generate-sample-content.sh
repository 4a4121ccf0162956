#!/usr/bin/env bash
# Generates the sample content folder that velmo-backend serves: catalogue.json, config.json,
# recordings and artwork under media/, and the two narrator-voice samples (also copied to
# src/resources/voice/, where the app ships them).
#
#   scripts/generate-sample-content.sh [OUT_DIR]     (default: .cache/sample-content)
#
# VELMO_BUILD_DIR chooses the build folder for velmo-samplegen (default: build). The folder is
# regenerated only when it is missing or was made by another generator version; a run writes
# into a temporary folder and renames it into place, so an interrupted run leaves no half folder.
# Prints the folder's path as its last line.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$repo/.cache/sample-content}
build=${VELMO_BUILD_DIR:-$repo/build}
tooldir="$repo/tools/samplecontent"

for tool in espeak-ng sox soxi lame cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "generate-sample-content: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
if ! sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* mp3'; then
  echo "generate-sample-content: sox cannot write mp3 (libsox-fmt-mp3); run scripts/install-deps.sh" >&2
  exit 1
fi

# The version is the generator's own number plus a digest of every file that shapes the output
# (this script included), so any change to the content, the painter or the recipes regenerates
# the folder.
version() {
  local digest
  digest=$(cd "$repo" && { find tools/samplecontent -type f -print0; printf '%s\0' scripts/generate-sample-content.sh; } |
    LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
  echo "$(tr -d '[:space:]' <"$tooldir/VERSION")-$digest"
}
expected=$(version)

if [[ -f $out/VERSION && $(<"$out/VERSION") == "$expected" ]]; then
  echo "$out"
  exit 0
fi

# velmo-samplegen: configure the build folder when it has never been configured, then build
# only this target.
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" --target velmo-samplegen -j"$(nproc)" >&2
samplegen="$build/tools/samplecontent/velmo-samplegen"

parent=$(dirname "$out")
mkdir -p "$parent"
tmp=$(mktemp -d "$parent/.$(basename "$out").tmp.XXXXXX")
old=""
cleanup() {
  rm -rf "$tmp"
  [[ -n $old ]] && rm -rf "$old"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
echo "generate-sample-content: generating into $out ($expected)" >&2
"$samplegen" prepare "$tmp"
# One recording per job, as many at once as there are cores.
xargs -d '\n' -n 1 -P "$(nproc)" bash "$tooldir/render-audio.sh" "$tmp" <"$tmp/.work/jobs.tsv"
"$samplegen" catalogue "$tmp"
rm -rf "$tmp/.work"
echo "$expected" >"$tmp/VERSION"
chmod 755 "$tmp"

# Publish: move any previous folder aside, rename the new one into place, then delete the old.
if [[ -e $out ]]; then
  old=$(mktemp -d "$parent/.$(basename "$out").old.XXXXXX")
  mv "$out" "$old/"
fi
mv "$tmp" "$out"

# The narrator samples are app resources as well; copy them only when they changed.
voice="$repo/src/resources/voice"
mkdir -p "$voice"
for sample in male.mp3 female.mp3; do
  cmp -s "$out/$sample" "$voice/$sample" || cp "$out/$sample" "$voice/$sample"
done

echo "generate-sample-content: done in $((SECONDS - started)) s, $(du -sh "$out" | cut -f1)" >&2
echo "$out"
