#!/usr/bin/env bash
# Instruction counts (callgrind's Ir) of one call of each scenario, with the frame's ratios.
#
#   count.sh PROBE [NAME...]
#
# PROBE is the built kvx_callgrind_probe; with no NAME every scenario is counted. Only the
# instructions of the one measured call are collected, after the scenario's warm-up.
set -euo pipefail

probe=${1:?usage: count.sh PROBE [NAME...]}
shift
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

if [ "$#" -gt 0 ]; then
  names=("$@")
else
  mapfile -t names < <("$probe" --list)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
counts="$work/counts"
: >"$counts"
failed=0

for name in "${names[@]}"; do
  out="$work/callgrind.out"
  rm -f "$out"
  if ! valgrind --tool=callgrind --collect-atstart=no --toggle-collect=kvx_measured_call \
      --callgrind-out-file="$out" "$probe" "$name" >"$work/log" 2>&1; then
    echo "$name: the probe failed: $(grep -v '^==' "$work/log" | tail -1)" >&2
    failed=1
    continue
  fi
  ir=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
  printf '%-36s %12s\n' "$name" "$ir" | tee -a "$counts"
done

# Ratios from the counts: deliverable / reference for the whole call and for the function's own
# work (call - host - library), the same for an argument error, and write-names per pair.
awk '
  { ir[$1] = $2 }
  function has(n) { return (n in ir) && ir[n] > 0 }
  function show(n) { return has(n) ? ir[n] : "n/a" }
  function ratio(a, b) { return (has(a) && has(b)) ? sprintf("%.3f", ir[a] / ir[b]) : "n/a" }
  END {
    printf "\nInstruction counts of one call (Ir). own d/r = (deliverable - host - library) / (reference - host - library)\n"
    format = "%-14s %9s %9s %10s %12s %7s %8s %10s %10s %7s\n"
    printf format, "command", "library", "host", "reference", "deliverable", "d/r", "own d/r", "ref err", "deliv err", "err d/r"
    n = split("OpenS Close eReadName eWriteNames ErrorToString", commands, " ")
    for (i = 1; i <= n; i++) {
      c = commands[i]
      tail = (c == "eWriteNames") ? "/16" : ""
      lib = c "/library" tail; ref = c "/reference" tail; del = c "/deliverable" tail; host = c "/host"
      own = "n/a"
      if (has(ref) && has(del) && has(lib) && has(host) && ir[ref] > ir[host] + ir[lib]) {
        own = sprintf("%.3f", (ir[del] - ir[host] - ir[lib]) / (ir[ref] - ir[host] - ir[lib]))
      }
      refErr = c "/reference/arg_error"; delErr = c "/deliverable/arg_error"
      printf format, c, show(lib), show(host), show(ref), show(del), ratio(del, ref), own, show(refErr), show(delErr), \
        ratio(delErr, refErr)
    }
    printf "\neWriteNames instructions per pair\n"
    m = split("library convert convert_frame reference deliverable", impls, " ")
    printf "%8s", "pairs"
    for (j = 1; j <= m; j++) printf " %13s", impls[j]
    printf "\n"
    np = split("1 16 256 4096 65536 1000000", pairs, " ")
    for (i = 1; i <= np; i++) {
      p = pairs[i]
      printf "%8d", p
      for (j = 1; j <= m; j++) {
        k = "eWriteNames/" impls[j] "/" p
        if (has(k)) printf " %13.1f", ir[k] / p; else printf " %13s", "n/a"
      }
      printf "\n"
    }
  }' "$counts"
exit "$failed"
