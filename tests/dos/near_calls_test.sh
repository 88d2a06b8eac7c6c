#!/bin/bash
# What the 16-bit build's assembler (realmode/dos/near_calls/as) refuses: a function that
# reaches arguments on the stack, which a 16-bit call leaves 2 bytes from where the compiler
# reckons them, and an object without the call-frame notes that it checks by. Functions with
# their arguments in registers pass. Arguments: the C++ compiler, then the DOS build's flags.
set -u
source "$(dirname "$0")/../support/script_checks.sh"

compiler=$1
shift
flags=("$@")

# check NAME EXPECTED SOURCE [FLAG...]: EXPECTED is "accepted" or a part of the refusal. The
# flags come after the build's.
check() {
  local name=$1 expected=$2 source=$3
  shift 3
  printf '%s\n' "$source" >"$WORK/$name.cpp"
  local output status
  output=$("$compiler" "${flags[@]}" "$@" -Os -c "$WORK/$name.cpp" -o "$WORK/$name.o" 2>&1)
  status=$?
  if [ "$expected" = accepted ]; then
    [ "$status" -eq 0 ] || fail "$name: refused: $output"
  elif [ "$status" -eq 0 ]; then
    fail "$name: accepted, not refused"
  else
    grep -qF -- "$expected" <<<"$output" || fail "$name: refused without \"$expected\": $output"
  fi
}

registerArguments='
struct Date { unsigned short year; unsigned char month, day; };
void sink(int value);
int three(int a, int b, int c) { return a + b * c; }
int date(Date d) { return d.year + d.month + d.day; }
[[noreturn]] void stop(int code) { for (;;) sink(code); }
int sum(int n) { int total = 0; for (int i = 0; i < n; ++i) total += three(i, n, 1); return total; }'

check registers accepted "$registerArguments"
check fourth_argument 'four(int, int, int, int): pops its stack arguments ("ret $4")' '
int four(int a, int b, int c, int d) { return a + b + c + d; }'
check variadic 'total(int, ...): reaches its stack arguments' '
int total(int count, ...) {
  __builtin_va_list arguments;
  __builtin_va_start(arguments, count);
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += __builtin_va_arg(arguments, int);
  __builtin_va_end(arguments);
  return sum;
}'
check never_returns 'fail(int, int, int, int): reaches its stack arguments' '
void sink(int value);
[[noreturn]] void fail(int a, int b, int c, int d) { for (;;) sink(a + b + c + d); }'
check no_frame_notes 'no call-frame notes' "$registerArguments" -fno-asynchronous-unwind-tables

finish "the 16-bit build's assembler refuses each function with stack arguments"
