# Shared by the test scripts: a UTF-8 locale, a work folder removed at the end, the count of
# failed checks, and the summary that makes the script's exit status. Sourced.

set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
WORK=$(mktemp -d)
failures=0
trap 'rm -rf "$WORK"' EXIT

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
