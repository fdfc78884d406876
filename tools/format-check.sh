#!/usr/bin/env bash
# format-check.sh [BASE]: fails when a C++ line changed since BASE (default:
# the commit before HEAD), committed or not, differs from what clang-format
# makes of it under the checkout's .clang-format. Lines nobody touched are
# never looked at, so old code keeps its shape until someone edits it.
# Without BASE a merge at HEAD is skipped: the lines it brings were checked
# by their own commits. Exits 77 (a skip) there, and where there is no git
# history or no clang-format.
set -euo pipefail

base=${1:-}
skip() {
  echo "format-check: skipped: $*"
  exit 77
}

command -v git >/dev/null 2>&1 || skip "no git"
root=$(git rev-parse --show-toplevel 2>/dev/null) || skip "not in a git checkout"
cd "$root"
if [[ -z "$base" ]]; then
  git rev-parse --verify --quiet "HEAD^2" >/dev/null && skip "HEAD is a merge; name the commit to compare with"
  base=HEAD~1
fi
git rev-parse --verify --quiet "${base}^{commit}" >/dev/null || skip "no commit '${base}' in the history"

formatter=""
for f in clang-format-14 clang-format; do
  command -v "$f" >/dev/null 2>&1 && { formatter=$f; break; }
done
[[ -n "$formatter" ]] || skip "no clang-format"
differ=""
for d in clang-format-diff-14 clang-format-diff /usr/share/clang/clang-format-14/clang-format-diff.py; do
  if command -v "$d" >/dev/null 2>&1; then differ=$(command -v "$d"); break; fi
done
[[ -n "$differ" ]] || skip "no clang-format-diff"
[[ -f .clang-format ]] || skip "no .clang-format in ${root}"

# The fixtures of the source checks break rules on purpose.
changes=$(git diff -U0 --no-color --no-ext-diff "$base" -- '*.cpp' '*.h' ':(exclude)tests/sourcecheck/fixture/**')
[[ -n "$changes" ]] || { echo "format-check: no C++ line changed since ${base}"; exit 0; }
wrong=$(printf '%s\n' "$changes" | "$differ" -p1 -binary "$formatter" -style file)
if [[ -n "$wrong" ]]; then
  printf '%s\n' "$wrong"
  echo "format-check: the lines above changed since ${base} and differ from clang-format's shape" >&2
  exit 1
fi
echo "format-check: every C++ line changed since ${base} is formatted"
