#!/usr/bin/env bash
# format-check.sh: fails when a C++ file of the checkout (*.cpp, *.h) differs
# from what clang-format 14 makes of it under the checkout's .clang-format,
# printing each such file's difference (the formatter's lines as + lines) and
# how many files differ. Every file is looked at, however the last commit
# came in (one commit, several, a merge), since a history-based look misses
# the lines of every commit but the last one. The fixtures of the source
# checks break rules on purpose and are left out. The checkout is the git
# work tree around the current directory (the files git lists, committed or
# not), or outside git the current directory (its files less the build trees
# and worktrees that .gitignore names).
set -euo pipefail
export LC_ALL=C

(($# == 0)) || echo "format-check: every file is checked; the argument '$*' is not used" >&2

fail() {
  echo "format-check: $*" >&2
  exit 1
}

# The tree's shape is that of clang-format 14; another version moves lines
# the tree's own version leaves alone.
formatter=""
for f in clang-format-14 clang-format; do
  if command -v "$f" >/dev/null 2>&1 && [[ $("$f" --version) == *" version 14."* ]]; then
    formatter=$f
    break
  fi
done
[[ -n "$formatter" ]] || fail "no clang-format 14, whose shape the tree has (tools/install-deps.sh installs clang-format-14)"

fixtures=tests/sourcecheck/fixture
if command -v git >/dev/null 2>&1 && root=$(git rev-parse --show-toplevel 2>/dev/null); then
  cd "$root"
  list_files() {
    git ls-files -z --cached --others --exclude-standard --deduplicate -- '*.cpp' '*.h' ":(exclude)${fixtures}/**"
  }
else
  list_files() {
    find . \( -path ./.git -o -path './build*' -o -path './wt-*' -o -path "./${fixtures}" \) -prune \
      -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0'
  }
fi
[[ -f .clang-format ]] || fail "no .clang-format in $(pwd)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Listed by git, but deleted in the work tree: nothing to look at.
while IFS= read -r -d '' f; do
  [[ -f $f ]] && printf '%s\0' "$f"
done < <(list_files) >"$work/files"
checked=$(tr -cd '\0' <"$work/files" | wc -c)

# The files as they are (a/) beside the formatter's take on them (b/), which
# finds the checkout's .clang-format above them. Few processes, since each
# start of the formatter costs more than formatting a file.
mkdir "$work/a"
xargs -0 -r -a "$work/files" cp --parents -t "$work/a" --
cp .clang-format "$work/a/"
cp -r "$work/a" "$work/b"
(cd "$work/b" && xargs -0 -r -n 64 -P "$(nproc)" -a "$work/files" "$formatter" -i --style=file --) ||
  fail "${formatter} failed on the files above"

# diff stamps each file with its time, which says nothing here.
if ! (cd "$work" && diff -ru a b) | sed -E 's/^((---|\+\+\+) [^\t]*)\t.*$/\1/' >"$work/diff"; then
  cat "$work/diff"
  fail "$(grep -c '^diff ' "$work/diff") of ${checked} C++ files differ from clang-format's shape as shown above" \
    "(${formatter} -i FILE... puts them in it)"
fi
echo "format-check: all ${checked} C++ files are in clang-format's shape"
