#include "editor/widgets/code_editor/line_list.h"

#include <algorithm>
#include <stdexcept>

#include "editor/widgets/code_editor/line_chunk.h"

namespace tovik::editor {

namespace {
constexpr std::size_t kLineChunkMax = 256;
constexpr std::size_t kLineChunkMin = 64;
// The reference counts make_shared puts in front of a chunk or a spine.
constexpr std::size_t kListSharedCountBytes = 16;

// The end of the first `lines` lines of `text` from `start`: the '\n' after them, or the text's end.
std::size_t endOfLines(std::string_view text, std::size_t start, std::size_t lines) {
  std::size_t end = start;
  for (std::size_t i = 0; i < lines; ++i) {
    end = text.find('\n', i == 0 ? start : end + 1);
    if (end == std::string_view::npos) return text.size();
  }
  return end;
}
}  // namespace

struct LineList::Spine {
  std::vector<std::shared_ptr<LineChunk>> chunks;
  // starts[i] is the index of chunk i's first line; one more entry holds the total.
  std::vector<std::size_t> starts{0};
};

LineList::LineList() : spine_(std::make_shared<Spine>()) {
  spine_->chunks.push_back(std::make_shared<LineChunk>(LineChunk::fromText({})));
  spine_->starts = {0, 1};
}

LineList LineList::fromText(std::string_view text) {
  return chunkedAtLines(text, [&](std::size_t start, std::size_t size) {
    return LineChunk::fromText(text.substr(start, size));
  });
}

LineList LineList::overText(const std::shared_ptr<const std::string>& text) {
  return chunkedAtLines(*text, [&](std::size_t start, std::size_t size) {
    // Each chunk points into the one text and keeps it alive.
    return LineChunk::overText(std::shared_ptr<const char[]>(text, text->data() + start), size);
  });
}

LineList LineList::chunkedAtLines(std::string_view text,
                                  const std::function<LineChunk(std::size_t start, std::size_t size)>& chunkOf) {
  LineList list;
  auto spine = std::make_shared<Spine>();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = endOfLines(text, start, kLineChunkMax);
    spine->chunks.push_back(std::make_shared<LineChunk>(chunkOf(start, end - start)));
    if (end == text.size()) break;
    start = end + 1;
  }
  list.spine_ = std::move(spine);
  list.recountFrom(0);
  return list;
}

LineList LineList::fromLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return LineList();
  LineList list;
  auto spine = std::make_shared<Spine>();
  for (std::size_t first = 0; first < lines.size(); first += kLineChunkMax) {
    const std::size_t last = std::min(lines.size(), first + kLineChunkMax);
    const std::vector<std::string_view> views(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                              lines.begin() + static_cast<std::ptrdiff_t>(last));
    spine->chunks.push_back(std::make_shared<LineChunk>(LineChunk::fromLines(views)));
  }
  list.spine_ = std::move(spine);
  list.recountFrom(0);
  return list;
}

std::size_t LineList::size() const { return spine_->starts.back(); }

std::pair<std::size_t, std::size_t> LineList::locate(std::size_t index) const {
  const auto& starts = spine_->starts;
  if (index >= size()) {
    const std::size_t last = spine_->chunks.size() - 1;
    return {last, spine_->chunks[last]->size()};
  }
  const auto it = std::upper_bound(starts.begin(), starts.end() - 1, index);
  const std::size_t chunkIndex = static_cast<std::size_t>(it - starts.begin()) - 1;
  return {chunkIndex, index - starts[chunkIndex]};
}

std::string_view LineList::at(std::size_t index) const {
  if (index >= size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  return spine_->chunks[chunkIndex]->at(offset);
}

std::string_view LineList::Reader::at(std::size_t index) {
  if (index < first_ || index >= end_) {
    if (index >= list_.size()) throw std::out_of_range("line index out of range");
    chunk_ = list_.locate(index).first;
    first_ = list_.spine_->starts[chunk_];
    end_ = list_.spine_->starts[chunk_ + 1];
  }
  return list_.spine_->chunks[chunk_]->at(index - first_);
}

std::string LineList::join() const {
  std::size_t total = 0;
  for (const auto& chunk : spine_->chunks)
    for (std::size_t i = 0; i < chunk->size(); ++i) total += chunk->at(i).size() + 1;
  std::string text;
  text.reserve(total);
  bool firstLine = true;
  for (const auto& chunk : spine_->chunks) {
    for (std::size_t i = 0; i < chunk->size(); ++i) {
      if (!firstLine) text += '\n';
      firstLine = false;
      text += chunk->at(i);
    }
  }
  return text;
}

std::vector<std::string> LineList::toVector() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (const auto& chunk : spine_->chunks)
    for (std::size_t i = 0; i < chunk->size(); ++i) lines.emplace_back(chunk->at(i));
  return lines;
}

