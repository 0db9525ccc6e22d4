#!/usr/bin/env bash
# Renders the README's pictures of the main window and of the task editor
# from the demo calendar, with default settings (a throwaway settings folder)
# and without a display.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
grab() {
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen \
    "$build/bin/orbelin" --grab "$@" --view month --date 2026-12-10 --today 2026-12-10 \
    "$root/docs/images/demo-calendar.vrx"
}
# The main window at a desktop size: two thirds of a 1920 x 1080 screen.
grab "$root/docs/images/main-window.png" --size 1280x720
echo "wrote docs/images/main-window.png"
grab "$root/docs/images/task-editor.png" --dialog task
echo "wrote docs/images/task-editor.png"
