#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Strategy.h"

// The deals of each chart line, for drawing one at random: every deal is one of 134,459
// classes up to a renaming of the suits (the engine's walk of all deals), so the chart decides
// each class once, and a line's deals are drawn as a class (by how many deals it stands for),
// then one of its suit renamings and an order of its five cards. Plain C++, no Qt.
namespace practice {

class LineDeals {
public:
    // Decides every class with the chart on every core (the heavy part, a tenth of a second
    // or so); the chart is read here only.
    explicit LineDeals(const odds::Chart &chart);

    int Lines() const { return int(Classes.size()); }
    // How many of the 2,598,960 deals the line decides.
    std::int64_t Count(int line) const;

    // A deal the line decides, each of its deals equally likely, its five cards in a random
    // order. Throws std::out_of_range for a line that decides no deal.
    odds::Hand Draw(int line, std::mt19937_64 &random) const;

private:
    struct Line {
        std::vector<odds::Hand> hands;
        std::vector<std::int64_t> upTo; // deals of this class and those before it
    };
    std::vector<Line> Classes;
};

} // namespace practice
