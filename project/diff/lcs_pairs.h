#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tovik::project {

using IndexPair = std::pair<std::size_t, std::size_t>;

namespace detail {

// Myers' greedy forward pass with a saved trace and a backtrack. Each step saves only the
// diagonals it can have touched (−d … d), so the trace is (D+1)² integers. Gives up (returns
// false) once the trace would exceed `traceBudget` integers.
template <typename Eq>
bool greedyPairs(std::size_t n, std::size_t m, const Eq& eq, std::size_t traceBudget,
                 std::vector<IndexPair>& out) {
  const std::ptrdiff_t max = static_cast<std::ptrdiff_t>(n + m);
  std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * max + 2), 0);
  auto at = [&](std::ptrdiff_t k) -> std::ptrdiff_t& { return v[static_cast<std::size_t>(max + k)]; };
  std::vector<std::ptrdiff_t> trace;  // step d stores V[−d−1 … d+1] (2d + 3 values)
  std::vector<std::size_t> stepStart;
  const auto N = static_cast<std::ptrdiff_t>(n), M = static_cast<std::ptrdiff_t>(m);
  std::ptrdiff_t finalD = -1;
  for (std::ptrdiff_t d = 0; d <= max; ++d) {
    const std::size_t need = static_cast<std::size_t>(2 * d + 3);
    if (trace.size() + need > traceBudget) return false;
    stepStart.push_back(trace.size());
    for (std::ptrdiff_t k = -d - 1; k <= d + 1; ++k) {
      trace.push_back((k >= -max && k <= max) ? at(k) : 0);
    }
    bool done = false;
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x;
      if (k == -d || (k != d && at(k - 1) < at(k + 1))) {
        x = at(k + 1);
      } else {
        x = at(k - 1) + 1;
      }
      std::ptrdiff_t y = x - k;
      while (x < N && y < M && eq(static_cast<std::size_t>(x), static_cast<std::size_t>(y))) {
        ++x;
        ++y;
      }
      at(k) = x;
      if (x >= N && y >= M) {
        done = true;
        break;
      }
    }
    if (done) {
      finalD = d;
      break;
    }
  }
  std::vector<IndexPair> reversed;
  std::ptrdiff_t x = N, y = M;
  for (std::ptrdiff_t d = finalD; d >= 0; --d) {
    const std::size_t base = stepStart[static_cast<std::size_t>(d)];
    auto saved = [&](std::ptrdiff_t k) { return trace[base + static_cast<std::size_t>(k + d + 1)]; };
    const std::ptrdiff_t k = x - y;
    std::ptrdiff_t prevK;
    if (k == -d || (k != d && saved(k - 1) < saved(k + 1))) {
      prevK = k + 1;
    } else {
      prevK = k - 1;
    }
    const std::ptrdiff_t prevX = saved(prevK);
    const std::ptrdiff_t prevY = prevX - prevK;
    while (x > prevX && y > prevY) {
      --x;
      --y;
      reversed.emplace_back(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
    }
    if (d > 0) {
      x = prevX;
      y = prevY;
    }
  }
  out.assign(reversed.rbegin(), reversed.rend());
  return true;
}

// Linear-space divide and conquer (Myers' middle snake): a shortest edit script in
// O((N+M)·D) time and O(N+M) memory, for the differences too large for the trace.
template <typename Eq>
class MiddleSnakeDiff {
 public:
  MiddleSnakeDiff(const Eq& eq, std::size_t n, std::size_t m)
      : eq_(eq), forward_(2 * (n + m) + 4), backward_(2 * (n + m) + 4) {}

  void run(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi, std::vector<IndexPair>& out) {
    while (aLo < aHi && bLo < bHi && eq_(aLo, bLo)) out.emplace_back(aLo++, bLo++);
    std::size_t suffix = 0;
    while (aHi - suffix > aLo && bHi - suffix > bLo && eq_(aHi - suffix - 1, bHi - suffix - 1)) ++suffix;
    aHi -= suffix;
    bHi -= suffix;
    if (aLo < aHi && bLo < bHi) {
      std::size_t x, y, u, w;
      middleSnake(aLo, aHi, bLo, bHi, x, y, u, w);
      run(aLo, x, bLo, y, out);
      for (; x < u; ++x, ++y) out.emplace_back(x, y);
      run(u, aHi, w, bHi, out);
    }
    for (std::size_t i = 0; i < suffix; ++i) out.emplace_back(aHi + i, bHi + i);
  }

