#include "editor/widgets/code_editor/line_list.h"

#include <algorithm>
#include <stdexcept>

namespace tovik::editor {

namespace {
constexpr std::size_t kLineChunkMax = 256;
constexpr std::size_t kLineChunkMin = 64;
}  // namespace

struct LineList::Chunk {
  std::vector<Line> lines;
};

struct LineList::Spine {
  std::vector<std::shared_ptr<Chunk>> chunks;
  // starts[i] is the index of chunk i's first line; one more entry holds the total.
  std::vector<std::size_t> starts{0};
};

LineList::LineList() : spine_(std::make_shared<Spine>()) {
  auto chunk = std::make_shared<Chunk>();
  chunk->lines.push_back(std::make_shared<const std::string>());
  spine_->chunks.push_back(std::move(chunk));
  spine_->starts = {0, 1};
}

LineList LineList::fromText(std::string_view text) {
  LineList list;
  auto spine = std::make_shared<Spine>();
  auto chunk = std::make_shared<Chunk>();
  chunk->lines.reserve(kLineChunkMax);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (chunk->lines.size() == kLineChunkMax) {
      spine->chunks.push_back(std::move(chunk));
      chunk = std::make_shared<Chunk>();
      chunk->lines.reserve(kLineChunkMax);
    }
    chunk->lines.push_back(std::make_shared<const std::string>(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  spine->chunks.push_back(std::move(chunk));
  list.spine_ = std::move(spine);
  list.recountFrom(0);
  return list;
}

LineList LineList::fromLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return LineList();
  LineList list;
  list.set(0, lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) list.insert(i, lines[i]);
  return list;
}

std::size_t LineList::size() const { return spine_->starts.back(); }

std::pair<std::size_t, std::size_t> LineList::locate(std::size_t index) const {
  const auto& starts = spine_->starts;
  if (index >= size()) {
    const std::size_t last = spine_->chunks.size() - 1;
    return {last, spine_->chunks[last]->lines.size()};
  }
  const auto it = std::upper_bound(starts.begin(), starts.end() - 1, index);
  const std::size_t chunkIndex = static_cast<std::size_t>(it - starts.begin()) - 1;
  return {chunkIndex, index - starts[chunkIndex]};
}

const LineList::Line& LineList::shared(std::size_t index) const {
  if (index >= size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  return spine_->chunks[chunkIndex]->lines[offset];
}

const std::string& LineList::at(std::size_t index) const { return *shared(index); }

std::string LineList::join() const {
  std::size_t total = 0;
  for (const auto& chunk : spine_->chunks)
    for (const auto& line : chunk->lines) total += line->size() + 1;
  std::string text;
  text.reserve(total);
  bool firstLine = true;
  for (const auto& chunk : spine_->chunks) {
    for (const auto& line : chunk->lines) {
      if (!firstLine) text += '\n';
      firstLine = false;
      text += *line;
    }
  }
  return text;
}

std::vector<std::string> LineList::toVector() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (const auto& chunk : spine_->chunks)
    for (const auto& line : chunk->lines) lines.push_back(*line);
  return lines;
}

LineList::Spine& LineList::mutableSpine() {
  if (spine_.use_count() > 1) spine_ = std::make_shared<Spine>(*spine_);
  return *spine_;
}

LineList::Chunk& LineList::mutableChunk(std::size_t chunkIndex) {
  Spine& spine = mutableSpine();
  auto& chunk = spine.chunks[chunkIndex];
  if (chunk.use_count() > 1) chunk = std::make_shared<Chunk>(*chunk);
  return *chunk;
}

void LineList::recountFrom(std::size_t chunkIndex) {
  Spine& spine = *spine_;
  spine.starts.resize(spine.chunks.size() + 1);
  if (chunkIndex == 0) spine.starts[0] = 0;
  for (std::size_t i = chunkIndex; i < spine.chunks.size(); ++i) {
    spine.starts[i + 1] = spine.starts[i] + spine.chunks[i]->lines.size();
  }
}

void LineList::rebalance(std::size_t chunkIndex) {
  Spine& spine = *spine_;
  Chunk& chunk = *spine.chunks[chunkIndex];
  if (chunk.lines.size() > kLineChunkMax) {
    auto tail = std::make_shared<Chunk>();
    const auto middle = chunk.lines.begin() + static_cast<std::ptrdiff_t>(chunk.lines.size() / 2);
    tail->lines.assign(std::make_move_iterator(middle), std::make_move_iterator(chunk.lines.end()));
    chunk.lines.erase(middle, chunk.lines.end());
    spine.chunks.insert(spine.chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex) + 1, std::move(tail));
  } else if (chunk.lines.size() < kLineChunkMin && spine.chunks.size() > 1) {
    const std::size_t neighbour = chunkIndex + 1 < spine.chunks.size() ? chunkIndex + 1 : chunkIndex - 1;
    const std::size_t left = std::min(chunkIndex, neighbour);
    if (spine.chunks[left]->lines.size() + spine.chunks[left + 1]->lines.size() <= kLineChunkMax) {
      Chunk& into = mutableChunk(left);
      const auto& from = spine.chunks[left + 1]->lines;
      into.lines.insert(into.lines.end(), from.begin(), from.end());
      spine.chunks.erase(spine.chunks.begin() + static_cast<std::ptrdiff_t>(left) + 1);
      chunkIndex = left;
    }
  }
  recountFrom(chunkIndex == 0 ? 0 : chunkIndex - 1);
}

void LineList::set(std::size_t index, std::string text) {
  if (index >= size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  mutableChunk(chunkIndex).lines[offset] = std::make_shared<const std::string>(std::move(text));
}

void LineList::insert(std::size_t index, std::string text) {
  insertShared(index, std::make_shared<const std::string>(std::move(text)));
}

void LineList::insertShared(std::size_t index, Line line) {
  if (index > size()) throw std::out_of_range("line index out of range");
  const auto [chunkIndex, offset] = locate(index);
  Chunk& chunk = mutableChunk(chunkIndex);
  chunk.lines.insert(chunk.lines.begin() + static_cast<std::ptrdiff_t>(offset), std::move(line));
  rebalance(chunkIndex);
}

void LineList::erase(std::size_t index, std::size_t count) {
  if (count == 0) return;
  if (index + count > size()) throw std::out_of_range("line index out of range");
  while (count > 0) {
    const auto [chunkIndex, offset] = locate(index);
    Chunk& chunk = mutableChunk(chunkIndex);
    const std::size_t take = std::min(count, chunk.lines.size() - offset);
    const auto from = chunk.lines.begin() + static_cast<std::ptrdiff_t>(offset);
    chunk.lines.erase(from, from + static_cast<std::ptrdiff_t>(take));
    count -= take;
    Spine& spine = *spine_;
    if (chunk.lines.empty() && spine.chunks.size() > 1) {
      spine.chunks.erase(spine.chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex));
      recountFrom(chunkIndex == 0 ? 0 : chunkIndex - 1);
    } else {
      rebalance(chunkIndex);
    }
  }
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
  bytes += sizeof(Spine) + spine_->chunks.capacity() * sizeof(std::shared_ptr<Chunk>) +
           spine_->starts.capacity() * sizeof(std::size_t);
  for (const auto& chunk : spine_->chunks) {
    if (!seen.insert(chunk.get()).second) continue;
    bytes += sizeof(Chunk) + chunk->lines.capacity() * sizeof(Line);
    for (const auto& line : chunk->lines) {
      if (seen.insert(line.get()).second) bytes += sizeof(std::string) + line->capacity() + 32;
    }
  }
}

}  // namespace tovik::editor
