#!/bin/sh
# Runs every fuzz harness of a build folder for a number of seconds each and
# fails when one of them finds a crash. Seeds: the shipped data files that fit
# the harness, the small literal inputs under fuzz/seeds/ and the regression
# inputs under tests/fuzz/.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS [NAME...]  (all harnesses without names)
set -eu
cd "$(dirname "$0")/.."
build="$1"
seconds="$2"
shift 2
if [ $# -eq 0 ]; then
  set -- $(for h in "$build"/bin/*_fuzzer; do basename "$h" _fuzzer; done)
fi
failed=""
for name in "$@"; do
  harness="$build/bin/${name}_fuzzer"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/crashes"
  case "$name" in
    language_file) cp data/language/*.lng "$corpus"/ ;;
    sensor_table) cp data/Sensors.tab "$corpus"/ ;;
    screen_file) cp data/DefaultScreen*.bin "$corpus"/ ;;
    printout_file) cp data/DefaultPrint*.bin "$corpus"/ ;;
    fuel_update) cp data/*.upd "$corpus"/ ;;
    page_names) cp data/EENames*.txt "$corpus"/ ;;
    limits_file) cp data/limits.ini "$corpus"/ ;;
  esac
  for seeds in "fuzz/seeds/$name" "tests/fuzz/$name"; do
    [ -d "$seeds" ] && cp "$seeds"/* "$corpus"/ 2>/dev/null || true
  done
  log="$build/$name.log"
  if "$harness" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$name-" "$corpus" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "$name: $runs runs, $cov"
  else
    echo "$name: FAILED, see $log" >&2
    tail -40 "$log" >&2
    failed="$failed $name"
  fi
done
[ -z "$failed" ] || { echo "Harnesses that failed:$failed" >&2; exit 1; }
