#include "agent_chat/markdown/streamed_markdown.h"

#include <algorithm>
#include <utility>

#include "agent_chat/markdown/chat_markdown_reader.h"
#include "quillon/text/shown_utf8_text.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"

namespace tovik::agent_chat {
namespace {

constexpr std::size_t kProbeBytes = 64;
// A table row of more cells than this is past what the reader takes on a frame.
constexpr std::size_t kWideTableCells = 256;

bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The fence a line opens or closes: up to three blanks, then three or more backticks or tildes.
std::string_view fenceRun(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && at < 3 && line[at] == ' ') ++at;
  if (at >= line.size() || (line[at] != '`' && line[at] != '~')) return {};
  std::size_t end = at;
  while (end < line.size() && line[end] == line[at]) ++end;
  if (end - at < 3) return {};
  // A backtick fence's info string holds no backtick.
  if (line[at] == '`' && line.find('`', end) != std::string_view::npos) return {};
  return line.substr(at, end - at);
}

bool closesFence(std::string_view line, const std::string& fence) {
  const std::string_view run = fenceRun(line);
  return !run.empty() && run.front() == fence.front() && run.size() >= fence.size() &&
         isBlankLine(line.substr(line.find(run) + run.size()));
}

bool opensFence(std::string_view segment) {
  const std::size_t start = segment.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  const std::size_t lineStart = segment.rfind('\n', start);
  const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  return !fenceRun(segment.substr(from, segment.find('\n', from) - from)).empty();
}

// Where a plain piece starting at `from` may end: at a line end or a blank near the piece size,
// never inside a UTF-8 character.
std::size_t pieceEnd(std::string_view text, std::size_t from, std::size_t size) {
  if (text.size() - from <= size) return text.size();
  const std::string_view window = text.substr(from, size);
  std::size_t cut = window.rfind('\n');
  if (cut == std::string_view::npos || cut < size / 2) cut = window.rfind(' ');
  if (cut != std::string_view::npos && cut >= size / 2) return from + cut + 1;
  std::size_t end = from + size;
  while (end > from + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

// A segment that is one fence and nothing after it, as the code block it is, read without the
// reader: its lines are taken as written.
std::optional<render::MarkdownNode> closedFence(std::string_view segment) {
  const std::size_t firstEnd = segment.find('\n');
  if (firstEnd == std::string_view::npos) return std::nullopt;
  const std::string_view first = segment.substr(0, firstEnd);
  const std::string_view run = fenceRun(first);
  if (run.empty() || first.front() != run.front()) return std::nullopt;
  std::string_view rest = segment.substr(firstEnd + 1);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
    rest.remove_suffix(1);
  const std::size_t lastStart = rest.rfind('\n');
  const std::string_view last = rest.substr(lastStart == std::string_view::npos ? 0 : lastStart + 1);
  if (lastStart == std::string_view::npos || !closesFence(last, std::string(run))) return std::nullopt;
  render::MarkdownNode code;
  code.kind = render::MarkdownNode::Kind::code;
  code.code = quillon::shownUtf8Text(rest.substr(0, lastStart + 1));
  const std::string_view info = first.substr(run.size());
  const std::size_t word = info.find_first_not_of(" \t");
  if (word != std::string_view::npos) code.language = std::string(info.substr(word, info.find_first_of(" \t\r", word) - word));
  return code;
}

// The characters that open or close an inline mark, outside fences.
std::size_t inlineMarks(std::string_view text) {
  std::size_t marks = 0;
  std::string fence;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!fence.empty()) {
      if (closesFence(line, fence)) fence.clear();
      continue;
    }
    fence = std::string(fenceRun(line));
    if (!fence.empty()) continue;
    marks += static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
      return c == '[' || c == ']' || c == '*' || c == '_' || c == '`' || c == '<' || c == '!';
    }));
  }
  return marks;
}

constexpr std::size_t kReadableBytes = 32 * 1024;
constexpr std::size_t kReadableMarks = 1500;

// A closed segment read whole, or as the code block of the fence it is; false when it is neither
// and shows as plain pieces.
bool readClosed(const StreamedMarkdown::Reader& reader, std::string_view segment, MarkdownSegment& made) {
  if (std::optional<render::MarkdownRead> read = reader(segment)) {
    made.read = std::make_shared<const render::MarkdownRead>(std::move(*read));
    return true;
  }
  if (std::optional<render::MarkdownNode> code = closedFence(segment)) {
    auto read = std::make_shared<render::MarkdownRead>();
    read->blocks.push_back(std::move(*code));
    made.read = std::move(read);
    return true;
  }
  return false;
}

// The plain pieces of `segment` from `at` on.
void cutPieces(std::string_view segment, std::size_t at, MarkdownSegment& made) {
  while (at < segment.size()) {
    const std::size_t end = pieceEnd(segment, at, StreamedMarkdown::kPlainPieceBytes);
    made.plain.push_back(std::make_shared<const std::string>(segment.substr(at, end - at)));
    at = end;
  }
}

}  // namespace

StreamedMarkdown::StreamedMarkdown(Reader reader, bool deferClosedReads)
    : reader_(std::move(reader)), deferClosedReads_(deferClosedReads) {}

std::shared_ptr<const MarkdownSegment> StreamedMarkdown::readDeferred(
    const Reader& reader, const std::shared_ptr<const MarkdownSegment>& segment) {
  if (!segment->unread) return segment;
  auto made = std::make_shared<MarkdownSegment>();
  made->from = segment->from;
  made->to = segment->to;
  const std::string_view text = *segment->unread;
  if (readClosed(reader, text, *made)) return made;
  made->code = opensFence(text);
  cutPieces(text, 0, *made);
  return made;
}

