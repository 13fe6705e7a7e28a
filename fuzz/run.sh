#!/bin/sh

# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets with Clang (AddressSanitizer + UBSan) and runs them
# from the committed seeds, sharing SECONDS (default 30) between them.
# Usage: fuzz/run.sh [SECONDS]
set -eu
seconds=${1:-30}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DOHMIRA_FUZZ=ON -DBUILD_TESTING=OFF \
  -DOHMIRA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_nombres fuzz_etendu fuzz_lot fuzz_stock >/dev/null
part=$(( (seconds + 3) / 4 ))
# As many targets at once as there are cores, each with its own share.
paralleles=$(nproc)
failed=0 running=""
finish() {
  for entry in $running; do
    pid=${entry%%:*} target=${entry#*:}
    log="$build/fuzz_$target.log"
    echo "== fuzz_$target, $part s"
    # A failed property must fail the run, not vanish behind tail.
    if wait "$pid"; then
      tail -n 12 "$log"
    else
      tail -n 40 "$log"
      failed=1
    fi
  done
  running=""
}
for target in nombres etendu lot stock; do
  seeds="$top/fuzz/corpus_$target"
  # The voltage reader takes texts of any length: let libFuzzer grow them up
  # to the batch's line limit.
  limite=""
  [ "$target" = nombres ] && seeds="$top/fuzz/corpus" && limite="-max_len=1048576"
  work="$build/corpus_$target"
  mkdir -p "$work"
  "$build/fuzz/fuzz_$target" -max_total_time="$part" $limite -print_final_stats=1 \
    -artifact_prefix="$build/${target}-" "$work" "$seeds" >"$build/fuzz_$target.log" 2>&1 &
  running="$running $!:$target"
  if [ "$(echo $running | wc -w)" -ge "$paralleles" ]; then
    finish
  fi
done
finish
exit "$failed"
