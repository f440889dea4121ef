#pragma once
// What a fuzz target checks: a broken promise stops the run with the reason, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#define PROMISE(cond)                                                                   \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "promise broken at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
