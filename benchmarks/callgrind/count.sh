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
  function verdict(a, b, limit) { return (has(a) && has(b)) ? ((ir[a] / ir[b] <= limit) ? "met" : "MISSED") : "n/a" }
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

    printf "\nTargets on instruction counts (these decide; times move between runs)\n"
    printf "Frame: deliverable / reference at most 1.05, good arguments and argument error\n"
    for (i = 1; i <= n; i++) {
      c = commands[i]
      tail = (c == "eWriteNames") ? "/16" : ""
      good = c "/deliverable" tail; bad = c "/deliverable/arg_error"
      printf "  %-14s good %s %-7s error %s %s\n", c, ratio(good, c "/reference" tail), \
        verdict(good, c "/reference" tail, 1.05), ratio(bad, c "/reference/arg_error"), \
        verdict(bad, c "/reference/arg_error", 1.05)
    }
    printf "Write-names from 256 pairs: own work (call - host - library) / convert, and deliverable / reference, at most 1.0\n"
    for (i = 3; i <= np; i++) {
      p = pairs[i]
      del = "eWriteNames/deliverable/" p; lib = "eWriteNames/library/" p; conv = "eWriteNames/convert/" p
      ownRatio = "n/a"; ownVerdict = "n/a"
      if (has(del) && has(lib) && has("eWriteNames/host") && has(conv)) {
        r = (ir[del] - ir["eWriteNames/host"] - ir[lib]) / ir[conv]
        ownRatio = sprintf("%.3f", r); ownVerdict = (r <= 1.0) ? "met" : "MISSED"
      }
      printf "  %8d pairs  own/convert %s %-7s deliv/ref %s %s\n", p, ownRatio, ownVerdict, \
        ratio(del, "eWriteNames/reference/" p), verdict(del, "eWriteNames/reference/" p, 1.0)
    }
    printf "Linearity: instructions per pair at %d / at 256 pairs, at most 1.2\n", pairs[np]
    split("deliverable reference library", grown, " ")
    for (j = 1; j <= 3; j++) {
      big = "eWriteNames/" grown[j] "/" pairs[np]; small = "eWriteNames/" grown[j] "/256"
      g = "n/a"; gv = "n/a"
      if (has(big) && has(small)) {
        r = (ir[big] / pairs[np]) / (ir[small] / 256)
        g = sprintf("%.3f", r); gv = (r <= 1.2) ? "met" : "MISSED"
      }
      printf "  %-12s %s %s\n", grown[j], g, gv
    }
  }' "$counts"
exit "$failed"
