#pragma once

// Expressions over the width variables of a width-aware box as CSS container queries, or as
// calc() lengths over the container's inline size ("100cqi").

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"

namespace tovik::language {
class TovikExpressionContext;
}

namespace tovik::web {

// A branch's value: a number, a length text, or another constant, which no length takes.
using ContainerValue = language::TovikValue;

struct ContainerBranchCase {
  std::string query;
  std::string negated;
  double probe = 0;
  double negatedProbe = 0;
  ContainerValue value;
  bool operator==(const ContainerBranchCase&) const = default;
};

struct ContainerCondition {
  std::string query;
  std::string negated;
  double probe = 0;
  double negatedProbe = 0;
  bool operator==(const ContainerCondition&) const = default;
};

// A fallback value and the branches, later ones taking precedence.
struct ContainerBranch {
  language::TovikValue fallback;
  std::vector<ContainerBranchCase> branches;
};

struct ContainerLength {
  std::string css;
  bool operator==(const ContainerLength&) const = default;
};

using ContainerExpr = std::variant<ContainerCondition, ContainerBranch, ContainerLength>;

std::optional<ContainerExpr> translateContainerExpr(const language::TovikExpressionContext& expression,
                                                    const VariableSet& widthVariables);

// The warning's words for a parameter that reads the width in a form CSS cannot follow.
std::string frozenWidthReadMessage(const std::string& parameter);

// The container pixel text: two decimals, a trailing ".00" dropped, then "px".
std::string containerPx(double value);

}  // namespace tovik::web
