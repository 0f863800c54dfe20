#pragma once

#include <functional>

#include "Strategy.h"

// The chart search's own settings (ChartMaking.cpp), for the tests: MakeChart is the search
// with the settings as they ship.
namespace odds::strategy {

struct SearchSettings {
    // The memo forgets every trial at each step, so that every trial is worked out afresh
    // against the chart as it stands; the chart comes out the same as with the memo marking
    // and mending stale trials, only slower.
    bool forgetTrials = false;
};

// `measure`, where given, takes the chart's measure from the search's own universe.
Chart SearchChart(const Rules &rules, int maxLines, int threads, const SearchSettings &settings,
                  const std::function<void(double)> &progress = {}, ChartMeasure *measure = nullptr);

} // namespace odds::strategy
