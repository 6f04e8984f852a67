#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "render/builders/widgets/markdown/markdown_tree.h"

namespace tovik::agent_chat {

// A table whose every line starts with a pipe, read a row at a time as its lines come. The
// reader's time on a row grows with the square of its cells, so each row is read once, its cells
// `kCellsPerRead` at a time, and a wide or long table costs what its cells do.
class PipeTableReading {
 public:
  static constexpr std::size_t kCellsPerRead = 32;

  // The table `text` opens: a header row and, under it, a delimiter row of as many cells, both
  // whole lines; none when it opens none.
  static std::optional<PipeTableReading> open(std::string_view text);

  // Reads the whole lines of `text`, the text it was opened on grown, past those read, and once it
  // is `whole` its last line too. False once a line is not one of its rows (the text holds more
  // than the table) or holds a cell the reader would be slow on: the text is then not the table.
  bool readOn(std::string_view text, bool whole);

  // How far its text was read, in bytes.
  std::size_t readBytes() const { return readTo_; }

  // The table as read, as one block; it is left empty.
  render::MarkdownRead take();

 private:
  PipeTableReading() = default;
  // Reads rows, each as its raw cells; false when the reader does not take them as rows.
  bool readRows_(const std::vector<std::vector<std::string_view>>& rows);

  render::MarkdownNode table_;
  std::size_t columns_ = 0;
  std::size_t readTo_ = 0;
  bool headerRead_ = false;
  // Whether a blank line came after the rows.
  bool ended_ = false;
};

}  // namespace tovik::agent_chat
