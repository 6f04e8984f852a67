#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/actions/code_action.h"
#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class BuilderRegistry;

// The texts between straight single quotes in a message, left to right.
[[nodiscard]] std::vector<std::string> quotedItems(std::string_view message);

// Did-you-mean suggestions for unknown elements, unknown parameters and invalid values, read
// back from the finding's English message.
class CodeActionProvider {
 public:
  explicit CodeActionProvider(const BuilderRegistry& registry) : registry_(registry) {}

  [[nodiscard]] std::vector<CodeAction> getActions(const Diagnostic& diagnostic) const;

 private:
  const BuilderRegistry& registry_;
};

}  // namespace tovik::analysis
