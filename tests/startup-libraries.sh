#!/usr/bin/env bash
# The trainer starts without Qt SQL and Qt PrintSupport: ldd of the program
# names neither, while each module it loads on first use names the one it
# needs, and nothing any of them needs is missing.
#
#   startup-libraries.sh <trainer> <journal module> <printing module> [<class module>]
set -euo pipefail
trainer=${1:?trainer} journal=${2:?journal module} printing=${3:?printing module} classroom=${4:-}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

listing() { # file: what ldd says it loads
    local out
    out=$(ldd "$1") || { echo "FAIL: ldd $1 failed" >&2; exit 1; }
    grep -q 'not found' <<<"$out" && fail "${1##*/} lacks a library: $(grep 'not found' <<<"$out")"
    echo "$out"
}
loads() { # listing, library name
    grep -q "^[[:space:]]*lib$2\.so" <<<"$1"
}

trainer_libraries=$(listing "$trainer")
# What the check looks for is there to be seen: the trainer does load Qt Widgets.
loads "$trainer_libraries" Qt6Widgets && pass "${trainer##*/} loads Qt6Widgets" \
    || fail "${trainer##*/}: no Qt6Widgets in ldd's listing, so this check reads it wrong"
for library in Qt6Sql Qt6PrintSupport; do
    loads "$trainer_libraries" "$library" && fail "${trainer##*/} loads $library at start-up" \
        || pass "${trainer##*/} does not load $library"
done
loads "$(listing "$journal")" Qt6Sql && pass "${journal##*/} loads Qt6Sql" || fail "${journal##*/} does not load Qt6Sql"
loads "$(listing "$printing")" Qt6PrintSupport && pass "${printing##*/} loads Qt6PrintSupport" \
    || fail "${printing##*/} does not load Qt6PrintSupport"
if [[ -n $classroom ]]; then
    loads "$(listing "$classroom")" Qt6Sql && pass "${classroom##*/} loads Qt6Sql" \
        || fail "${classroom##*/} does not load Qt6Sql"
fi

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
