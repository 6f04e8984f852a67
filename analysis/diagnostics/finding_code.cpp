/*
 * Turns a wire code into a finding's text, pointing into a constant table when the code is listed
 * there and storing a text of its own when it is not.
 */
#include "analysis/diagnostics/finding_code.h"

#include <array>
#include <unordered_map>

#include "analysis/diagnostics/diagnostic_code.h"

namespace tovik::analysis {
namespace {

// The analyzer's findings whose codes the catalogue does not list.
constexpr std::array<std::string_view, 2> kUncataloguedCodes{"element_not_built", "web_no_op"};

const std::unordered_map<std::string_view, std::string>& lastingCodes() {
  static const std::unordered_map<std::string_view, std::string> codes = [] {
    std::unordered_map<std::string_view, std::string> table;
    for (int i = 0; i < kDiagnosticCodeCount; ++i) {
      const std::string_view wire = wireCode(static_cast<DiagnosticCode>(i));
      table.emplace(wire, std::string(wire));
    }
    // A code already entered by the loop above keeps its entry, since emplace does not replace.
    for (const std::string_view wire : kUncataloguedCodes) table.emplace(wire, std::string(wire));
    return table;
  }();
  return codes;
}

FindingText codeText(std::string_view wire) {
  const auto& codes = lastingCodes();
  // The table's own string is passed on, not `wire`, because a lasting text keeps an address.
  if (const auto found = codes.find(wire); found != codes.end()) return FindingText::lasting(found->second);
  return FindingText(wire);
}

}  // namespace

FindingCode::FindingCode(std::string_view wire) : FindingText(codeText(wire)) {}

}  // namespace tovik::analysis
