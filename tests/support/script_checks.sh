# Shared by the test scripts: a scratch folder removed on exit, failures counted as they are
# found, and the end of the script.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish SUMMARY: exits with status 1 after any failure; prints SUMMARY otherwise.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "$1"
}
