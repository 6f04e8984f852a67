#pragma once

#include <string>
#include <string_view>

#include "analysis/diagnostics/finding_text.h"

namespace tovik::analysis {

// A finding's wire code ("unknown_param"). A catalogued code, and the analyzer's own uncatalogued
// ones, point into one constant table, so the findings of a large document cost nothing for their
// codes; any other code holds its text as a finding's text does.
class FindingCode : public FindingText {
 public:
  FindingCode() = default;
  FindingCode(std::string_view wire);
  FindingCode(const std::string& wire) : FindingCode(std::string_view(wire)) {}
  FindingCode(const char* wire) : FindingCode(std::string_view(wire)) {}
};

}  // namespace tovik::analysis