void StreamedMarkdown::restart_() {
  closed_.clear();
  open_ = nullptr;
  openFrom_ = scanned_ = size_ = 0;
  whole_ = false;
  probe_.clear();
  fence_.clear();
  blank_ = false;
  table_.reset();
  tableFrom_ = std::string_view::npos;
}

void StreamedMarkdown::update(std::string_view text, bool whole) {
  lastReadBytes_ = 0;
  const bool grew = text.size() >= size_ && text.substr(scanned_ - probe_.size(), probe_.size()) == probe_;
  if (!grew) restart_();
  if (text.size() == size_ && whole == whole_ && (open_ || text.empty())) return;
  scan_(text);
  size_ = text.size();
  whole_ = whole;
  open_ = openFrom_ < text.size() ? segment_(text, openFrom_, text.size(), !whole) : nullptr;
  openMadeFrom_ = openFrom_;
}

void StreamedMarkdown::scan_(std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n', scanned_);
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(scanned_, end - scanned_);
    const std::size_t start = scanned_;
    scanned_ = end + 1;
    if (!fence_.empty()) {
      if (closesFence(line, fence_)) fence_.clear();
      continue;
    }
    if (isBlankLine(line)) {
      blank_ = true;
      continue;
    }
    // A line after a blank one that is not indented starts a block of its own: nothing written
    // later reaches back into the blocks before it.
    if (blank_ && line.front() != ' ' && line.front() != '\t') close_(text, start);
    blank_ = false;
    fence_ = std::string(fenceRun(line));
  }
  const std::size_t probe = std::min(kProbeBytes, scanned_);
  probe_ = std::string(text.substr(scanned_ - probe, probe));
}

void StreamedMarkdown::close_(std::string_view text, std::size_t at) {
  if (at <= openFrom_) return;
  closed_.push_back(segment_(text, openFrom_, at, false, deferClosedReads_));
  openFrom_ = at;
}


std::shared_ptr<const MarkdownSegment> StreamedMarkdown::segment_(std::string_view text, std::size_t from,
                                                                 std::size_t to, bool open, bool defer) {
  const std::string_view segment = text.substr(from, to - from);
  auto made = std::make_shared<MarkdownSegment>();
  made->from = from;
  made->to = to;
  const bool table = readsTable_(segment, from, !open);
  if (table && !open) {
    made->read = std::make_shared<const render::MarkdownRead>(table_->take());
    table_.reset();
    tableFrom_ = std::string_view::npos;
    return made;
  }
  // The open segment shown as pieces keeps them as it closes.
  const bool piecesShown = open_ && openMadeFrom_ == from && !open_->read;
  if (!table && !open && !piecesShown && defer) {
    made->unread = std::make_shared<const std::string>(segment);
    return made;
  }
  if (!table && !open) {
    lastReadBytes_ += segment.size();
    if (readClosed(reader_, segment, *made)) return made;
  }
  if (!table && open && segment.size() <= kOpenReadBytes) {
    lastReadBytes_ += segment.size();
    if (std::optional<render::MarkdownRead> read = reader_(segment)) {
      made->read = std::make_shared<const render::MarkdownRead>(std::move(*read));
      return made;
    }
  }
  made->code = opensFence(segment);
  // The pieces of the open segment as last made stay, but for its last one, which may have grown:
  // the text only grew since.
  std::size_t at = 0;
  if (piecesShown) {
    for (std::size_t i = 0; i + 1 < open_->plain.size() && at + open_->plain[i]->size() <= segment.size(); ++i) {
      made->plain.push_back(open_->plain[i]);
      at += open_->plain[i]->size();
    }
  }
  cutPieces(segment, at, *made);
  return made;
}

bool StreamedMarkdown::readsTable_(std::string_view segment, std::size_t from, bool whole) {
  if (tableFrom_ != from) {
    table_.reset();
    tableFrom_ = from;
    notTable_ = false;
  }
  if (notTable_) return false;
  if (!table_) {
    // Read so only when the reader would not take it whole: past the open bound, or of so many
    // cells a row that the reader's time on them tells.
    const std::size_t headerEnd = segment.find('\n');
    if (headerEnd == std::string_view::npos) return false;
    const std::string_view header = segment.substr(0, headerEnd);
    if (segment.size() <= kOpenReadBytes && std::size_t(std::count(header.begin(), header.end(), '|')) <= kWideTableCells)
      return false;
    table_ = PipeTableReading::open(segment);
    if (!table_) {
      // Its first two lines are whole and open no table.
      notTable_ = segment.find('\n', headerEnd + 1) != std::string_view::npos;
      return false;
    }
  }
  const std::size_t before = table_->readBytes();
  if (!table_->readOn(segment, whole)) {
    table_.reset();
    notTable_ = true;
    return false;
  }
  lastReadBytes_ += table_->readBytes() - before;
  return true;
}

std::optional<render::MarkdownRead> readChatMarkdownWithinBounds(std::string_view markdown) {
  render::MarkdownWithFormulas source = render::extractMarkdownFormulas(markdown);
  if (source.text.size() > kReadableBytes || inlineMarks(source.text) > kReadableMarks) return std::nullopt;
  return render::MarkdownRead{readChatMarkdown(source.text), std::move(source.formulas)};
}

}  // namespace tovik::agent_chat
