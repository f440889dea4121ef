#!/bin/sh
# script_runner_tail.sh <cmake> <RunScript.cmake>: a failed script test prints the trace's last 30 lines as lines,
# whatever they hold: a line cut short inside "[" and lines with ";" among them.
cmake="$1"
runner="$2"
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
# A stand-in for the program: writes 45 trace lines to its --trace file and fails.
cat >"$d/program" <<'PROGRAM'
#!/bin/sh
while [ $# -gt 0 ]; do
  [ "$1" = --trace ] && trace="$2"
  shift
done
i=1
while [ $i -le 45 ]; do
  case $i in
    20) echo "[$i.000] log: cut short [" ;;
    30) echo "[$i.000] log: a; b; c" ;;
    *) echo "[$i.000] log: line $i" ;;
  esac
  i=$((i + 1))
done >"$trace"
exit 1
PROGRAM
chmod +x "$d/program"
echo "wait 1" >"$d/s.txt"
if TMPDIR="$d" "$cmake" -DCURIO="$d/program" -DSCRIPT="$d/s.txt" -P "$runner" >"$d/out" 2>&1; then
  echo "FAIL: the runner passed a failed program"
  exit 1
fi
lines=$(grep -c '^\[[0-9]*\.000\] log: ' "$d/out")
if [ "$lines" -ne 30 ] || ! grep -qx '\[16.000\] log: line 16' "$d/out" || ! grep -qx '\[45.000\] log: line 45' "$d/out" ||
  ! grep -qx '\[20.000\] log: cut short \[' "$d/out" || ! grep -qx '\[30.000\] log: a; b; c' "$d/out" ||
  grep -q 'line 15$' "$d/out"; then
  echo "FAIL: not the last 30 trace lines, one a line ($lines lines):"
  cat "$d/out"
  exit 1
fi
# The runner's own folder is gone.
if ls "$d" | grep -q '^curio-script-'; then
  echo "FAIL: the runner left its folder behind"
  exit 1
fi
echo "the last 30 trace lines, as lines"
