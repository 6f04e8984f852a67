#pragma once

// Names the CSS custom properties that carry browser-changed page variables: "--v-" + key for a
// number, "--b-" + key (1 or 0) for a truth value, and remembers which variable each carries.

#include <optional>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "web/compile/script_fragments.h"

namespace tovik::web {

class OriginModel;

class StyleVarNaming {
 public:
  explicit StyleVarNaming(const OriginModel& origins) : origins_(origins) {}

  // "var(--v-key, n)" when the variable's initial value is a number n, else none.
  std::optional<std::string> raw(const VariablePtr& variable);
  // "var(--b-key, 1)" or "var(--b-key, 0)" by the truth of the initial value.
  std::string boolean(const VariablePtr& variable);

  const OriginModel& origins() const { return origins_; }
  const language::TovikOrderedMap<std::string, VariablePtr>& offered() const { return offered_; }

 private:
  std::string offer(const std::string& name, const VariablePtr& variable, const std::string& fallback);

  const OriginModel& origins_;
  language::TovikOrderedMap<std::string, VariablePtr> offered_;
};

// A number's text form without a trailing ".0".
std::string cssNumber(double value);

}  // namespace tovik::web
