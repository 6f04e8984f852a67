#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

enum class TovikGeoStatus { granted, denied, deniedForever, unavailable };

// "TovikGeoStatus." followed by the status's name.
std::string toString(TovikGeoStatus status);

// Degrees.
struct TovikGeoPosition {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const TovikGeoPosition&) const = default;
};

// The position is present only with `granted`.
struct TovikGeoResult {
  TovikGeoStatus status = TovikGeoStatus::unavailable;
  std::optional<TovikGeoPosition> position;
  bool operator==(const TovikGeoResult&) const = default;
};

// Never fails its caller: every problem ends in one of the statuses.
class TovikGeolocationInterface {
 public:
  virtual ~TovikGeolocationInterface() = default;
  virtual base::Future<TovikGeoResult> requestPosition() = 0;
};

}  // namespace tovik::render
