#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzzer holds to: when it fails, libFuzzer keeps the input that broke it.
inline void Check(bool holds, const char *fuzzer, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "%s: %s\n", fuzzer, what);
        std::abort();
    }
}
