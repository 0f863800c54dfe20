// tronvale-chart: writes the source of this game's shipped chart (strategy/TronvaleChart.cpp) to
// standard output, as the odds engine makes it today.

#include <cstdio>
#include <exception>

#include "ShippedChartSource.h"

int main()
{
    try {
        const std::string source = ShippedChartSource();
        std::fwrite(source.data(), 1, source.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tronvale-chart: %s\n", e.what());
        return 1;
    }
}
