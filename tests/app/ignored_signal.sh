#!/usr/bin/env bash
# ignored_signal.sh <curio>: a signal the program was started to ignore (as `nohup` starts it for SIGHUP) stays
# ignored, whether it comes while the program waits for a line or while a command runs (when the signals it takes
# are held back): the run goes on to its own end and exit code.
set -u
curio=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
for sig in HUP INT TERM; do
  rm -f "$d/in" "$d/out"
  mkfifo "$d/in" "$d/out"
  # The shell's '' trap is the ignored action the program inherits, as nohup gives it for SIGHUP.
  (
    trap '' "$sig"
    exec "$curio" --profiles "$d/p_$sig" <"$d/in" >"$d/out" 2>"$d/err"
  ) &
  pid=$!
  exec 3>"$d/in" 4<"$d/out"
  # Each `tree` writes many lines: the signal, sent as its lines are read, comes while the command runs.
  for i in $(seq 1 20); do echo tree >&3; done
  printf '%s\n' "log 2" "quit" >&3
  n=0
  sent=0
  played=no
  while IFS= read -r line <&4; do
    n=$((n + 1))
    if [ $((n % 200)) -eq 0 ] && [ $sent -lt 20 ]; then
      kill -s "$sig" "$pid" 2>/dev/null
      sent=$((sent + 1))
    fi
    case $line in "> log 2") played=yes ;; esac
  done
  exec 3>&- 4<&-
  wait "$pid"
  rc=$?
  if [ "$rc" -ne 0 ] || [ $played = no ] || [ $sent -eq 0 ]; then
    echo "FAILED: SIG$sig, ignored at the start and sent $sent times, ended the run (exit $rc): $(cat "$d/err")"
    exit 1
  fi
done
echo "every ignored signal stayed ignored"
