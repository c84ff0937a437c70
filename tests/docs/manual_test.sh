#!/usr/bin/env bash
# The manual page: groff reads it without a single warning, and it explains
# every error code KESTRO can show on its error screen.
#
#   bash tests/docs/manual_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: manual_test.sh SOURCE_DIR}
manual=$source_dir/docs/kestro.1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

warnings=$(groff -man -ww -z "$manual" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"

# The codes of the error table in the code; 27 (out of paper) is never
# raised, since the print spooler takes the paper trouble.
codes=$(sed -n 's/^ *kError[A-Za-z]* = \([0-9]*\),.*/\1/p' "$source_dir/src/platform/run_time_error.h")
[[ -n $codes ]] || fail "no error codes found in run_time_error.h"
section=$(sed -n '/^\.SH RUN-TIME ERRORS/,/^\.SH /p' "$manual")
for code in $codes; do
  [[ $code == 27 ]] && continue
  grep -qx "\.B $code" <<<"$section" ||
    fail "error code $code is not explained under RUN-TIME ERRORS"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "manual: all passed"
