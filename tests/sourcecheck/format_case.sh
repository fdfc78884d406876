#!/usr/bin/env bash
# format_case.sh ROOT CASE LANDING EXPECT [MATCH]: runs the format check on a
# scratch tree where a change turns fixture/format/before.cpp into
# after_CASE.cpp. LANDING says how the change came in: "commit" (the last
# commit), "merge" (an earlier commit of a branch merged with --no-ff, so
# that HEAD is the merge and its last parent's commit touches another file)
# or "plain" (a folder outside git). Beside it lie files out of the shape
# that the check must leave alone: a planted fixture of the source checks and
# a file in a build tree. EXPECT is pass or fail; a failing run must print
# MATCH.
set -uo pipefail
root=$1
case=$2
landing=$3
expect=$4
match=${5:-}
fixture=$root/tests/sourcecheck/fixture/format
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

cp "$root/.clang-format" "$root/.gitignore" . || exit 1
mkdir -p src build tests/sourcecheck/fixture || exit 1
cp "$fixture/after_misformatted.cpp" tests/sourcecheck/fixture/Planted.cpp || exit 1
cp "$fixture/after_misformatted.cpp" build/Planted.cpp || exit 1
cp "$fixture/before.cpp" src/Shape.cpp || exit 1
commit() { git add -A && git commit -q -m "$1"; }
if [[ $landing != plain ]]; then
  git init -q -b main . && git config user.email check@localhost && git config user.name check || exit 1
  commit before || exit 1
fi
case $landing in
  commit)
    cp "$fixture/after_${case}.cpp" src/Shape.cpp && commit after || exit 1
    ;;
  merge)
    git switch -q -c landing || exit 1
    cp "$fixture/after_${case}.cpp" src/Shape.cpp && commit after || exit 1
    cp "$fixture/before.cpp" src/Other.cpp && commit other || exit 1
    git switch -q main || exit 1
    cp "$fixture/before.cpp" src/Main.cpp && commit main || exit 1
    git merge -q --no-ff -m merge landing || exit 1
    git rev-parse --verify --quiet HEAD^2 >/dev/null || { echo "HEAD is no merge"; exit 1; }
    ;;
  plain)
    cp "$fixture/after_${case}.cpp" src/Shape.cpp || exit 1
    # No git checkout around the folder either.
    export GIT_CEILING_DIRECTORIES=${scratch%/*}
    ;;
  *)
    echo "no landing '$landing'"
    exit 1
    ;;
esac

out=$(bash "$root/tools/format-check.sh" 2>&1)
rv=$?
printf '%s\n' "$out"
if [[ $expect == pass ]]; then
  [[ $rv -eq 0 ]] || { echo "the check failed, but must pass"; exit 1; }
else
  [[ $rv -ne 0 ]] || { echo "the check passed, but must fail"; exit 1; }
  grep -qF -- "$match" <<<"$out" || { echo "the check failed without naming '$match'"; exit 1; }
fi
exit 0
