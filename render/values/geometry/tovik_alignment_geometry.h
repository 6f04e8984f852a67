#pragma once

#include <variant>

#include "quillon/foundation/alignment.h"

namespace tovik::render {

// An absolute alignment, or one whose horizontal part follows the reading direction.
struct TovikAlignmentGeometry {
  std::variant<quillon::Alignment, quillon::AlignmentDirectional> value = quillon::Alignment::center();

  bool isDirectional() const { return value.index() == 1; }
  quillon::Alignment resolve(quillon::TextDirection direction) const {
    if (auto* a = std::get_if<quillon::Alignment>(&value)) return *a;
    return std::get<quillon::AlignmentDirectional>(value).resolve(direction);
  }
  bool operator==(const TovikAlignmentGeometry&) const = default;
};

}  // namespace tovik::render
