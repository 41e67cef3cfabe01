#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a while; exits non-zero on any crash, leak, timeout
# or sanitizer report.
#   usage: bash scripts/fuzz.sh <fuzz build dir> [seconds per target]
# The corpus grows under <build dir>/fuzz-corpus/<target>, seeded from tests/fuzz/seeds (data
# files) or tests/fuzz/json_seeds (JSON); inputs that fail are saved under
# <build dir>/fuzz-artifacts/.
set -euo pipefail

build=${1:?usage: fuzz.sh <fuzz build dir> [seconds]}
seconds=${2:-20}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Each target with its seeds and dictionary under tests/fuzz/.
fuzz_target() {
  local target=$1 seeds=$2 dict=$3
  local binary="$build/tests/fuzz/$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz.sh: $binary is missing; build $build first" >&2
    exit 1
  fi
  local corpus="$build/fuzz-corpus/$target"
  local artifacts="$build/fuzz-artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  cp -n "$source_dir/tests/fuzz/$seeds"/* "$corpus"/
  echo "fuzz.sh: $target for ${seconds}s"
  "$binary" "$corpus" \
    -dict="$source_dir/tests/fuzz/$dict" \
    -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts" -print_final_stats=1 2>"$build/fuzz-$target.log" || {
    status=$?
    tail -n 60 "$build/fuzz-$target.log" >&2
    echo "fuzz.sh: $target failed (exit $status); inputs in $artifacts" >&2
    exit "$status"
  }
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$build/fuzz-$target.log" || true
}

fuzz_target load_data_fuzzer seeds data_file.dict
fuzz_target load_json_fuzzer json_seeds json.dict
echo "fuzz.sh: all targets ran clean"
