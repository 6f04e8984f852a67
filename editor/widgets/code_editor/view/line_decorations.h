#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "editor/widgets/code_editor/indent_guide_rails.h"
#include "editor/widgets/code_editor/search_match.h"
#include "editor/widgets/code_editor/view/diagnostic_line_index.h"

namespace tovik::editor {

class EditorDocument;
class SyntaxHighlighter;

// One indent guide as a row draws it.
struct IndentGuideRail {
  int depth = 0;
  std::uint32_t color = 0;
  bool active = false;
  bool operator==(const IndentGuideRail&) const = default;
};

inline constexpr std::uint32_t kPlainEditorTextColor = 0xFFBAB5D6;

// A point range becomes the line from its first non-blank character to its end, so an issue
// reported at a point is still visible; real ranges and lines past the end stay as they are.
analysis::SourceRange lineWideRange(const analysis::SourceRange& range, int line, const EditorDocument& document);

// The columns of the bracket at (or just before) the caret and of its match, on `line`.
std::vector<int> matchedBracketsForLine(int line, const EditorDocument& document);

// The innermost rail of the caret's line; none when it has none.
std::optional<IndentRail> activeIndentGuide(const std::vector<std::vector<IndentRail>>& rails, int caretLine);
std::optional<IndentRail> activeIndentGuide(const IndentGuideRailIndex& rails, int caretLine);

// The hub's issues of a file of other origins than the analyzer with their first lines, ordered
// by line and then as the hub has them: one list, not a list per line. A large document's own
// findings are in the hub too, and are not copied here.
struct OtherIssueLines {
  std::vector<std::pair<int, analysis::TovikIssue>> issues;
};
std::shared_ptr<const OtherIssueLines> otherIssueLines(std::vector<analysis::TovikIssue> hubIssues);

// What the rows of one build share: the document's nesting (rails are made per shown row), its
// findings by line, the active guide, the rail colours and the hub's issues of the file, each
// computed once per build.
class LineDecorations {
 public:
  // `rails` is the document's nesting and `diagnosticLines` its analysis's findings by line, when
  // the caller keeps them across builds; read here without (or when the analysis is another).
  LineDecorations(const EditorDocument& document, SyntaxHighlighter* highlighter,
                  std::vector<analysis::TovikIssue> hubIssues, std::vector<SearchMatch> searchMatches,
                  std::shared_ptr<const IndentGuideRailIndex> rails = nullptr,
                  std::shared_ptr<const DiagnosticLineIndex> diagnosticLines = nullptr);
  // The same with the hub's issues by line as the caller keeps them across builds.
  LineDecorations(const EditorDocument& document, SyntaxHighlighter* highlighter,
                  std::shared_ptr<const OtherIssueLines> otherIssues, std::vector<SearchMatch> searchMatches,
                  std::shared_ptr<const IndentGuideRailIndex> rails = nullptr,
                  std::shared_ptr<const DiagnosticLineIndex> diagnosticLines = nullptr);

  // Analyzer findings touching the line, then the hub's issues starting on it (not the analyzer's
  // own, which the first list already holds).
  std::vector<analysis::Diagnostic> diagnosticsForLine(int line) const;
  std::vector<SearchMatch> searchMatchesForLine(int line) const;
  std::vector<IndentGuideRail> railsForLine(int line);
  // The colour of the first word of the owner line, computed once per owner.
  std::uint32_t railOwnerColor(int ownerLine);
  const std::optional<IndentRail>& activeGuide() const { return activeGuide_; }

 private:
  const EditorDocument& document_;
  SyntaxHighlighter* highlighter_;
  std::shared_ptr<const OtherIssueLines> otherIssues_;
  std::vector<SearchMatch> searchMatches_;
  std::shared_ptr<const IndentGuideRailIndex> rails_;
  std::shared_ptr<const DiagnosticLineIndex> diagnosticLines_;
  std::optional<IndentRail> activeGuide_;
  std::map<int, std::uint32_t> colorCache_;
};

}  // namespace tovik::editor
