#!/bin/sh
# Runs the fuzz target once over its seed corpus, as a regression test of the
# loader. Skipped (77) while that binary has not been built.
fuzzer="$1"
corpus="$2"
if [ ! -x "$fuzzer" ]; then
    echo "$fuzzer not built: skipped (./test.sh builds it with clang)"
    exit 77
fi
exec "$fuzzer" -runs=0 "$corpus"
