/*
 * Prepares the text a completion analyses, together with the cursor's UTF-16 offset in it. Both
 * overloads of completionTextOf try the cursor's scope first and fall back to the whole text; the
 * LineList one then joins its lines and delegates to the other. completionScopeNestsMoreThan is a
 * cheap size test that stops reading as soon as the answer is known.
 */
#include "editor/widgets/code_editor/completion_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/completion/completion_scope.h"
#include "base/text/utf8.h"

namespace tovik::editor {

namespace {

int completionTextLeadingSpaces(std::string_view line) {
  std::size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  return static_cast<int>(spaces);
}

bool completionTextLineIsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Where each line of `text` starts.
std::vector<std::size_t> completionTextLineStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (const char* at = text.data();
       const void* found = std::memchr(at, '\n', text.data() + text.size() - at);) {
    at = static_cast<const char*>(found) + 1;
    starts.push_back(static_cast<std::size_t>(at - text.data()));
  }
  return starts;
}

}  // namespace

bool completionScopeNestsMoreThan(const LineList& lines, std::size_t line, std::size_t limit) {
  if (line >= lines.size()) return false;
  LineList::Reader reader(lines);
  const int depth = completionTextLeadingSpaces(reader.at(line)) / 2;
  std::size_t nested = 0;
  for (std::size_t i = line + 1; i < lines.size(); ++i) {
    const std::string_view text = reader.at(i);
    if (completionTextLineIsBlank(text)) continue;
    // Two spaces make one level and an odd space is rounded away: under a line with 4 spaces, one
    // with 5 is still depth 2 and ends the scope. Blank lines neither end it nor count.
    if (completionTextLeadingSpaces(text) / 2 <= depth) return false;
    if (++nested > limit) return true;
  }
  return false;
}

CompletionText completionTextOf(std::string_view text, DocPosition position, bool scoped) {
  const std::vector<std::size_t> starts = completionTextLineStarts(text);
  const auto lineAt = [&text, &starts](std::size_t i) -> std::string_view {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : text.size();
    return text.substr(starts[i], end - starts[i]);
  };
  // There is at least one start, even for empty text, so the clamp has a valid range.
  const std::size_t line = static_cast<std::size_t>(std::clamp(position.line, 0, int(starts.size()) - 1));
  const std::size_t column = static_cast<std::size_t>(std::max(position.column, 0));
  if (scoped) {
    std::optional<analysis::CompletionScope> scope =
        analysis::completionScopeAt(lineAt, starts.size(), line, column);
    if (scope) return {std::move(scope->text), scope->offset};
  }
  const std::size_t before = base::utf16Length(text.substr(0, starts[line]));
  const std::size_t within = std::min(column, base::utf16Length(lineAt(line)));
  return {std::string(text), static_cast<std::int64_t>(before + within)};
}

CompletionText completionTextOf(const LineList& lines, DocPosition position, bool scoped) {
  const std::size_t line = static_cast<std::size_t>(std::clamp(position.line, 0, int(lines.size()) - 1));
  if (scoped) {
    LineList::Reader reader(lines);
    std::optional<analysis::CompletionScope> scope =
        analysis::completionScopeAt([&reader](std::size_t i) { return reader.at(i); }, lines.size(), line,
                                    static_cast<std::size_t>(std::max(position.column, 0)));
    if (scope) return {std::move(scope->text), scope->offset};
  }
  // The scope has already been tried, so the joined text is used without asking again.
  return completionTextOf(lines.join(), position, false);
}

}  // namespace tovik::editor
