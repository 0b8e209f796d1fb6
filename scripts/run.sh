#!/usr/bin/env bash
# Sets everything up and starts the program (builds the program only; the
# tests and benchmarks are built by scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh ylmobile
exec ./build/ylmobile "$@"
