#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tovik::editor {

class LineChunk;

// The lines of a document in a persistent list of chunks, each holding its lines' text in about
// their own bytes. Copying a list shares everything; a change copies the spine (one pointer per
// chunk) and the one chunk it touches, and only when they are shared, so an undo snapshot costs
// a pointer and an edit after it costs one chunk's line positions. Every way of building one
// gives at least one line.
//
// A line handed out by `at` stays valid while the list, or a copy of it, lives unchanged.
class LineList {
 public:
  LineList();
  static LineList fromText(std::string_view text);
  // The lines of an immutable text, held in that text itself rather than in a copy of it.
  static LineList overText(const std::shared_ptr<const std::string>& text);
  static LineList fromLines(const std::vector<std::string>& lines);

  std::size_t size() const;
  std::string_view at(std::size_t index) const;

  // Reads lines of an unchanging list one after another, near each other (a scan up or down),
  // without finding each one's chunk anew.
  class Reader {
   public:
    explicit Reader(const LineList& list) : list_(list) {}
    std::string_view at(std::size_t index);

   private:
    const LineList& list_;
    std::size_t chunk_ = 0;
    // The lines [first_, end_) are the chunk's.
    std::size_t first_ = 0;
    std::size_t end_ = 0;
  };
  std::string join() const;
  std::vector<std::string> toVector() const;

  // Texts come by value, so a line of this very list may be passed back in.
  void set(std::size_t index, std::string text);
  void insert(std::size_t index, std::string text);
  void erase(std::size_t index, std::size_t count = 1);

  // Whether both lists are the very same storage (no change since one was copied from the other).
  bool sharesStorageWith(const LineList& other) const { return spine_ == other.spine_; }
  // The runs of lines [first, end) whose storage differs from `before`'s, when both lists hold as
  // many lines in each chunk (the edits since changed lines, and none came or went); nothing
  // otherwise. Lines outside the runs are equal in both.
  std::optional<std::vector<std::pair<std::size_t, std::size_t>>> linesChangedSince(
      const LineList& before) const;
  // Whether lines [first, end) read the same here as in `before`, when both lists hold as many
  // lines in each chunk; found from the chunks they share and the lines of those they do not.
  bool linesAlikeSince(const LineList& before, std::size_t first, std::size_t end) const;
  bool operator==(const LineList& other) const;
  // How many bytes the joined texts of this list and `before` begin and end with alike (at most
  // the shorter text's size together), found from the chunks they share and the lines of those
  // they do not: an edit of a large document reads its own few lines, not the whole text.
  struct AlikeEnds {
    std::size_t prefix = 0;
    std::size_t suffix = 0;
  };
  AlikeEnds alikeEndsWith(const LineList& before) const;
  // The size of `join()`'s text.
  std::size_t joinedBytes() const;

  // Adds the bytes of the storage not yet in `seen` (spine, chunks, their text) to `bytes`,
  // so the memory several lists hold together can be measured.
  void accountStorage(std::unordered_set<const void*>& seen, std::size_t& bytes) const;

 private:
  struct Spine;

  // A list whose chunks are made by `chunkOf` from the byte runs of `text` that hold their lines.
  static LineList chunkedAtLines(std::string_view text,
                                 const std::function<LineChunk(std::size_t start, std::size_t size)>& chunkOf);

  Spine& mutableSpine();
  LineChunk& mutableChunk(std::size_t chunkIndex);
  // Chunk index and offset inside it of a line index (index == size() gives the end).
  std::pair<std::size_t, std::size_t> locate(std::size_t index) const;
  void recountFrom(std::size_t chunkIndex);
  void rebalance(std::size_t chunkIndex);

  std::shared_ptr<Spine> spine_;
};

}  // namespace tovik::editor
