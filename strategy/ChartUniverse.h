#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ChartEngine.h"
#include "Machine.h"

// The universe a chart is made over: the 134,459 deals up to a renaming of suits, each with
// its named holds and their exact worth (ChartUniverse.cpp). Shared by the search
// (ChartMaking.cpp), its index of the chart (ChartIndex.cpp), its trials (ChartTrials.cpp)
// and their memo (ChartMemo.cpp).
namespace odds::strategy {

constexpr int Never = std::numeric_limits<int>::max();

struct Universe {
    Rules rules;
    int threads = 1;
    CommonScale scale;
    std::vector<std::int64_t> codes;            // dense class -> pattern code
    std::vector<Key> keys;                      // dense class -> its pattern's parts
    struct DealRow {
        int weight;
        int cards[5];
        std::int64_t best; // the best hold's value
        std::uint32_t begin, end;
    };
    std::vector<DealRow> deals;
    std::vector<std::uint8_t> weight; // each deal's weight again, packed: trials read it for
                                      // deals scattered over the universe, and a deal's cards
                                      // only where tied holds differ in worth
    std::vector<Entry> entries;
    std::vector<std::vector<std::uint32_t>> dealsOf; // class -> deals with a hold of it
    // The same entries again class by class, each class's in deal order, each holding its
    // deal (Entry::deal) in place of its class: a trial of a line reads its own classes'
    // holds as one stream, not every hold of every deal it visits scattered over tens of
    // megabytes.
    std::vector<Entry> byClass;
    std::vector<std::uint32_t> classBegin; // class -> its first entry in byClass; one more at the end

    int ClassOf(std::int64_t code) const
    {
        const auto it = std::lower_bound(codes.begin(), codes.end(), code);
        return it != codes.end() && *it == code ? int(it - codes.begin()) : -1;
    }
};

// Builds the universe for u.rules on u.threads threads.
void Gather(Universe &u, const std::function<void(double)> &progress);

// The classes a line's patterns cover.
std::vector<char> MembersOf(const Universe &u, const ChartLine &line);

// Whether two lines are one: the same patterns under the same rule.
bool SameLine(const ChartLine &a, const ChartLine &b);

} // namespace odds::strategy
