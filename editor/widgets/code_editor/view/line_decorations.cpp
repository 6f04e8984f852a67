/*
 * Works out what an editor row shows besides its text: diagnostics, search matches, indent rails
 * and matched brackets. The LineDecorations constructor takes over indexes the caller kept, or
 * builds them, and the per-line methods then look lines up in them. Cursor, nesting and analysis
 * are read at construction, and rail colours are cached without being cleared, so an instance fits
 * one state of the document and a change calls for a new one. It holds the document by reference
 * and must not outlive it.
 */
#include "editor/widgets/code_editor/view/line_decorations.h"

#include <algorithm>
#include <string>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

namespace tovik::editor {
namespace {

// The size test rejects the empty slice at a line's end, where unit[0] would be no character, and
// characters of several bytes.
bool lineDecorIsBracket(const std::string& unit) {
  return unit.size() == 1 && std::string("(){}[]").find(unit[0]) != std::string::npos;
}

}  // namespace

// Equal offsets mark a point. For "    foo" the length is 7 and the trimmed length 3, so the
// columns become 4 to 7. The offsets are left as they were, still equal, so users of the result
// must go by line and column.
analysis::SourceRange lineWideRange(const analysis::SourceRange& range, int line, const EditorDocument& document) {
  if (range.start.offset != range.end.offset || line >= document.lineCount()) return range;
  const std::string text = document.lineAt(line);
  const int length = lineLength(text);
  const int trimmed = length - leadingWhitespaceLength(text);
  analysis::SourceRange wide = range;
  wide.start.line = wide.end.line = line;
  wide.start.column = length - trimmed;
  wide.end.column = length;
  return wide;
}

// A bracket at the caret wins over one before it. With the caret at column 4 of "f(x)" nothing
// stands at 4, so 3 is taken, and its match adds 1: the result is {3, 1}, caret's side first and
// not sorted. Without a match the caret's own bracket is not marked either.
std::vector<int> matchedBracketsForLine(int line, const EditorDocument& document) {
  const DocPosition caret = document.cursor();
  const std::optional<DocPosition> match = document.findMatchingBracket(caret);
  std::vector<int> columns;
  if (!match) return columns;
  if (line == caret.line) {
    const std::string text = document.lineAt(line);
    if (lineDecorIsBracket(lineSlice(text, caret.column, caret.column + 1)))
      columns.push_back(caret.column);
    else if (caret.column > 0 && lineDecorIsBracket(lineSlice(text, caret.column - 1, caret.column)))
      columns.push_back(caret.column - 1);
  }
  if (line == match->line) columns.push_back(match->column);
  return columns;
}

namespace {

// The strict comparison keeps the first rail among equal depths; an empty list gives none.
std::optional<IndentRail> lineDecorDeepestRail(const std::vector<IndentRail>& rails) {
  std::optional<IndentRail> deepest;
  for (const IndentRail& rail : rails)
    if (!deepest || rail.depth > deepest->depth) deepest = rail;
  return deepest;
}

}  // namespace

std::optional<IndentRail> activeIndentGuide(const std::vector<std::vector<IndentRail>>& rails, int caretLine) {
  if (caretLine < 0 || caretLine >= int(rails.size())) return std::nullopt;
  return lineDecorDeepestRail(rails[std::size_t(caretLine)]);
}

std::optional<IndentRail> activeIndentGuide(const IndentGuideRailIndex& rails, int caretLine) {
  return lineDecorDeepestRail(rails.railsOf(caretLine));
}

// Takes the list by value so that the issues kept can be moved out of it rather than copied.
std::shared_ptr<const OtherIssueLines> otherIssueLines(std::vector<analysis::TovikIssue> hubIssues) {
  auto lines = std::make_shared<OtherIssueLines>();
  std::vector<std::pair<int, analysis::TovikIssue>>& issues = lines->issues;
  issues.reserve(hubIssues.size());
  for (analysis::TovikIssue& issue : hubIssues) {
    if (issue.origin == analysis::IssueOrigin::analyzer) continue;
    // The line number is read before emplace_back runs, and the issue is moved inside it, so the
    // move cannot spoil the number.
    issues.emplace_back(static_cast<int>(issue.range.start.line), std::move(issue));
  }
  // The binary search in diagnosticsForLine depends on this order.
  std::stable_sort(issues.begin(), issues.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return lines;
}

LineDecorations::LineDecorations(const EditorDocument& document, SyntaxHighlighter* highlighter,
                                 std::vector<analysis::TovikIssue> hubIssues,
                                 std::vector<SearchMatch> searchMatches,
                                 std::shared_ptr<const IndentGuideRailIndex> rails,
                                 std::shared_ptr<const DiagnosticLineIndex> diagnosticLines)
    : LineDecorations(document, highlighter, otherIssueLines(std::move(hubIssues)), std::move(searchMatches),
                      std::move(rails), std::move(diagnosticLines)) {}

// Null pointers are replaced here, so the methods dereference them without a check. A kept
// diagnostic index is used just when its result equals the document's current one; an older one
// could put findings on the wrong lines. activeGuide_ reads *rails_, so rails_ must stay declared
// before it in the class.
LineDecorations::LineDecorations(const EditorDocument& document, SyntaxHighlighter* highlighter,
                                 std::shared_ptr<const OtherIssueLines> otherIssues,
                                 std::vector<SearchMatch> searchMatches,
                                 std::shared_ptr<const IndentGuideRailIndex> rails,
                                 std::shared_ptr<const DiagnosticLineIndex> diagnosticLines)
    : document_(document),
      highlighter_(highlighter),
      otherIssues_(otherIssues ? std::move(otherIssues) : std::make_shared<const OtherIssueLines>()),
      searchMatches_(std::move(searchMatches)),
      rails_(rails ? std::move(rails) : std::make_shared<const IndentGuideRailIndex>(document.lines())),
      diagnosticLines_(diagnosticLines && diagnosticLines->result() == document.analysisResult()
                           ? std::move(diagnosticLines)
                           : std::make_shared<const DiagnosticLineIndex>(document.analysisResult())),
      activeGuide_(activeIndentGuide(*rails_, document.cursor().line)) {}

std::vector<analysis::Diagnostic> LineDecorations::diagnosticsForLine(int line) const {
  std::vector<analysis::Diagnostic> found;
  for (const analysis::Diagnostic* diagnostic : diagnosticLines_->onLine(line)) found.push_back(*diagnostic);
  // A document without a path gets the analyzer's findings alone.
  if (!document_.path()) return found;
  const auto& issues = otherIssues_->issues;
  const auto first = std::lower_bound(issues.begin(), issues.end(), line,
                                      [](const auto& entry, int at) { return entry.first < at; });
  for (auto entry = first; entry != issues.end() && entry->first == line; ++entry) {
    const analysis::TovikIssue& issue = entry->second;
    analysis::Diagnostic diagnostic;
    diagnostic.severity = issue.severity;
    diagnostic.range = lineWideRange(issue.range, line, document_);
    diagnostic.message = issue.message;
    diagnostic.code = std::string(analysis::wireCode(issue.code));
    diagnostic.messageRu = issue.messageRu;
    found.push_back(std::move(diagnostic));
  }
  return found;
}

// Goes through the whole list on each call and keeps the matches in their given order.
std::vector<SearchMatch> LineDecorations::searchMatchesForLine(int line) const {
  std::vector<SearchMatch> found;
  for (const SearchMatch& match : searchMatches_)
    if (match.line == line) found.push_back(match);
  return found;
}

// An owner outside the document, or a missing highlighter, gives the plain colour. One block's
// rail crosses many rows with the same owner, so the cache spares the highlighter a call per row.
std::uint32_t LineDecorations::railOwnerColor(int ownerLine) {
  if (ownerLine < 0 || ownerLine >= document_.lineCount()) return kPlainEditorTextColor;
  if (const auto cached = colorCache_.find(ownerLine); cached != colorCache_.end()) return cached->second;
  const std::uint32_t color =
      highlighter_ ? highlighter_->leadingTokenColor(document_.lineAt(ownerLine)) : kPlainEditorTextColor;
  colorCache_.emplace(ownerLine, color);
  return color;
}

std::vector<IndentGuideRail> LineDecorations::railsForLine(int line) {
  std::vector<IndentGuideRail> rails;
  for (const IndentRail& rail : rails_->railsOf(line)) {
    const bool active = activeGuide_ && activeGuide_->depth == rail.depth && activeGuide_->ownerLine == rail.ownerLine;
    rails.push_back({rail.depth, railOwnerColor(rail.ownerLine), active});
  }
  return rails;
}

}  // namespace tovik::editor
