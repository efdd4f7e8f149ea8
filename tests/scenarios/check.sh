#!/usr/bin/env bash
# Runs one scenario through zarvella-sim and checks its trace against the expectations:
#   a plain line      must appear, after the line matched before it (whole-line match)
#   ~ TEXT            a later line must contain TEXT
#   & TEXT            the line matched last contains TEXT too
#   ! TEXT            no line of the trace contains TEXT
#   = N TEXT          exactly N lines contain TEXT
#   exit N            the runner's exit code (0 when absent)
#   stderr TEXT       the runner's standard error contains TEXT
#   args ...          options for zarvella-sim
#   before FILE       a script run first on the same data folder, its trace not checked
#   script FILE       the script to run, when it is not the one named beside this file
# Scripts may hold "@repeat N" ... "@end" blocks, expanded here before the runner sees them.
# Blank lines and lines starting with # are skipped.
set -u
sim=$1 script=$2 expect=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
want_exit=0
before=""
while IFS= read -r line; do
  case "$line" in
    "args "*) read -r -a extra <<<"${line#args }"; args+=("${extra[@]}") ;;
    "exit "*) want_exit=${line#exit } ;;
    "before "*) before=$(dirname "$script")/${line#before } ;;
    "script "*) script=$(dirname "$script")/${line#script } ;;
  esac
done <"$expect"

expand() {
  awk '/^@repeat [0-9]+$/ { times = $2; block = ""; inside = 1; next }
       /^@end$/ { for (i = 0; i < times; i++) printf "%s", block; inside = 0; next }
       inside { block = block $0 "\n"; next }
       { print }' "$1"
}
# A scenario may name the data folder as DATA, to run twice on the same saves.
for i in "${!args[@]}"; do [ "${args[$i]}" = DATA ] && args[$i]=$data; done

trace=$(mktemp)
if [ -n "$before" ]; then
  expand "$before" | "$sim" "${args[@]}" - >/dev/null 2>"$trace.err" || { echo "the script $before failed"; cat "$trace.err"; exit 1; }
fi
expand "$script" | "$sim" "${args[@]}" - >"$trace" 2>"$trace.err"
code=$?
status=0
if [ "$code" != "$want_exit" ]; then
  echo "exit code $code, expected $want_exit"; cat "$trace.err"; status=1
fi
while IFS= read -r line; do
  case "$line" in
    "stderr "*) grep -qF -- "${line#stderr }" "$trace.err" ||
      { echo "standard error lacks: ${line#stderr }"; cat "$trace.err"; status=1; } ;;
  esac
done <"$expect"
awk -v expectfile="$expect" '
  BEGIN {
    n = 0
    while ((getline line < expectfile) > 0) {
      if (line == "" || substr(line, 1, 1) == "#" || line ~ /^(args|exit|before|stderr|script) /) continue
      want[++n] = line
    }
  }
  { got[++m] = $0 }
  END {
    bad = 0; pos = 1
    for (i = 1; i <= n; i++) {
      w = want[i]
      if (substr(w, 1, 2) == "! ") {
        t = substr(w, 3)
        for (j = 1; j <= m; j++) if (index(got[j], t)) { print "unwanted line " j ": " got[j]; bad = 1 }
      } else if (substr(w, 1, 2) == "& ") {
        if (pos == 1 || !index(got[pos - 1], substr(w, 3))) { print "line " pos - 1 " lacks: " substr(w, 3); bad = 1 }
      } else if (substr(w, 1, 2) == "= ") {
        split(substr(w, 3), parts, " "); count = parts[1]; t = substr(w, 4 + length(count))
        c = 0; for (j = 1; j <= m; j++) if (index(got[j], t)) c++
        if (c != count) { print "expected " count " lines with \"" t "\", found " c; bad = 1 }
      } else {
        contains = substr(w, 1, 2) == "~ "; t = contains ? substr(w, 3) : w
        found = 0
        for (j = pos; j <= m; j++) if ((contains && index(got[j], t)) || (!contains && got[j] == t)) { found = j; break }
        if (!found) { print "missing after line " pos - 1 ": " w; bad = 1 } else pos = found + 1
      }
    }
    exit bad
  }' "$trace" || status=1
# record.sh keeps every trace, to compare two commits line by line.
if [ -n "${ZARVELLA_TRACE_DIR:-}" ]; then
  name=$(basename "$expect" .expect)
  { cat "$trace"; echo "exit $code"; sed 's/^/stderr: /' "$trace.err"; } >"$ZARVELLA_TRACE_DIR/$name.trace"
fi
if [ $status -ne 0 ]; then
  echo "--- trace of $script (last 40 lines) ---"; tail -40 "$trace"
fi
rm -f "$trace" "$trace.err"
exit $status
