// The checks of the fuzz targets. A broken one ends the run with abort(), so that libFuzzer
// keeps the input; REQUIRE(cond, x) also prints Describe(x), which the target defines for its x.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void Broken(const char* what, const std::string& where = {}) {
  std::fprintf(stderr, "broken invariant: %s%s\n", what, where.c_str());
  std::abort();
}

#define REQUIRE(cond, ...)                                          \
  do {                                                              \
    if (!(cond)) Broken(#cond __VA_OPT__(, Describe(__VA_ARGS__))); \
  } while (0)
