#include "Random.h"

namespace {
// Zero until seeded, so even an unseeded draw is defined.
std::uint64_t State = 0;
}

void SeedRandom(std::uint32_t seed)
{
    const std::uint32_t low = seed * 22695477u + 1u;
    State = low;
}

int NextRandom()
{
    State = State * 0x0000015A00004E35ull + 1u;
    return static_cast<int>((State >> 32) & 0x7FFFFFFFu);
}
