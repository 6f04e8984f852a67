#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tovik::editor {

// A run of a LineList's lines held in about their own bytes: the text they were built from
// sits in one immutable block that every copy of the chunk shares, the lines changed since sit
// in the chunk's own edit text, and each line adds 8 bytes saying where it is. Once the text no
// line uses outgrows half of what the lines use, the chunk repacks into a fresh block.
//
// A view from `at` stays valid while this chunk, or a copy of it, is not changed. Texts passed
// in must not point into this chunk.
class LineChunk {
 public:
  // The lines of `text` split at '\n' (one empty line for an empty text), copied as one block.
  static LineChunk fromText(std::string_view text);
  static LineChunk fromLines(const std::vector<std::string_view>& lines);
  // The lines of the first `size` bytes of an immutable `block`, shared rather than copied.
  static LineChunk overText(std::shared_ptr<const char[]> block, std::size_t size);

  std::size_t size() const { return spans_.size(); }
  // The bytes of its lines, without the line feeds between them.
  std::size_t textBytes() const { return usedBytes_; }
  std::string_view at(std::size_t index) const;

  void set(std::size_t index, std::string_view text);
  void insert(std::size_t index, std::string_view text);
  void erase(std::size_t index, std::size_t count);

  // A copy to change: it shares the block and copies the line positions and the edit text.
  LineChunk editableCopy() const;
  // Moves the lines from `index` on into the returned chunk; both come out repacked.
  LineChunk splitAt(std::size_t index);
  static LineChunk joined(const LineChunk& front, const LineChunk& back);

  // Adds the heap bytes of this chunk (its block once, through `seen`) to `bytes`.
  void accountStorage(std::unordered_set<const void*>& seen, std::size_t& bytes) const;

 private:
  // Where a line's characters are: in the block, or in the edit text when kInEdits is set.
  struct Span {
    std::uint32_t start;
    std::uint32_t length;
  };
  static constexpr std::uint32_t kInEdits = 1u << 31;

  static LineChunk linesOf(std::shared_ptr<const char[]> block, std::size_t size);
  std::vector<std::string_view> lineViews() const;
  Span appendEdit(std::string_view text);
  void repackIfWasteful();

  std::shared_ptr<const char[]> block_;
  std::size_t blockSize_ = 0;
  // Characters of the lines themselves, wherever they sit.
  std::size_t usedBytes_ = 0;
  std::vector<char> edits_;
  std::vector<Span> spans_;
};

}  // namespace tovik::editor
