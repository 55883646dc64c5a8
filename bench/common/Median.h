#pragma once

#include <algorithm>
#include <vector>

// The middle value of a bench's runs (the upper one of an even count).
template <typename Values> double median(Values values) {
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}
