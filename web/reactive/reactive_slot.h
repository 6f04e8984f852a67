#pragma once

// The places in an element's parameters that hold a reactive expression or a variable, and the
// sample values the parameter can take in the browser, found by perturbing the variables the
// expression reads and evaluating it at build time.

#include <memory>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"

namespace tovik::language {
class TovikElement;
class TovikExpressionContext;
}  // namespace tovik::language

namespace tovik::web {

struct ReactiveSlot {
  language::TovikElement* element = nullptr;
  // A named slot has a key; a positional one an index.
  std::string key;
  int index = -1;
  std::shared_ptr<language::TovikExpressionContext> expression;
  VariablePtr variable;

  VariableSet reads() const;
  language::TovikValue read() const;
  void write(const language::TovikValue& value) const;
  std::vector<language::TovikValue> literalValues() const;
  std::vector<language::TovikValue> perturbedValues() const;
  // The values the expression takes at a very narrow and a very wide layout, when it reads
  // only the variables that carry a layout width.
  std::vector<language::TovikValue> valuesAcrossWidths(const VariableSet& widthVariables, double widestBand) const;
};

// The element's slots, then those of the object elements among its parameters, in order.
void collectReactiveSlots(language::TovikElement& element, std::vector<ReactiveSlot>& out);

// The generic samples for a value's kind.
std::vector<language::TovikValue> samplesFor(const language::TovikValue& value);

}  // namespace tovik::web
