// The invariant check of the fuzz targets: a broken invariant says which one and stops the
// run with a crash, which libFuzzer records with the input that caused it.
#pragma once

#include <stdio.h>
#include <stdlib.h>

inline void check(bool holds, const char* invariant) {
  if (holds) return;
  fprintf(stderr, "invariant broken: %s\n", invariant);
  abort();
}
