/*
 * Cuts an outline to a leading fraction of its length, rebuilding it when the key changes and
 * reusing its metrics otherwise.
 */
#include "render/builders/components/tovik_stroke_trim.h"

#include <algorithm>

namespace tovik::render {

std::optional<quillon::Path> TovikStrokeTrim::path(const TovikStrokeTrimKey& key, const BuildOutline& build,
                                                   double fraction) {
  // Written as a negated range so that NaN is turned away too.
  if (!(fraction > 0 && fraction < 1)) return std::nullopt;
  if (!outline_ || key_ != key) {
    key_ = key;
    outline_ = build();
    metrics_.reset();
    total_ = 0;
  }
  if (!metrics_) {
    metrics_ = quillon::computeMetrics(*outline_);
    ++measureCount_;
    total_ = 0;
    for (const quillon::PathMetric& metric : *metrics_) total_ += metric.length();
  }
  if (total_ <= 0) return std::nullopt;
  // Contours of 30 and 10 at fraction 0.875 give a target of 35: the first whole, then 5 of the
  // second.
  const double target = total_ * fraction;
  quillon::Path trimmed;
  double s = 0;
  for (const quillon::PathMetric& metric : *metrics_) {
    if (s >= target) break;
    const double piece = std::min(metric.length(), target - s);
    if (piece > 0) trimmed.addPath(metric.extractPath(0, piece, true), {});
    s += piece;
  }
  return trimmed;
}

}  // namespace tovik::render
