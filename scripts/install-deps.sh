#!/usr/bin/env bash
# Installs every Debian package Velmo needs to build, run, test and generate its
# sample content. Idempotent: it asks apt only for what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git ca-certificates
  # the format check CI runs
  clang-format
  # Qt 6.4 (Debian 12)
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-multimedia-dev qt6-svg-dev qt6-tools-dev-tools libqt6sql6-sqlite libqt6svg6
  # the translations (lupdate, lrelease and their CMake functions)
  qt6-tools-dev qt6-l10n-tools
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-shapes qml6-module-qtquick-dialogs
  qml6-module-qtmultimedia qml6-module-qttest qml6-module-qt-labs-platform
  qt6-qpa-plugins qt6-image-formats-plugins
  # audio playback underneath QMediaPlayer
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # platform libraries
  libicu-dev libsqlite3-dev libcpp-httplib-dev libssl-dev zlib1g-dev
  # sample content
  espeak-ng sox libsox-fmt-mp3 lame
  # running without a display, session bus for tests
  xvfb xauth dbus dbus-daemon fonts-dejavu-core
  # a screen reader's view in tests: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # the installed tree's validators (launcher entry, software-centre metadata)
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then SUDO=sudo; else
    echo "velmo: missing packages (${missing[*]}); run this script as root" >&2
    exit 1
  fi
else
  SUDO=
fi

echo "velmo: installing ${#missing[@]} packages: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