LineList::Spine& LineList::mutableSpine() {
  if (spine_.use_count() > 1) spine_ = std::make_shared<Spine>(*spine_);
  return *spine_;
}

LineChunk& LineList::mutableChunk(std::size_t chunkIndex) {
  Spine& spine = mutableSpine();
  auto& chunk = spine.chunks[chunkIndex];
  if (chunk.use_count() > 1) chunk = std::make_shared<LineChunk>(chunk->editableCopy());
  return *chunk;
}

void LineList::recountFrom(std::size_t chunkIndex) {
  Spine& spine = *spine_;
  spine.starts.resize(spine.chunks.size() + 1);
  if (chunkIndex == 0) spine.starts[0] = 0;
  for (std::size_t i = chunkIndex; i < spine.chunks.size(); ++i) {
    spine.starts[i + 1] = spine.starts[i] + spine.chunks[i]->size();
  }
}

// Splits a chunk grown past the maximum, or joins one shrunk below the minimum to a neighbour.
// Both make new chunks, so the ones a copy of the list still holds stay as they are.
void LineList::rebalance(std::size_t chunkIndex) {
  Spine& spine = *spine_;
  LineChunk& chunk = *spine.chunks[chunkIndex];
  if (chunk.size() > kLineChunkMax) {
    auto tail = std::make_shared<LineChunk>(chunk.splitAt(chunk.size() / 2));
    spine.chunks.insert(spine.chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex) + 1, std::move(tail));
  } else if (chunk.size() < kLineChunkMin && spine.chunks.size() > 1) {
    const std::size_t neighbour = chunkIndex + 1 < spine.chunks.size() ? chunkIndex + 1 : chunkIndex - 1;
    const std::size_t left = std::min(chunkIndex, neighbour);
    if (spine.chunks[left]->size() + spine.chunks[left + 1]->size() <= kLineChunkMax) {
      spine.chunks[left] =
          std::make_shared<LineChunk>(LineChunk::joined(*spine.chunks[left], *spine.chunks[left + 1]));
      spine.chunks.erase(spine.chunks.begin() + static_cast<std::ptrdiff_t>(left) + 1);
      chunkIndex = left;
    }
  }
  recountFrom(chunkIndex == 0 ? 0 : chunkIndex - 1);
}

void LineList::set(std::size_t index, std::string text) {
  if (index >= size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  mutableChunk(chunkIndex).set(offset, text);
}

void LineList::insert(std::size_t index, std::string text) {
  if (index > size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  mutableChunk(chunkIndex).insert(offset, text);
  rebalance(chunkIndex);
}

void LineList::erase(std::size_t index, std::size_t count) {
  if (count == 0) return;
  if (index + count > size()) throw std::out_of_range("line index out of range");
  while (count > 0) {
    const auto [chunkIndex, offset] = locate(index);
    LineChunk& chunk = mutableChunk(chunkIndex);
    const std::size_t take = std::min(count, chunk.size() - offset);
    chunk.erase(offset, take);
    count -= take;
    Spine& spine = *spine_;
    if (chunk.size() == 0 && spine.chunks.size() > 1) {
      spine.chunks.erase(spine.chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex));
      recountFrom(chunkIndex == 0 ? 0 : chunkIndex - 1);
    } else {
      rebalance(chunkIndex);
    }
  }
}

std::optional<std::vector<std::pair<std::size_t, std::size_t>>> LineList::linesChangedSince(
    const LineList& before) const {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  if (spine_ == before.spine_) return runs;
  if (spine_->starts != before.spine_->starts) return std::nullopt;
  for (std::size_t i = 0; i < spine_->chunks.size(); ++i) {
    if (spine_->chunks[i] != before.spine_->chunks[i])
      runs.emplace_back(spine_->starts[i], spine_->starts[i + 1]);
  }
  return runs;
}

bool LineList::linesAlikeSince(const LineList& before, std::size_t first, std::size_t end) const {
  if (end > size()) return false;
  if (spine_ == before.spine_) return true;
  if (spine_->starts != before.spine_->starts) return false;
  Reader mine(*this), other(before);
  for (std::size_t i = 0; i < spine_->chunks.size(); ++i) {
    const std::size_t from = std::max(first, spine_->starts[i]), to = std::min(end, spine_->starts[i + 1]);
    if (from >= to || spine_->chunks[i] == before.spine_->chunks[i]) continue;
    for (std::size_t line = from; line < to; ++line)
      if (mine.at(line) != other.at(line)) return false;
  }
  return true;
}

std::size_t LineList::joinedBytes() const {
  std::size_t total = 0;
  for (const auto& chunk : spine_->chunks) total += chunk->textBytes() + chunk->size();
  return total == 0 ? 0 : total - 1;
}

namespace {

std::size_t alikeFront(std::string_view a, std::string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at < most && a[at] == b[at]) ++at;
  return at;
}

std::size_t alikeBack(std::string_view a, std::string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at < most && a[a.size() - 1 - at] == b[b.size() - 1 - at]) ++at;
  return at;
}

}  // namespace

