#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

// What a completion analyses: the cursor's scope or the whole text, and the cursor's offset in
// it in UTF-16 units.
struct CompletionText {
  std::string text;
  std::int64_t offset = 0;
};

// Whether more than `limit` lines nest under `line` (read by leading spaces): gathering that
// scope costs more than a letter may wait, so it is gathered away from the loop.
[[nodiscard]] bool completionScopeNestsMoreThan(const LineList& lines, std::size_t line, std::size_t limit);

// The completion's text at `position` of a document's joined `text`, read on any thread: the
// cursor's scope when `scoped` and the document allows one, else the whole text.
[[nodiscard]] CompletionText completionTextOf(std::string_view text, DocPosition position, bool scoped);
// The same of a copy of a document's lines, read on any thread: the whole text is joined only
// when no scope serves.
[[nodiscard]] CompletionText completionTextOf(const LineList& lines, DocPosition position, bool scoped);

}  // namespace tovik::editor
