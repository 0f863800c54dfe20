// Preloaded into the real program by tests/advisor.sh: the clock the deal is seeded from reads
// one fixed second, so that two runs deal the same hands.
#include <ctime>

extern "C" std::time_t time(std::time_t *out)
{
    const std::time_t fixed = 1767225600; // 2026-01-01 00:00:00 UTC
    if (out)
        *out = fixed;
    return fixed;
}
