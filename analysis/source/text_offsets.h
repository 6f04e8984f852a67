#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The one place where offsets of a document text change unit. The text is held as UTF-8 (WTF-8
// for unpaired surrogates); the parser reports code-point indexes; findings and the line table
// count UTF-16 code units. Built once per text in one pass; each conversion is a binary search
// over checkpoints followed by a short scan, so findings can be placed freely.
class TextOffsets {
 public:
  TextOffsets() = default;
  explicit TextOffsets(std::string_view text);

  [[nodiscard]] std::int64_t utf16Length() const { return utf16Length_; }
  [[nodiscard]] std::int64_t codePointLength() const { return codePointLength_; }
  [[nodiscard]] std::size_t byteLength() const {
    return text_ ? text_->size() : static_cast<std::size_t>(utf16Length_);
  }

  // Offsets are clamped into the text. A UTF-16 offset inside a surrogate pair, or a byte offset
  // inside a code point, maps to the start of that code point.
  [[nodiscard]] std::int64_t utf16FromByte(std::size_t byteOffset) const;
  [[nodiscard]] std::size_t byteFromUtf16(std::int64_t unitOffset) const;
  [[nodiscard]] std::int64_t utf16FromCodePoint(std::int64_t codePointOffset) const;
  [[nodiscard]] std::int64_t codePointFromUtf16(std::int64_t unitOffset) const;

 private:
  struct Position {
    std::int64_t byte = 0;
    std::int64_t codePoint = 0;
    std::int64_t utf16 = 0;
  };

 public:
  // Converts code-point offsets that mostly grow, as a parser reports them: a lookup a little
  // ahead of the last one reads on from it instead of searching the table. Borrows the table.
  class ForwardCursor {
   public:
    explicit ForwardCursor(const TextOffsets& offsets) : offsets_(&offsets) {}
    [[nodiscard]] std::int64_t utf16FromCodePoint(std::int64_t codePointOffset);

   private:
    const TextOffsets* offsets_;
    Position at_;
  };

 private:
  enum class Unit { byte, codePoint, utf16 };
  template <Unit unit>
  [[nodiscard]] static std::int64_t unitOf(const Position& position);
  template <Unit unit>
  [[nodiscard]] Position locate(std::int64_t value) const;
  template <Unit unit>
  [[nodiscard]] Position scanFrom(Position at, std::int64_t value) const;

  // Kept only for a text beyond ASCII, where a lookup scans on from a checkpoint.
  std::shared_ptr<const std::string> text_;
  bool ascii_ = true;
  std::int64_t utf16Length_ = 0;
  std::int64_t codePointLength_ = 0;
  // Checkpoints at code-point boundaries, at most a block of bytes apart, their three offsets
  // side by side so a lookup touches one place.
  std::vector<Position> checkpoints_;
};

}  // namespace tovik::analysis
