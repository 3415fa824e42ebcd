// The benchmarks' summary of a set of runs: the median (the mean of the two middle runs when
// their count is even) and a percentile by nearest rank (the run at rank ceil(p·n), so the 95th
// of twenty runs is the 19th, not the worst).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

inline double percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  if (p == 0.5 && n % 2 == 0) return (v[n / 2 - 1] + v[n / 2]) / 2;
  const auto rango = size_t(std::ceil(p * double(n) - 1e-9));
  return v[std::clamp<size_t>(rango, 1, n) - 1];
}

inline double mediana(std::vector<double> v) { return percentil(std::move(v), 0.5); }

}  // namespace bench
