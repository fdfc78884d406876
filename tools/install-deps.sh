#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Silent when nothing is missing.
set -euo pipefail

# The format check wants clang-format 14 (clang-format-14): the tree has that
# version's shape, and another version moves lines it leaves alone.
PACKAGES=(
  g++ make cmake pkg-config mold git clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3
  libfreetype-dev
  libx11-dev
  xvfb xauth xdotool imagemagick
  # Many desktops' "monospace": a face fontconfig does not flag as fixed
  # pitch although its characters share one advance, so the tests that read
  # a list's font run against it on every machine.
  fonts-noto-mono
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: not root and no sudo; run as root:" >&2
  echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
# Another installation, or `make test` in a second checkout, may hold the
# package manager's lock: apt-get is tried again while it is held, for a
# bounded time, instead of failing at once.
LOCK_WAIT_SECONDS=600
LOCK_RETRY_SECONDS=5
apt_get() {
  local err waited=0
  err=$(mktemp)
  while :; do
    if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$err" ||
       (( waited >= LOCK_WAIT_SECONDS )); then
      cat "$err" >&2
      rm -f "$err"
      (( waited < LOCK_WAIT_SECONDS )) || echo "install-deps: the package manager's lock was still held after ${LOCK_WAIT_SECONDS} s" >&2
      return 1
    fi
    (( waited > 0 )) || echo "install-deps: another installation holds the package manager's lock; waiting for it (at most ${LOCK_WAIT_SECONDS} s)" >&2
    sleep "$LOCK_RETRY_SECONDS"
    waited=$((waited + LOCK_RETRY_SECONDS))
  done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
