#include "editor/widgets/code_editor/line_chunk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tovik::editor {

namespace {
// Text no line uses that a chunk may hold beyond half of what its lines use, before it repacks.
constexpr std::size_t kRepackSlack = 1024;
// The reference counts make_shared puts in front of a block.
constexpr std::size_t kSharedCountBytes = 16;
// Edit text a copy made for a change reserves beyond what it copies.
constexpr std::size_t kEditHeadroom = 64;

// Starts and lengths are 32-bit, and a start keeps its top bit to tell the edit text apart.
void checkChunkBytes(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 31)) throw std::length_error("lines too long for one chunk");
}
}  // namespace

LineChunk LineChunk::fromText(std::string_view text) {
  checkChunkBytes(text.size());
  if (text.empty()) return linesOf(nullptr, 0);
  auto block = std::make_shared_for_overwrite<char[]>(text.size());
  std::memcpy(block.get(), text.data(), text.size());
  return linesOf(std::move(block), text.size());
}

LineChunk LineChunk::overText(std::shared_ptr<const char[]> block, std::size_t size) {
  checkChunkBytes(size);
  return linesOf(size > 0 ? std::move(block) : nullptr, size);
}

LineChunk LineChunk::linesOf(std::shared_ptr<const char[]> block, std::size_t size) {
  LineChunk chunk;
  chunk.block_ = std::move(block);
  chunk.blockSize_ = size;
  const std::string_view text(chunk.block_.get(), size);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    chunk.spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
    chunk.usedBytes_ += end - start;
    if (end == text.size()) break;
    start = end + 1;
  }
  return chunk;
}

LineChunk LineChunk::fromLines(const std::vector<std::string_view>& lines) {
  std::size_t total = 0;
  for (const std::string_view line : lines) total += line.size();
  checkChunkBytes(total);
  LineChunk chunk;
  chunk.spans_.reserve(lines.size());
  std::shared_ptr<char[]> block = total > 0 ? std::make_shared_for_overwrite<char[]>(total) : nullptr;
  std::size_t start = 0;
  for (const std::string_view line : lines) {
    if (!line.empty()) std::memcpy(block.get() + start, line.data(), line.size());
    chunk.spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(line.size())});
    start += line.size();
  }
  chunk.block_ = std::move(block);
  chunk.blockSize_ = total;
  chunk.usedBytes_ = total;
  return chunk;
}

std::string_view LineChunk::at(std::size_t index) const {
  const Span span = spans_[index];
  if (span.start & kInEdits) return {edits_.data() + (span.start & ~kInEdits), span.length};
  return {block_.get() + span.start, span.length};
}

std::vector<std::string_view> LineChunk::lineViews() const {
  std::vector<std::string_view> views;
  views.reserve(spans_.size());
  for (std::size_t i = 0; i < spans_.size(); ++i) views.push_back(at(i));
  return views;
}

LineChunk::Span LineChunk::appendEdit(std::string_view text) {
  checkChunkBytes(edits_.size() + text.size());
  const Span span{static_cast<std::uint32_t>(edits_.size()) | kInEdits, static_cast<std::uint32_t>(text.size())};
  edits_.insert(edits_.end(), text.begin(), text.end());
  return span;
}

void LineChunk::set(std::size_t index, std::string_view text) {
  checkChunkBytes(edits_.size() + text.size());
  Span& span = spans_[index];
  // The newest edit is rewritten in place, so typing into one line leaves nothing behind.
  if ((span.start & kInEdits) && (span.start & ~kInEdits) + span.length == edits_.size()) {
    edits_.resize(span.start & ~kInEdits);
  }
  usedBytes_ = usedBytes_ - span.length + text.size();
  span = appendEdit(text);
  repackIfWasteful();
}

void LineChunk::insert(std::size_t index, std::string_view text) {
  const Span span = appendEdit(text);
  spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(index), span);
  usedBytes_ += text.size();
  repackIfWasteful();
}

void LineChunk::erase(std::size_t index, std::size_t count) {
  const auto from = spans_.begin() + static_cast<std::ptrdiff_t>(index);
  const auto to = from + static_cast<std::ptrdiff_t>(count);
  for (auto span = from; span != to; ++span) usedBytes_ -= span->length;
  spans_.erase(from, to);
  repackIfWasteful();
}

void LineChunk::repackIfWasteful() {
  if (blockSize_ + edits_.size() > usedBytes_ + usedBytes_ / 2 + kRepackSlack) *this = fromLines(lineViews());
}

LineChunk LineChunk::editableCopy() const {
  LineChunk copy;
  copy.block_ = block_;
  copy.blockSize_ = blockSize_;
  copy.usedBytes_ = usedBytes_;
  copy.spans_ = spans_;
  // Room for the line about to change, so the first edit does not move the edit text again.
  copy.edits_.reserve(edits_.size() + kEditHeadroom);
  copy.edits_.assign(edits_.begin(), edits_.end());
  return copy;
}

LineChunk LineChunk::splitAt(std::size_t index) {
  std::vector<std::string_view> views = lineViews();
  LineChunk tail = fromLines({views.begin() + static_cast<std::ptrdiff_t>(index), views.end()});
  views.resize(index);
  *this = fromLines(views);
  return tail;
}

LineChunk LineChunk::joined(const LineChunk& front, const LineChunk& back) {
  std::vector<std::string_view> views = front.lineViews();
  const std::vector<std::string_view> more = back.lineViews();
  views.insert(views.end(), more.begin(), more.end());
  return fromLines(views);
}

void LineChunk::accountStorage(std::unordered_set<const void*>& seen, std::size_t& bytes) const {
  bytes += spans_.capacity() * sizeof(Span) + edits_.capacity();
  if (block_ && seen.insert(block_.get()).second) bytes += blockSize_ + kSharedCountBytes;
}

}  // namespace tovik::editor
