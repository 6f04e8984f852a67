#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// The `id:` a slot element takes under a `Scaffold` ("AppBar" → "appBar"), none for other names.
std::optional<std::string_view> scaffoldSlotFor(std::string_view elementName);

// A slot element under a `Scaffold` without its `id:`, which then becomes the body.
class ScaffoldSlotsValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
