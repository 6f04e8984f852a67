#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agent_chat/markdown/chat_table_reader.h"
#include "render/builders/widgets/markdown/markdown_tree.h"

namespace tovik::agent_chat {

// One stretch of a reply between two blank lines outside a fence: read as Markdown, or, when it
// is larger than the reader may take on a frame, its text cut into plain pieces.
struct MarkdownSegment {
  std::shared_ptr<const render::MarkdownRead> read;  // none when shown plain
  // The pieces of a plain segment; a grown segment shares the pieces that did not change.
  std::vector<std::shared_ptr<const std::string>> plain;
  bool code = false;  // a plain segment that opens a fence
  // Where it lies in the reply, in bytes.
  std::size_t from = 0;
  std::size_t to = 0;
  // The text of a closed segment left unread for whoever shows it (`StreamedMarkdown::readDeferred`).
  std::shared_ptr<const std::string> unread;
};

// A reply's Markdown read as it grows. The text is cut at blank lines outside fences into
// segments; every segment but the last is closed and read once, and each delta reads again only
// the open last one, so a delta costs what it adds, not what came before. An open segment larger
// than `kOpenReadBytes` is not given to the reader, and the reader may decline a segment on which
// it would be slow: such a segment shows as plain text, and a fence of that size that closed as
// its lines of code. A segment that is a table of pipe rows, past that size or wider than the
// reader's row cost allows, has its rows read as they come, and shows as a table once it closes.
class StreamedMarkdown {
 public:
  // The blocks of a segment, or none when reading it would take longer than a frame may.
  using Reader = std::function<std::optional<render::MarkdownRead>(std::string_view)>;

  static constexpr std::size_t kOpenReadBytes = 8 * 1024;
  static constexpr std::size_t kPlainPieceBytes = 2 * 1024;

  // With `deferClosedReads`, a closed segment that is not a table read row by row is left unread
  // (its `unread` text kept), so that a reply of which only the end is shown reads only that.
  explicit StreamedMarkdown(Reader reader, bool deferClosedReads = false);

  // A closed segment as `update` reads one: `segment` itself when it was read, otherwise a segment
  // of the same place read from its kept text.
  static std::shared_ptr<const MarkdownSegment> readDeferred(const Reader& reader,
                                                             const std::shared_ptr<const MarkdownSegment>& segment);

  // Takes the whole text. When it extends the text last taken, only the new bytes are scanned and
  // only the open segment is read again; any other text starts over. Once the text is `whole`,
  // its last segment is made as a closed one.
  void update(std::string_view text, bool whole = false);

  // The closed segments, oldest first: each object stays the same for as long as the text grows.
  const std::vector<std::shared_ptr<const MarkdownSegment>>& closed() const { return closed_; }
  // The open last segment, made again by each update that changed it; none for an empty one.
  const std::shared_ptr<const MarkdownSegment>& open() const { return open_; }
  // Bytes the last update gave the reader.
  std::size_t lastReadBytes() const { return lastReadBytes_; }

 private:
  void restart_();
  void scan_(std::string_view text);
  void close_(std::string_view text, std::size_t at);
  // The segment of `text` from `from` to `to`; `open` while more may come to it; left unread when
  // `defer` allows.
  std::shared_ptr<const MarkdownSegment> segment_(std::string_view text, std::size_t from, std::size_t to, bool open,
                                                  bool defer = false);
  // Reads on the table the segment at `from` is, when it is one read so; false when it is not.
  bool readsTable_(std::string_view segment, std::size_t from, bool whole);

  Reader reader_;
  bool deferClosedReads_ = false;
  std::vector<std::shared_ptr<const MarkdownSegment>> closed_;
  std::shared_ptr<const MarkdownSegment> open_;
  // Where the open segment starts, how far lines were scanned, and the text's last size.
  std::size_t openFrom_ = 0;
  std::size_t openMadeFrom_ = 0;
  std::size_t scanned_ = 0;
  std::size_t size_ = 0;
  bool whole_ = false;
  // The bytes just before the scan point, to tell a grown text from another one.
  std::string probe_;
  // The fence the scan is inside ("```", "~~~~"…), empty outside one; whether the last line
  // scanned was blank.
  std::string fence_;
  bool blank_ = false;
  std::size_t lastReadBytes_ = 0;
  // The table the segment at `tableFrom_` is read as, row by row; whether it was found not to be one.
  std::optional<PipeTableReading> table_;
  std::size_t tableFrom_ = std::string_view::npos;
  bool notTable_ = false;
};

// The chat's reader within the bounds a frame allows: formulas taken out, then, when what is left
// is at most 32 KB with at most 1,500 inline marks (on which the reader's time grows with the
// square of their count), the chat's reader; otherwise none.
std::optional<render::MarkdownRead> readChatMarkdownWithinBounds(std::string_view markdown);

}  // namespace tovik::agent_chat
