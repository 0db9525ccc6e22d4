#!/usr/bin/env bash
# Runs the end-to-end scenarios: a private session bus with the accessibility
# bus on it, a virtual X server, and the scenarios of orbelin_e2e.py.
#   tests/e2e/run.sh BIN_DIR [SCENARIO...]
# Exit 77 (skipped) when a tool it needs is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "e2e: $tool is missing, skipped"; exit 77; }
done
[ -x "$launcher" ] || { echo "e2e: $launcher is missing, skipped"; exit 77; }
# The Debian package installs the bindings for the system's interpreter.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "e2e: python3-pyatspi is missing, skipped"; exit 77; }

if [ "${ORBELIN_E2E_INSIDE:-}" != 1 ]; then
  # The whole run is bounded, whatever hangs inside.
  exec timeout --kill-after=10 300 dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env ORBELIN_E2E_INSIDE=1 "$0" "$@"
fi

# Without -noreset the server resets when its last client leaves (the bus
# launcher reads the display and goes), and a program connecting during the
# reset fails. Wait until the display answers, too.
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT
# The accessibility bus is up once the launcher answers on the session bus.
for _ in $(seq 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 GTK_MODULES=
"$python" "$here/orbelin_e2e.py" "$@"
