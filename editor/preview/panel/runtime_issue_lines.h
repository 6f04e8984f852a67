#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/edit/text_change.h"

namespace tovik::editor {

// The lines of one file's text for the guest's issues, which name UTF-16 offsets. It keeps a mark
// every kilobyte and scans on from the nearest, over the text's own storage: a full line table of
// a large document would be held as long as its issues, at a fifth of its size.
class RuntimeIssueLines {
 public:
  static constexpr std::size_t kMarkBytes = 1024;

  RuntimeIssueLines(std::string file, std::shared_ptr<const std::string> text);

  // The lines of the file's next text: the marks before the first changed byte stay, those after
  // the changed bytes move by what the change added, and only the bytes between are read again.
  // Where the changed bytes are comes from `change` when it tells how `text` differs from the
  // text now followed, so neither text is compared whole.
  void follow(std::shared_ptr<const std::string> text, const TextChange& change = {});

  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::shared_ptr<const std::string>& text() const { return text_; }
  // The zero-based line of the offset, as analysis::SourceMap finds it: a negative offset is on
  // the first line, one past the end on the last.
  [[nodiscard]] std::int64_t lineAt(std::int64_t offset) const;

 private:
  // Where a code point starts: its byte, its UTF-16 offset and its line.
  struct Mark {
    std::size_t byte = 0;
    std::int64_t unit = 0;
    std::int64_t line = 0;
  };

  // Marks every kMarkBytes from `at` until the byte `until` (or the end), appended to `marks`;
  // answers where the scan stopped.
  Mark markFrom(Mark at, std::size_t until, std::vector<Mark>& marks) const;

  std::string file_;
  std::shared_ptr<const std::string> text_;
  std::vector<Mark> marks_;
};

}  // namespace tovik::editor
