#pragma once

#include <cstddef>
#include <vector>

namespace ovalith::bench {

// Durations of many like steps, summarised by the percentiles a person feels: the usual step,
// the slow ones and the worst.
class StepStatistics {
public:
    void add(double milliseconds) { m_samples.push_back(milliseconds); }
    std::size_t count() const { return m_samples.size(); }

    // The nearest-rank percentile (0 < percent <= 100); 0 without samples.
    double percentile(double percent) const;
    double maximum() const;
    double total() const;

private:
    std::vector<double> m_samples;
};

} // namespace ovalith::bench
