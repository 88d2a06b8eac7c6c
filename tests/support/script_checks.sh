# Shared by the test scripts: a UTF-8 locale, a work folder removed at the end, the count of
# failed checks, and the summary that makes the script's exit status. Sourced.

set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
WORK=$(mktemp -d)
failures=0
trap 'rm -rf "$WORK"' EXIT

# The crossing scripts' keys for a run and the way out without a fixed wait: the q, pending at
# the run's first quit check, ends it at once; the quit discards the keys typed with it, so 3
# is typed until the menu takes it and the program ends.
RUN_KEYS='(printf 1q; while printf 3 2>/dev/null; do sleep 0.1; done)'

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish [SUMMARY]: exits with status 1 after any failure; prints SUMMARY otherwise.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "${1:-all passed}"
}
