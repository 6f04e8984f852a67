#include "analysis/diagnostics/diagnostic_catalog.h"

#include <map>
#include <unordered_map>

namespace tovik::analysis {

const DiagnosticSpec* diagnosticByCode(DiagnosticCode code) {
  static const std::map<DiagnosticCode, const DiagnosticSpec*> byCode = [] {
    std::map<DiagnosticCode, const DiagnosticSpec*> map;
    for (const DiagnosticSpec& spec : diagnosticCatalog()) map.emplace(spec.code, &spec);
    return map;
  }();
  const auto found = byCode.find(code);
  return found == byCode.end() ? nullptr : found->second;
}

const DiagnosticSpec* diagnosticByWire(std::string_view wire) {
  static const std::unordered_map<std::string_view, const DiagnosticSpec*> byWire = [] {
    std::unordered_map<std::string_view, const DiagnosticSpec*> map;
    for (const DiagnosticSpec& spec : diagnosticCatalog()) map.emplace(wireCode(spec.code), &spec);
    return map;
  }();
  const auto found = byWire.find(wire);
  return found == byWire.end() ? nullptr : found->second;
}

}  // namespace tovik::analysis
