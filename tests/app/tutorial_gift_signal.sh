#!/usr/bin/env bash
# The economy tutorial's gift, left on offer by its step closed by the mark, outlives a run ended by SIGTERM: the
# first start plays tests/scripts/free_to_play_tutorial_gift_android.txt through a pipe that stays open, and is ended
# by the signal once it has played it; the second start plays that script's .resume.txt, which takes the gift.
# Usage: tutorial_gift_signal.sh <curio> <scripts folder>
set -u
curio=$1
scripts=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() {
  echo "FAILED: $*"
  for f in "$d"/out "$d"/out2; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
  exit 1
}
mkdir "$d/p"
mkfifo "$d/in"
"$curio" --profiles "$d/p" --platform android --free-to-play --phone-ledger energy=0 --phone-ledger energy_max=5 \
  --phone-ledger coins=0 <"$d/in" >"$d/out" 2>&1 &
pid=$!
exec 7>"$d/in"
grep -v '^#' "$scripts/free_to_play_tutorial_gift_android.txt" >&7
# Played when the last command has answered; the pipe stays open, so only the signal ends the run.
for _ in $(seq 600); do
  grep -q '^> expect no-errors' "$d/out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^> expect no-errors' "$d/out" || fail "the first start did not play its script"
grep -q '^line ' "$d/out" && fail "the first start failed a check"
kill -TERM "$pid"
wait "$pid"
rc=$?
exec 7>&-
[ "$rc" -eq 143 ] || fail "the signal ended the run with exit code $rc"
"$curio" --profiles "$d/p" --script "$scripts/free_to_play_tutorial_gift_android.resume.txt" >"$d/out2" 2>&1 ||
  fail "the second start did not find the gift"
exit 0
