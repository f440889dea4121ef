#!/usr/bin/env bash
# The program's closing save, run as a player's session would: a new game played to the first room through a pipe,
# then ended. Usage: closing_save.sh <curio> <how>, where <how> is
#   TERM, INT, HUP  the signal ends the run: the game is saved, and the program ends by that signal;
#   quit-fails      `quit` with the profile's save made impossible: said on standard error, exit code 1, and the
#                   failure is a message on the bus;
#   held            another program holds the profile folder: refused with exit code 2, nothing written;
#   unlisted        a folder its user can write but not list, which cannot be locked: refused the same way (run as
#                   the user "nobody", so only as root);
#   pipe            standard output closed by its reader (`| head -c`) after the game was played: the run ends as at
#                   the end of its input, saved, with exit code 0 and no write left unfinished.
#   unentered       root's 0700 folder, which the user "nobody" can neither enter nor list: refused the same way, with
#                   the system's reason, never taken for an empty folder (only as root).
set -u
curio=$1
how=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
p="$d/profiles"
mkdir "$p"
fail() {
  echo "FAILED: $*"
  for f in "$d"/err "$d"/out.txt; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
  exit 1
}

if [ "$how" = held ]; then
  flock -n "$p" "$curio" --profiles "$p" </dev/null >"$d/out.txt" 2>"$d/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "a held folder gave exit code $rc"
  grep -q "is in use by another program of the game; nothing in it was touched" "$d/err" || fail "no refusal said"
  [ -z "$(ls -A "$p")" ] || fail "the held folder was written: $(ls -A "$p")"
  exit 0
fi

if [ "$how" = unlisted ]; then
  [ "$(id -u)" -eq 0 ] || { echo "skipped: only root can run the program as another user"; exit 77; }
  chmod 755 "$d"
  chown 65534:65534 "$p"
  chmod 0300 "$p"
  setpriv --reuid 65534 --regid 65534 --clear-groups "$curio" --profiles "$p" </dev/null >"$d/out.txt" 2>"$d/err"
  rc=$?
  chmod 0755 "$p"
  [ "$rc" -eq 2 ] || fail "a folder that cannot be locked gave exit code $rc"
  grep -q "cannot be locked (it cannot be listed)" "$d/err" || fail "no refusal said"
  [ -z "$(ls -A "$p")" ] || fail "the folder was written: $(ls -A "$p")"
  exit 0
fi

played_lines=("wait 1" "tap 692 494" "wait 1" "tap 512 384" "wait 1.7" "tap 512 384" "wait 24" "type Alice" "enter"
  "wait 0.5" "tap menu_button_play" "wait 0.5" "tap 392 344" "tap 512 524" "wait 2"
  "expect room rm_policestation1" "wait 4" "expect state /progress/std/beg_level1/done 1"
  "expect state /progress/std/opn_policestation1/done 1")
check_saved() {
  printf '%s\n' "wait 30" "expect state /progress/std/beg_level1/done 1" \
    "expect state /progress/std/opn_policestation1/done 1" "quit" |
    "$curio" --profiles "$p" >"$d/out.txt" 2>"$d/err" || fail "the game was not saved $1"
}

if [ "$how" = pipe ]; then
  # What the game played fits in what the reader takes; the scene trees after it do not. A command after them
  # that cannot hold would fail the run, were it ever reached.
  { printf '%s\n' "${played_lines[@]}"; for _ in $(seq 100); do echo tree; done; echo "expect room rm_nowhere"; } |
    "$curio" --profiles "$p" 2>"$d/err" | head -c 20000 >/dev/null
  rc=${PIPESTATUS[1]}
  [ "$rc" -eq 0 ] || fail "a closed output gave exit status $rc"
  [ -s "$d/err" ] && fail "the run said: $(cat "$d/err")"
  left=$(find "$p" -name '*.tmp')
  [ -z "$left" ] || fail "writes left unfinished: $left"
  check_saved "when its output closed"
  exit 0
fi

if [ "$how" = unentered ]; then
  [ "$(id -u)" -eq 0 ] || { echo "skipped: only root can run the program as another user"; exit 77; }
  chmod 755 "$d"
  chmod 0700 "$p"
  echo '{"format": 1, "profiles": ["Alice"], "current": "Alice"}' >"$p/profiles.json"
  setpriv --reuid 65534 --regid 65534 --clear-groups "$curio" --profiles "$p" </dev/null >"$d/out.txt" 2>"$d/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "a folder that cannot be entered gave exit code $rc"
  grep -q "the profile folder $p cannot be entered (Permission denied); nothing in it was touched" "$d/err" ||
    fail "no refusal said"
  [ "$(ls -A "$p")" = profiles.json ] || fail "the folder was written: $(ls -A "$p")"
  exit 0
fi

set -m  # the program runs as a job of its own, with the signals' own actions, as from an interactive shell
mkfifo "$d/in" "$d/out"
# Its answers are read as they come: standard output line-buffered. stdbuf preloads its own library, which the
# sanitizers' runtime would refuse to come after.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  stdbuf -oL "$curio" --profiles "$p" --trace "$d/trace.txt" <"$d/in" >"$d/out" 2>"$d/err" &
pid=$!
exec 3>"$d/in" 4<"$d/out"
printf '%s\n' "${played_lines[@]}" "log 1" >&3
# The program has played every line once it shows the last one; it then waits for the next.
played=no
while IFS= read -r line <&4; do
  echo "$line" >>"$d/out.txt"
  case $line in "> log 1") played=yes && break ;; esac
done
[ $played = yes ] || fail "the game did not reach the first room"
case $how in
  quit-fails)
    # A folder in the place of the save's temporary file: the closing save cannot be written. A save the game
    # made behind it may still stand there for a moment (its writer is a thread of its own): wait until it is gone.
    tries=0
    until mkdir "$p/profile_Alice.json.tmp" 2>/dev/null; do
      tries=$((tries + 1))
      [ $tries -lt 200 ] || fail "the save's temporary file never went"
      sleep 0.02
    done
    echo quit >&3
    ;;
  *) kill -s "$how" "$pid" ;;
esac
cat <&4 >>"$d/out.txt"
exec 3>&- 4<&-
wait "$pid"
rc=$?

if [ "$how" = quit-fails ]; then
  [ "$rc" -eq 1 ] || fail "a failed closing save gave exit code $rc"
  grep -q "curio: the game could not be saved" "$d/err" || fail "the failed closing save was not said"
  grep -q "message: Event_Level_ProfileSaveFailed" "$d/trace.txt" || fail "the failed closing save was not on the bus"
  exit 0
fi
want=$((128 + $(kill -l "$how")))
[ "$rc" -eq "$want" ] || fail "SIG$how gave exit status $rc, not $want"
[ -s "$d/err" ] && fail "the run said: $(cat "$d/err")"
# The next start finds the game saved as it was when the signal came.
check_saved "at SIG$how"
exit 0
