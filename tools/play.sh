#!/usr/bin/env bash
# Builds the game (Release) and opens its window. Extra arguments go to crispworks (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a display; without one SDL would run an invisible window at full speed. The runs that open no
# window (headless, screenshot, help, version) need none, and SDL_VIDEODRIVER names a driver explicitly.
needs_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --screenshot | --help | -h | --version) needs_window=0 ;;
  esac
done
if [ "$needs_window" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in a desktop session," \
    "or try tools/play.sh --headless" >&2
  exit 1
fi

tools/setup_deps.sh
# The tree's options stay as they are (the test command turns the suite on explicitly); only the game is built.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target crispworks
exec build/release/crispworks "$@"
