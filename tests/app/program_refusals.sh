#!/bin/sh
# program_refusals.sh <curio>: every refusal to run, a bad option among them, exits with code 2 and says so on one
# line "curio: <reason>", which names --help where an option is to blame; what lies just inside the limits runs.
curio="$1"
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
mkdir "$d/folder"
failed=0
# refused <blame> <what> <args...>: the program must exit with 2 before anything plays, its standard output empty
# and its standard error one line "curio: <reason>"; where an option is to blame (<blame> "option") the line ends
# with " (--help lists the options)", where the files or folders are ("else") it does not.
suffix=' (--help lists the options)'
hold=""  # a command the program runs under (flock holding a folder)
refused() {
  blame="$1"; what="$2"; shift 2
  $hold "$curio" --profiles "$d/p" "$@" </dev/null >"$d/out" 2>"$d/err"
  r=$?
  line=$(head -n 1 "$d/err")
  why=""
  [ $r -eq 2 ] || why="exit $r"
  [ "$(wc -l <"$d/err")" -eq 1 ] || why="$why, $(wc -l <"$d/err") lines on standard error"
  [ -s "$d/out" ] && why="$why, standard output not empty"
  case "$line" in "curio: "?*) ;; *) why="$why, no \"curio: \" line" ;; esac
  case "$blame:$line" in
    option:*"$suffix") ;;
    option:*) why="$why, without the --help suffix" ;;
    else:*"$suffix") why="$why, with the --help suffix though no option is to blame" ;;
  esac
  if [ -n "$why" ]; then
    echo "FAIL: $what:$why; said: $(head -c 300 "$d/err")"
    failed=1
  fi
}
refused option "an unknown option" --nonsense
refused option "a value the option does not take" --platform xbox
refused option "a step out of its range" --step 0
refused option "a value missing" --seed
refused option "an option that needs another" --bot
refused option "a negative seed" --seed -1
refused option "a seed past 2^64-1" --seed 18446744073709551616
refused option "a seed of 23 digits" --seed 99999999999999999999999
refused option "a seed that is no number" --seed 12abc
refused option "a hexadecimal seed" --seed 0x10
refused option "a script that is a folder" --script "$d/folder"
refused option "a chapter the game has not" --cheat --bot --bot-chapter foo
refused option "the bonus chapter with auto_bonus off" --cheat --bot --bot-chapter levelext --bot-set auto_bonus=false
refused option "a bot setting that is not key=value" --cheat --bot --bot-set nokey
refused option "another mode for a free-to-play new game" --cheat --bot --bot-mode advanced --platform android \
  --free-to-play
refused option "a ledger setting the phone has not" --phone-bridge --phone-ledger bogus
refused option "a ledger setting without the scripted phone" --phone-ledger coins=5
refused option "a saved folder to start the monkey from that is not there" --monkey 1 --monkey-from "$d/none"
printf '\357\273\277# options: --seed -1\nwait 1\n' >"$d/marked_options.txt"
refused option "the options line of a script saved with a byte-order mark" --script "$d/marked_options.txt"
printf '# options: --cheat "unclosed\nwait 1\n' >"$d/unclosed.txt"
refused option "an options line with a quote not closed" --script "$d/unclosed.txt"
refused else "a script that is not there" --script "$d/none.txt"
refused else "a trace that cannot be written" --trace "$d/none/trace.txt"
refused else "data that is no data folder" --assets "$d/folder"
: >"$d/file"
refused else "a profile folder that is a file" --profiles "$d/file"
mkdir -p "$d/used" && echo '{"profiles":[]}' >"$d/used/profiles.json"
refused else "a bot's new game in a folder a game has used" --cheat --bot --profiles "$d/used"
mkdir -p "$d/held"
hold="flock -n $d/held"
refused else "a profile folder another program holds" --profiles "$d/held"
hold=""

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
# The monkey plays its script's commands before its walk: the first one too, after the mark.
ran "a monkey's script saved with a byte-order mark" --monkey 1 --script "$d/marked.txt"
ran "--help" --help
if ! grep -q 'Exit codes: 0 the run ended as asked.*; 1 the run failed.*; 2 the program refused to run' "$d/out"; then
  echo "FAIL: --help does not say what the exit codes mean: $(tail -c 400 "$d/out")"
  failed=1
fi
[ $failed -eq 0 ] && echo "every refusal held"
exit $failed
