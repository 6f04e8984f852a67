#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tovik::editor {

// The lines of a document: immutable shared strings in a persistent list of chunks. Copying
// a list shares everything; a change copies the spine (one pointer per chunk) and the one
// chunk it touches, and only when they are shared, so an undo snapshot costs a pointer and an
// edit after it costs one chunk. Never empty once built by `fromText` or `single`.
class LineList {
 public:
  using Line = std::shared_ptr<const std::string>;

  LineList();
  static LineList fromText(std::string_view text);
  static LineList fromLines(const std::vector<std::string>& lines);

  std::size_t size() const;
  const std::string& at(std::size_t index) const;
  const Line& shared(std::size_t index) const;
  std::string join() const;
  std::vector<std::string> toVector() const;

  void set(std::size_t index, std::string text);
  void insert(std::size_t index, std::string text);
  void insertShared(std::size_t index, Line line);
  void erase(std::size_t index, std::size_t count = 1);

  // Whether both lists are the very same storage (no change since one was copied from the other).
  bool sharesStorageWith(const LineList& other) const { return spine_ == other.spine_; }
  bool operator==(const LineList& other) const;

  // Adds the bytes of the storage not yet in `seen` (spine, chunks, line strings) to `bytes`,
  // so the memory several lists hold together can be measured.
  void accountStorage(std::unordered_set<const void*>& seen, std::size_t& bytes) const;

 private:
  struct Chunk;
  struct Spine;

  Spine& mutableSpine();
  Chunk& mutableChunk(std::size_t chunkIndex);
  // Chunk index and offset inside it of a line index (index == size() gives the end).
  std::pair<std::size_t, std::size_t> locate(std::size_t index) const;
  void recountFrom(std::size_t chunkIndex);
  void rebalance(std::size_t chunkIndex);

  std::shared_ptr<Spine> spine_;
};

}  // namespace tovik::editor
