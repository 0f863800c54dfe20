#include "ChartMemo.h"

#include <algorithm>
#include <stdexcept>

// How the memo follows the chart: the lines that changed since it last looked (new, gone, or
// in another order against another line), then for each deal the highest place of a changed
// line that fits it, before and after; a trial loses a deal where that place is at or above
// the lowest line it read there.
namespace odds::strategy {

void Memo::Follow(const std::vector<ChartLine> &lines)
{
    if (forgetAll)
        trials.clear();
    if (lines.size() == seen.size() && std::equal(lines.begin(), lines.end(), seen.begin(), SameLine))
        return;
    std::vector<std::uint16_t> now(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n)
        now[n] = Name(lines[n]);
    const std::size_t count = named.size();
    std::vector<int> before(count, -1), after(count, -1);
    std::vector<char> changed(count, 0);
    for (std::size_t b = 0; b < names.size(); ++b) {
        changed[names[b]] |= before[names[b]] != -1; // twice in a chart: no order to speak of
        before[names[b]] = int(b);
    }
    for (std::size_t n = 0; n < now.size(); ++n) {
        changed[now[n]] |= after[now[n]] != -1;
        after[now[n]] = int(n);
    }
    std::vector<std::uint16_t> kept; // in the order before
    for (std::size_t id = 0; id < count; ++id)
        if ((before[id] == -1) != (after[id] == -1))
            changed[id] = 1;
    for (std::uint16_t id : names)
        if (after[id] != -1 && before[id] != -1)
            kept.push_back(id);
    for (std::size_t a = 0; a < kept.size(); ++a)
        for (std::size_t b = a + 1; b < kept.size(); ++b)
            if (after[kept[a]] > after[kept[b]])
                changed[kept[a]] = changed[kept[b]] = 1;

    // For each deal, the highest place of a changed line that fits it, before and after.
    std::vector<int> highestBefore(u.deals.size(), Never), highestAfter(u.deals.size(), Never);
    std::vector<Key> changedSingles;
    for (std::size_t id = 0; id < count; ++id) {
        if (!changed[id] || (before[id] == -1 && after[id] == -1))
            continue;
        const ChartLine &line = named[id];
        if (line.patterns.size() == 1)
            changedSingles.push_back(DescribePattern(line.patterns[0]));
        const std::vector<char> member = MembersOf(u, line);
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                for (std::uint32_t d : u.dealsOf[c]) {
                    if (before[id] != -1)
                        highestBefore[d] = std::min(highestBefore[d], before[id]);
                    if (after[id] != -1)
                        highestAfter[d] = std::min(highestAfter[d], after[id]);
                }
    }
    // A deal the trial read there that a change reaches.
    const auto reaches = [&](const Trial &trial, std::size_t k) {
        const std::uint32_t d = trial.deals[k];
        const std::uint16_t read = trial.reads[k];
        return changed[read] || highestBefore[d] <= before[read] || highestAfter[d] <= after[read];
    };
    // The trial's own lines changed, or a line its coarser pattern covers.
    const auto ownChanged = [&](const Trial &trial) {
        if (std::any_of(trial.own.begin(), trial.own.end(), [&](std::uint16_t id) { return changed[id] != 0; }))
            return true;
        if (trial.coarse < 0)
            return false;
        const Key coarse = DescribePattern(trial.coarse);
        return std::any_of(changedSingles.begin(), changedSingles.end(),
                           [&](const Key &single) { return Covers(coarse, single); });
    };
    for (auto it = trials.begin(); it != trials.end();) {
        Trial &trial = it->second;
        bool whole = ownChanged(trial);
        if (!trial.mends) {
            for (std::size_t k = 0; k < trial.deals.size() && !whole; ++k)
                whole = reaches(trial, k);
        } else {
            // A trial mended deal by deal: forgotten only where its own lines change or it
            // would work out again more than a quarter of its deals.
            for (std::size_t k = 0; k < trial.deals.size() && !whole; ++k)
                if (!trial.isStale[k] && reaches(trial, k)) {
                    trial.isStale[k] = 1;
                    trial.stale.push_back(std::uint32_t(k));
                    whole = 4 * trial.stale.size() > trial.deals.size();
                }
        }
        it = whole ? trials.erase(it) : std::next(it);
    }
    seen = lines;
    names = std::move(now);
}

std::uint16_t Memo::Name(const ChartLine &line)
{
    TrialKey key;
    Add(key, line);
    const auto [it, added] = ids.try_emplace(std::move(key), named.size());
    if (added) {
        if (named.size() > 0xFFFF)
            throw std::logic_error("more chart lines tried than the memo can name");
        named.push_back(line);
    }
    return std::uint16_t(it->second);
}

} // namespace odds::strategy