 private:
  // Finds a snake (x, y) → (u, w) that lies on a shortest edit path of the given box.
  void middleSnake(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi, std::size_t& sx,
                   std::size_t& sy, std::size_t& ex, std::size_t& ey) {
    const auto N = static_cast<std::ptrdiff_t>(aHi - aLo), M = static_cast<std::ptrdiff_t>(bHi - bLo);
    const std::ptrdiff_t delta = N - M;
    const bool odd = (delta & 1) != 0;
    const std::ptrdiff_t off = N + M + 1;
    auto vf = [&](std::ptrdiff_t k) -> std::ptrdiff_t& {
      return forward_[static_cast<std::size_t>(k + off)];
    };
    auto vb = [&](std::ptrdiff_t k) -> std::ptrdiff_t& {
      return backward_[static_cast<std::size_t>(k + off)];
    };
    vf(1) = 0;
    vb(1) = 0;
    auto eqF = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return eq_(aLo + static_cast<std::size_t>(x), bLo + static_cast<std::size_t>(y));
    };
    // The backward pass runs forward over the reversed box.
    auto eqB = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return eq_(aHi - 1 - static_cast<std::size_t>(x), bHi - 1 - static_cast<std::size_t>(y));
    };
    const std::ptrdiff_t dMax = (N + M + 1) / 2;
    for (std::ptrdiff_t d = 0; d <= dMax; ++d) {
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        std::ptrdiff_t x = (k == -d || (k != d && vf(k - 1) < vf(k + 1))) ? vf(k + 1) : vf(k - 1) + 1;
        std::ptrdiff_t y = x - k;
        const std::ptrdiff_t x0 = x, y0 = y;
        while (x < N && y < M && eqF(x, y)) ++x, ++y;
        vf(k) = x;
        const std::ptrdiff_t kr = delta - k;
        if (odd && kr >= -(d - 1) && kr <= d - 1 && x + vb(kr) >= N) {
          sx = aLo + static_cast<std::size_t>(x0);
          sy = bLo + static_cast<std::size_t>(y0);
          ex = aLo + static_cast<std::size_t>(x);
          ey = bLo + static_cast<std::size_t>(y);
          return;
        }
      }
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        std::ptrdiff_t x = (k == -d || (k != d && vb(k - 1) < vb(k + 1))) ? vb(k + 1) : vb(k - 1) + 1;
        std::ptrdiff_t y = x - k;
        const std::ptrdiff_t x0 = x, y0 = y;
        while (x < N && y < M && eqB(x, y)) ++x, ++y;
        vb(k) = x;
        const std::ptrdiff_t kf = delta - k;
        if (!odd && kf >= -d && kf <= d && x + vf(kf) >= N) {
          sx = aHi - static_cast<std::size_t>(x);
          sy = bHi - static_cast<std::size_t>(y);
          ex = aHi - static_cast<std::size_t>(x0);
          ey = bHi - static_cast<std::size_t>(y0);
          return;
        }
      }
    }
    // Unreachable for a non-empty box; fall back to no common snake at the start.
    sx = ex = aLo;
    sy = ey = bLo;
  }

  const Eq& eq_;
  std::vector<std::ptrdiff_t> forward_;
  std::vector<std::ptrdiff_t> backward_;
};

}  // namespace detail

// Matched index pairs (both strictly increasing) of a shortest edit script between lists of
// lengths n and m, where eq(i, j) tells whether element i of the first equals element j of the
// second. Ties prefer a deletion to an insertion. Memory stays linear in n + m: differences
// whose saved trace would outgrow that are solved in linear space instead (same edit count).
template <typename Eq>
std::vector<IndexPair> lcsPairsByIndex(std::size_t n, std::size_t m, const Eq& eq) {
  std::vector<IndexPair> out;
  if (n == 0 || m == 0) return out;
  const std::size_t traceBudget = 64 * (n + m) + 4096;
  if (detail::greedyPairs(n, m, eq, traceBudget, out)) return out;
  out.clear();
  detail::MiddleSnakeDiff<Eq> snake(eq, n, m);
  snake.run(0, n, 0, m, out);
  return out;
}

template <typename T, typename Eq>
std::vector<IndexPair> lcsPairs(const std::vector<T>& first, const std::vector<T>& second, const Eq& eq) {
  return lcsPairsByIndex(first.size(), second.size(),
                         [&](std::size_t i, std::size_t j) { return eq(first[i], second[j]); });
}

}  // namespace tovik::project
