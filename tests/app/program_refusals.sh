#!/bin/sh
# program_refusals.sh <curio>: every refusal to run, a bad option among them, exits with code 2 and says so on a
# line that starts "curio:"; what lies just inside the limits runs.
curio="$1"
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
mkdir "$d/folder"
failed=0
# refused <what> <args...>: the program must exit with 2, its first line of errors starting "curio: ".
refused() {
  what="$1"; shift
  "$curio" --profiles "$d/p" "$@" </dev/null >"$d/out" 2>"$d/err"
  r=$?
  if [ $r -ne 2 ] || ! head -n 1 "$d/err" | grep -q '^curio: '; then
    echo "FAIL: $what: exit $r, said: $(head -c 300 "$d/err")"
    failed=1
  fi
}
refused "an unknown option" --nonsense
refused "a value the option does not take" --platform xbox
refused "a step out of its range" --step 0
refused "a value missing" --seed
refused "an option that needs another" --bot
refused "a negative seed" --seed -1
refused "a seed past 2^64-1" --seed 18446744073709551616
refused "a seed of 23 digits" --seed 99999999999999999999999
refused "a seed that is no number" --seed 12abc
refused "a script that is a folder" --script "$d/folder"
refused "a chapter the game has not" --cheat --bot --bot-chapter foo
printf '\357\273\277# options: --seed -1\nwait 1\n' >"$d/marked_options.txt"
refused "the options line of a script saved with a byte-order mark" --script "$d/marked_options.txt"

# ran <what> <args...>: the program must exit with 0.
ran() {
  what="$1"; shift
  "$curio" --profiles "$d/p" "$@" </dev/null >"$d/out" 2>"$d/err"
  r=$?
  if [ $r -ne 0 ]; then
    echo "FAIL: $what: exit $r, said: $(head -c 300 "$d/err") $(tail -c 300 "$d/out")"
    failed=1
  fi
}
printf 'wait 1\nexpect no-errors\n' >"$d/plain.txt"
ran "the largest seed" --seed 18446744073709551615 --script "$d/plain.txt"
ran "seed 0" --seed 0 --script "$d/plain.txt"
printf '\357\273\277wait 1\nexpect no-errors\n' >"$d/marked.txt"
ran "a script saved with a byte-order mark" --script "$d/marked.txt"
ran "--help" --help
if ! grep -q 'Exit codes: 0 the run ended as asked.*; 1 the run failed.*; 2 the program refused to run' "$d/out"; then
  echo "FAIL: --help does not say what the exit codes mean: $(tail -c 400 "$d/out")"
  failed=1
fi
[ $failed -eq 0 ] && echo "every refusal held"
exit $failed
