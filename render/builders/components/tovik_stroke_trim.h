#pragma once

// The outline of a shape cut to a fraction of its length, kept between paints so that a stroke
// animated through "draw" is measured again only when the geometry changes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/vector_path.h"

namespace tovik::render {

// A kind word and the numbers of the geometry it names.
struct TovikStrokeTrimKey {
  std::string kind;
  std::vector<double> geometry;
  bool operator==(const TovikStrokeTrimKey&) const = default;
};

class TovikStrokeTrim {
 public:
  using BuildOutline = std::function<quillon::Path()>;

  // The outline from its start up to `fraction` of its whole length, contour after contour;
  // none for a fraction outside (0, 1) or an outline of no length.
  std::optional<quillon::Path> path(const TovikStrokeTrimKey& key, const BuildOutline& build, double fraction);

  double totalLength() const { return total_; }
  // How often the outline was measured, for the tests of the cache.
  int measureCount() const { return measureCount_; }

 private:
  std::optional<TovikStrokeTrimKey> key_;
  std::optional<quillon::Path> outline_;
  std::optional<std::vector<quillon::PathMetric>> metrics_;
  double total_ = 0;
  int measureCount_ = 0;
};

}  // namespace tovik::render
