#!/usr/bin/env bash
# format_case.sh ROOT CASE EXPECT [MATCH]: runs the format check on a scratch
# history whose last commit turns fixture/format/before.cpp into
# after_CASE.cpp. EXPECT is pass or fail; a failing run must print MATCH.
# Exits 77 (a skip) where the check skips.
set -uo pipefail
root=$1
case=$2
expect=$3
match=${4:-}
command -v git >/dev/null 2>&1 || { echo "no git"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
git init -q . && git config user.email check@localhost && git config user.name check || exit 1
cp "$root/.clang-format" . && mkdir src || exit 1
cp "$root/tests/sourcecheck/fixture/format/before.cpp" src/Shape.cpp
git add -A && git commit -q -m before || exit 1
cp "$root/tests/sourcecheck/fixture/format/after_${case}.cpp" src/Shape.cpp
git commit -q -am after || exit 1
out=$(bash "$root/tools/format-check.sh" 2>&1)
rv=$?
printf '%s\n' "$out"
[[ $rv -eq 77 ]] && exit 77
if [[ $expect == pass ]]; then
  [[ $rv -eq 0 ]] || { echo "the check failed, but must pass"; exit 1; }
else
  [[ $rv -ne 0 ]] || { echo "the check passed, but must fail"; exit 1; }
  grep -qF -- "$match" <<<"$out" || { echo "the check failed without naming '$match'"; exit 1; }
fi
exit 0
