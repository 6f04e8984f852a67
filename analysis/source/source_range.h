#pragma once

#include <string>

#include "analysis/source/source_location.h"

namespace tovik::analysis {

// A span of a document; `end` lies just after the last character. Equal start and end mark a point.
struct SourceRange {
  SourceLocation start;
  SourceLocation end;

  friend bool operator==(const SourceRange&, const SourceRange&) = default;

  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
