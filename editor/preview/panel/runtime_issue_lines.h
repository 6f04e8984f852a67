#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tovik::editor {

// The lines of one file's text for the guest's issues, which name UTF-16 offsets. It keeps a mark
// every few kilobytes and scans on from the nearest, over the text's own storage: a full line
// table of a large document would be held as long as its issues, at a fifth of its size.
class RuntimeIssueLines {
 public:
  static constexpr std::size_t kMarkBytes = 4096;

  RuntimeIssueLines(std::string file, std::shared_ptr<const std::string> text);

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

  std::string file_;
  std::shared_ptr<const std::string> text_;
  std::vector<Mark> marks_;
};

}  // namespace tovik::editor
