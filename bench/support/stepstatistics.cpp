/*
 * Summarises the recorded step times on demand, leaving the samples in the order they were added.
 */
#include "bench/support/stepstatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ovalith::bench {

double StepStatistics::percentile(double percent) const {
    if (m_samples.empty())
        return 0.0;
    std::vector<double> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, 50 percent gives rank 5 and 99 percent gives rank 10, the largest. Ranks
    // count from 1, hence the subtraction below.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double StepStatistics::maximum() const {
    return m_samples.empty() ? 0.0 : *std::max_element(m_samples.begin(), m_samples.end());
}

double StepStatistics::total() const { return std::accumulate(m_samples.begin(), m_samples.end(), 0.0); }

} // namespace ovalith::bench
