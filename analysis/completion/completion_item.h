#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json/json_fwd.h"

namespace tovik::analysis {

enum class CompletionKind { elementName, paramName, paramValue, macroName, variableName, functionName, importPath };
[[nodiscard]] std::string_view completionKindName(CompletionKind kind);

// One proposal of the completion list.
struct CompletionItem {
  std::string label;
  CompletionKind kind = CompletionKind::elementName;
  std::optional<std::string> detail;
  std::optional<std::string> documentation;
  std::optional<std::string> insertText;
  // Belongs on a child line: the editor breaks the line and indents two more spaces first.
  bool nested = false;

  friend bool operator==(const CompletionItem&, const CompletionItem&) = default;

  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