LineList::AlikeEnds LineList::alikeEndsWith(const LineList& before) const {
  const std::size_t bytes = joinedBytes();
  const std::size_t beforeBytes = before.joinedBytes();
  if (spine_ == before.spine_) return {bytes, 0};
  const auto& ours = spine_->chunks;
  const auto& theirs = before.spine_->chunks;
  AlikeEnds ends;
  // The chunks both share from the front, each with the line feed after every line (the last
  // chunk of either list has none after its last line, so it is read by lines).
  std::size_t front = 0;
  while (front + 1 < ours.size() && front + 1 < theirs.size() && ours[front] == theirs[front]) {
    ends.prefix += ours[front]->textBytes() + ours[front]->size();
    ++front;
  }
  Reader mine(*this), other(before);
  for (std::size_t line = spine_->starts[front]; line < size() && line < before.size(); ++line) {
    const std::string_view a = mine.at(line), b = other.at(line);
    if (a != b) {
      ends.prefix += alikeFront(a, b);
      break;
    }
    ends.prefix += a.size();
    if (line + 1 >= size() || line + 1 >= before.size()) break;
    ends.prefix += 1;
  }
  // The chunks both share from the back, each with the line feed before every line (the first
  // chunk has none before its first line).
  std::size_t back = 0;
  while (back + 1 < ours.size() && back + 1 < theirs.size() &&
         ours[ours.size() - 1 - back] == theirs[theirs.size() - 1 - back]) {
    ends.suffix += ours[ours.size() - 1 - back]->textBytes() + ours[ours.size() - 1 - back]->size();
    ++back;
  }
  std::size_t line = spine_->starts[ours.size() - back];
  std::size_t beforeLine = before.spine_->starts[theirs.size() - back];
  const std::size_t most = std::min(bytes, beforeBytes) - ends.prefix;
  while (line > 0 && beforeLine > 0 && ends.suffix < most) {
    const std::string_view a = mine.at(--line), b = other.at(--beforeLine);
    if (a != b) {
      ends.suffix += alikeBack(a, b);
      break;
    }
    ends.suffix += a.size();
    if (line == 0 || beforeLine == 0) break;
    ends.suffix += 1;
  }
  ends.suffix = std::min(ends.suffix, most);
  return ends;
}

bool LineList::operator==(const LineList& other) const {
  if (spine_ == other.spine_) return true;
  if (size() != other.size()) return false;
  for (std::size_t i = 0; i < size(); ++i) {
    if (at(i) != other.at(i)) return false;
  }
  return true;
}

void LineList::accountStorage(std::unordered_set<const void*>& seen, std::size_t& bytes) const {
  if (!seen.insert(spine_.get()).second) return;
  bytes += sizeof(Spine) + kListSharedCountBytes + spine_->chunks.capacity() * sizeof(std::shared_ptr<LineChunk>) +
           spine_->starts.capacity() * sizeof(std::size_t);
  for (const auto& chunk : spine_->chunks) {
    if (!seen.insert(chunk.get()).second) continue;
    bytes += sizeof(LineChunk) + kListSharedCountBytes;
    chunk->accountStorage(seen, bytes);
  }
}

}  // namespace tovik::editor
