#pragma once

// One parse of a document for a structural edit: the tree with offsets, and the conversions
// between the parser's code-point offsets, the callers' UTF-16 offsets and the text's bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/source/text_offsets.h"

namespace tovik::language {
class TovikElement;
class TovikRootElement;
}  // namespace tovik::language

namespace tovik::editor {

class StructuralEditDocument {
 public:
  // Throws StructuralEditError "source failed to parse: …" when the parser rejects the text.
  explicit StructuralEditDocument(std::string_view text);
  ~StructuralEditDocument();
  StructuralEditDocument(StructuralEditDocument&&) noexcept;
  StructuralEditDocument& operator=(StructuralEditDocument&&) noexcept;

  [[nodiscard]] const language::TovikRootElement& root() const { return *root_; }

  // The element whose offset is exactly `sourceOffset` (UTF-16), or null.
  [[nodiscard]] const language::TovikElement* find(std::int64_t sourceOffset) const;
  // As find; throws "no element at sourceOffset N".
  [[nodiscard]] const language::TovikElement& require(std::int64_t sourceOffset) const;

  // The element's offset in bytes; throws "child element has no sourceOffset" without one.
  [[nodiscard]] std::size_t offsetOf(const language::TovikElement& element) const;
  [[nodiscard]] std::int64_t utf16OffsetOf(const language::TovikElement& element) const;
  // Where the parser finished reading the element's own text (its offset when unknown).
  [[nodiscard]] std::size_t ownEndOf(const language::TovikElement& element) const;
  // The furthest end over the element, its blocks and its descendants.
  [[nodiscard]] std::size_t subtreeEndOf(const language::TovikElement& element) const;
  [[nodiscard]] std::size_t byteFromUtf16(std::int64_t offset) const { return offsets_.byteFromUtf16(offset); }
  [[nodiscard]] std::int64_t utf16FromByte(std::size_t offset) const { return offsets_.utf16FromByte(offset); }

  // Children proper: blocks and other parameter objects are not among them.
  [[nodiscard]] static std::vector<const language::TovikElement*> directChildren(
      const language::TovikElement& element);

 private:
  [[nodiscard]] std::size_t byteFromCodePoint(std::int64_t codePoint) const;
  [[nodiscard]] std::int64_t subtreeEndCodePoint(const language::TovikElement& element) const;

  std::shared_ptr<language::TovikRootElement> root_;
  analysis::TextOffsets offsets_;
};

}  // namespace tovik::editor
