#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

struct TovikGeoPosition {
  double latitude = 0;
  double longitude = 0;
  std::optional<double> accuracy;
  bool operator==(const TovikGeoPosition&) const = default;
};

// Either a position or the reason there is none.
struct TovikGeoPositionResult {
  std::optional<TovikGeoPosition> position;
  std::optional<std::string> error;
  bool operator==(const TovikGeoPositionResult&) const = default;
};

class TovikGeolocationInterface {
 public:
  virtual ~TovikGeolocationInterface() = default;
  virtual base::Future<TovikGeoPositionResult> requestPosition() = 0;
};

}  // namespace tovik::render
