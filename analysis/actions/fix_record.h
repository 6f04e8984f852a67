#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::analysis {

// When more than one candidate qualified for a fix: the one used and the others, best first.
struct AmbiguityInfo {
  std::string chosen;
  std::vector<std::string> alternatives;

  friend bool operator==(const AmbiguityInfo&, const AmbiguityInfo&) = default;
  [[nodiscard]] base::Json toJson() const;
};

// One applied fix; `line` is one-based.
struct FixRecord {
  std::int64_t line = 0;
  std::string code;
  std::string description;
  std::optional<std::string> from;
  std::string to;
  std::optional<AmbiguityInfo> ambiguous;

  friend bool operator==(const FixRecord&, const FixRecord&) = default;
  [[nodiscard]] base::Json toJson() const;
};

// One finding left alone, with why and what to do instead; `line` is one-based.
struct UnresolvedRecord {
  std::int64_t line = 0;
  std::string code;
  std::string message;
  std::string reason;

  friend bool operator==(const UnresolvedRecord&, const UnresolvedRecord&) = default;
  [[nodiscard]] base::Json toJson() const;
};

struct AutofixResult {
  std::string text;
  std::vector<FixRecord> fixes;
  std::vector<UnresolvedRecord> unresolved;
};

}  // namespace tovik::analysis
