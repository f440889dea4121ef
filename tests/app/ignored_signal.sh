#!/usr/bin/env bash
# ignored_signal.sh <curio>: a signal the program was started to ignore (as `nohup` starts it for SIGHUP) stays
# ignored: it does not end the run, which goes on to its own end and exit code.
set -u
curio=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
for sig in HUP INT TERM; do
  rm -f "$d/in" "$d/out"
  mkfifo "$d/in" "$d/out"
  # The shell's '' trap is the ignored action the program inherits, as nohup gives it for SIGHUP. Its answers are
  # read as they come: standard output line-buffered (stdbuf's library must not come before the sanitizers').
  (
    trap '' "$sig"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      exec stdbuf -oL "$curio" --profiles "$d/p_$sig" <"$d/in" >"$d/out" 2>"$d/err"
  ) &
  pid=$!
  exec 3>"$d/in" 4<"$d/out"
  echo "log 1" >&3
  # Once it shows the command, it has played it and waits for the next: the signal comes then.
  while IFS= read -r line <&4; do case $line in "> log 1") break ;; esac; done
  kill -s "$sig" "$pid"
  printf '%s\n' "wait 1" "log 2" "quit" >&3
  out=$(cat <&4)
  exec 3>&- 4<&-
  wait "$pid"
  rc=$?
  case $out in *"> log 2"*) played=yes ;; *) played=no ;; esac
  if [ "$rc" -ne 0 ] || [ $played = no ]; then
    echo "FAILED: SIG$sig, ignored at the start, ended the run (exit $rc); it said: $(echo "$out" | tail -c 300) $(cat "$d/err")"
    exit 1
  fi
done
echo "every ignored signal stayed ignored"
