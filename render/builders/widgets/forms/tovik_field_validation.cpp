/*
 * Checks a field's text against its rules in order and returns the first error, or nothing when
 * all pass.
 */
#include "render/builders/widgets/forms/tovik_field_validation.h"

#include <algorithm>

#include "base/text/whitespace.h"

namespace tovik::render {

std::optional<std::string> tovikValidateField(const TovikFieldValidators& validators,
                                              const std::optional<std::string>& text,
                                              const std::function<project::FormFieldValues()>& formValues) {
  // An unrecognised name is reported before any rule runs, even for valid text, and only the first
  // such name is mentioned.
  if (!validators.unrecognisedNames.empty()) {
    std::string available;
    for (const std::string& name : project::validatorNames()) {
      if (!available.empty()) available += ", ";
      available += name;
    }
    return "No such validator: \"" + validators.unrecognisedNames.front() + "\". Available: " + available + ".";
  }
  // The form's values are gathered only when a "match" rule is present; otherwise the checks
  // receive an empty set.
  const bool needsValues = std::any_of(validators.rules.begin(), validators.rules.end(), [](const TovikFieldRule& rule) {
    return rule.validator && rule.validator->name == "match";
  });
  const project::FormFieldValues values = needsValues && formValues ? formValues() : project::FormFieldValues{};
  const bool blank = !text || base::trim(*text).empty();
  for (const TovikFieldRule& rule : validators.rules) {
    if (!rule.validator || !rule.validator->check) continue;
    // Blank means absent or only whitespace, so "  " skips such a rule, while a rule without
    // skipsBlank still sees the text.
    if (blank && rule.validator->skipsBlank) continue;
    if (auto error = rule.validator->check(text, rule.args, values)) return error;
  }
  return std::nullopt;
}

}  // namespace tovik::render
