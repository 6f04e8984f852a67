#pragma once

#include <string>
#include <vector>

#include "analysis/source/source_range.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

// One replacement of a span of document text.
struct TextEdit {
  SourceRange range;
  std::string newText;

  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// A quick-fix suggestion. Applying it is the autofix engine's job, so no action built here
// carries an edit.
struct CodeAction {
  std::string title;
  std::vector<TextEdit> edits;

  friend bool operator==(const CodeAction&, const CodeAction&) = default;

  // {"title": ..., "edits": [...]}
  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
