#include "analysis/diagnostics/text_rules.h"

#include <system_error>
#include <utility>

#include "analysis/source/source_map.h"
#include "analysis/validators/duplicates/duplicate_object_validator.h"
#include "analysis/validators/expressions/expression_call_validator.h"
#include "analysis/validators/expressions/expression_variable_validator.h"
#include "analysis/validators/interpolation/flat_interpolation_validator.h"
#include "analysis/validators/interpolation/null_as_string_validator.h"
#include "analysis/validators/interpolation/redundant_braces_validator.h"
#include "analysis/validators/slots/child_slot_validator.h"
#include "analysis/validators/slots/import_child_validator.h"

namespace tovik::analysis {

void runTextRules(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& list) {
  ExpressionCallValidator().validate(text, map, list);
  ExpressionVariableValidator().validate(text, map, list);
  RedundantBracesValidator().validate(text, map, list);
  ImportChildValidator().validate(text, map, list);
  DuplicateObjectValidator().validate(text, map, list);
  ChildSlotValidator().validate(text, map, list);
  NullAsStringValidator().validate(text, map, list);
  FlatInterpolationValidator().validate(text, map, list);
}

TextRulesBeside::TextRulesBeside(std::string_view text) {
  if (text.size() < kThreadBytes) return;
  try {
    thread_ = std::thread([this, text] {
      try {
        // A map of its own: the caller's is made by the parse running meanwhile.
        const SourceMap map = SourceMap::fromString(text);
        runTextRules(text, map, found_);
      } catch (...) {
        failure_ = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the caller runs the rules.
  }
}

TextRulesBeside::~TextRulesBeside() {
  if (thread_.joinable()) thread_.join();
}

std::vector<Diagnostic> TextRulesBeside::take() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::move(found_);
}

}  // namespace tovik::analysis
