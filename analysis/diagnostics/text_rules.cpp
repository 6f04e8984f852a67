#include "analysis/diagnostics/text_rules.h"

#include <iterator>
#include <system_error>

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

namespace {

using TextRule = void (*)(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& list);

template <class Validator>
void runTextRule(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& list) {
  Validator().validate(text, map, list);
}

constexpr std::array<TextRule, TextRulesBeside::kRules> kTextRules{
    runTextRule<ExpressionCallValidator>, runTextRule<ExpressionVariableValidator>,
    runTextRule<RedundantBracesValidator>, runTextRule<ImportChildValidator>,
    runTextRule<DuplicateObjectValidator>, runTextRule<ChildSlotValidator>,
    runTextRule<NullAsStringValidator>,   runTextRule<FlatInterpolationValidator>};

}  // namespace

void runTextRules(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& list) {
  for (const TextRule rule : kTextRules) rule(text, map, list);
}

TextRulesBeside::TextRulesBeside(std::string_view text) : text_(text) {
  if (text.size() < kThreadBytes) return;
  try {
    thread_ = std::thread([this] {
      // A map of its own: the caller's is made by the parse running meanwhile.
      try {
        runUntaken(SourceMap::fromString(text_));
      } catch (...) {
        // Without its map the thread takes no rule: the caller runs them all.
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the caller runs the rules.
  }
}

TextRulesBeside::~TextRulesBeside() {
  // A caller that failed before finish: the thread stops after the rule it has.
  next_ = kRules;
  if (thread_.joinable()) thread_.join();
}

// Each rule is taken once, by whichever side asks first, and writes its own list.
void TextRulesBeside::runUntaken(const SourceMap& map) {
  for (std::size_t rule = next_++; rule < kRules; rule = next_++) {
    try {
      kTextRules[rule](text_, map, found_[rule]);
    } catch (...) {
      failures_[rule] = std::current_exception();
    }
  }
}

std::vector<Diagnostic> TextRulesBeside::finish(const SourceMap& map) {
  runUntaken(map);
  if (thread_.joinable()) thread_.join();
  std::vector<Diagnostic> all;
  for (std::size_t rule = 0; rule < kRules; ++rule) {
    if (failures_[rule]) std::rethrow_exception(failures_[rule]);
    all.insert(all.end(), std::make_move_iterator(found_[rule].begin()), std::make_move_iterator(found_[rule].end()));
  }
  return all;
}

}  // namespace tovik::analysis
