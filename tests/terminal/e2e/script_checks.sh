# Shared by the end-to-end scripts: a UTF-8 locale, a work folder removed at the end, the count
# of failed checks, and the summary that makes the script's exit status. Sourced.

set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
WORK=$(mktemp -d)
failures=0
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "all passed"
}
