#!/bin/sh
# Progress.sh LOG COMMAND [ARG...]
# Runs COMMAND with its standard error in LOG and, while it runs, prints the newest libFuzzer status
# line of LOG every 10 s: libFuzzer prints its own only at doubling run counts and on new coverage,
# so minutes can pass between two of them. Exits with the status of COMMAND.
log=$1
shift
"$@" 2>"$log" &
fuzzer=$!
seconds=0
while kill -0 "$fuzzer" 2>/dev/null; do
  sleep 1
  seconds=$((seconds + 1))
  if [ $((seconds % 10)) -eq 0 ]; then
    # The status without the mutations that made the input (they may hold any byte).
    echo "fuzzing for ${seconds} s: $(grep '^#[0-9]' "$log" | tail -n 1 | sed 's/ MS: .*//' | tr -cd '[:print:]\t')"
  fi
done
wait "$fuzzer"
