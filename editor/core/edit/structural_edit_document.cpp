/*
 * Parses a text once and answers where its elements begin and end. The parser counts code points,
 * callers count UTF-16 units and the text is edited in bytes, so positions are converted through
 * offsets_, with UTF-16 as the middle step between code points and bytes. Lookups walk the tree
 * held by root_ and hand out pointers into it, which are valid while that tree lives. Offsets
 * describe the text as it was parsed; after an edit they still hold only for what lies before the
 * change.
 */
#include "editor/core/edit/structural_edit_document.h"

#include <algorithm>
#include <functional>

#include "base/async/exception_text.h"
#include "editor/core/edit/structural_edit_error.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {

namespace {

using language::TovikElement;

// Depth first, the element before its children, so when a parent and a child share an offset the
// parent is returned. The callback cannot stop the visit; once found is set, the remaining
// children are passed over.
const TovikElement* findStructuralElement(const TovikElement& element, std::int64_t codePoint) {
  if (element.start && *element.start == codePoint) return &element;
  const TovikElement* found = nullptr;
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (!found && child) found = findStructuralElement(*child, codePoint);
  });
  return found;
}

// Recursion covers blocks nested in blocks. An object without an end counts with its start.
// Without object parameters the result is 0, which leaves the element's own end standing in the
// max of subtreeEndCodePoint.
std::int64_t objectParamsEnd(const TovikElement& element) {
  std::int64_t end = 0;
  for (const auto& entry : element.params) {
    if (const auto* object = entry.second.objectPtr<TovikElement>()) {
      end = std::max({end, object->end.value_or(object->start.value_or(0)), objectParamsEnd(*object)});
    }
  }
  return end;
}

}  // namespace

StructuralEditDocument::StructuralEditDocument(std::string_view text) : offsets_(text) {
  try {
    root_ = language::TovikElementParser::fromString(text, nullptr, nullptr, std::string("<structural-edit>"));
  } catch (...) {
    throw StructuralEditError("source failed to parse: " + base::exceptionText(std::current_exception()));
  }
}

StructuralEditDocument::~StructuralEditDocument() = default;
// A move hands over the tree itself, so element pointers found earlier stay valid with the new
// owner.
StructuralEditDocument::StructuralEditDocument(StructuralEditDocument&&) noexcept = default;
StructuralEditDocument& StructuralEditDocument::operator=(StructuralEditDocument&&) noexcept = default;

const TovikElement* StructuralEditDocument::find(std::int64_t sourceOffset) const {
  if (sourceOffset < 0 || sourceOffset > offsets_.utf16Length()) return nullptr;
  std::int64_t codePoint = offsets_.codePointFromUtf16(sourceOffset);
  // An offset inside a surrogate pair names no element.
  if (offsets_.utf16FromCodePoint(codePoint) != sourceOffset) return nullptr;
  return findStructuralElement(*root_, codePoint);
}

const TovikElement& StructuralEditDocument::require(std::int64_t sourceOffset) const {
  const TovikElement* element = find(sourceOffset);
  if (!element) throw StructuralEditError("no element at sourceOffset " + std::to_string(sourceOffset));
  return *element;
}

std::size_t StructuralEditDocument::offsetOf(const TovikElement& element) const {
  if (!element.start) throw StructuralEditError("child element has no sourceOffset");
  return byteFromCodePoint(*element.start);
}

std::int64_t StructuralEditDocument::utf16OffsetOf(const TovikElement& element) const {
  if (!element.start) throw StructuralEditError("child element has no sourceOffset");
  return offsets_.utf16FromCodePoint(*element.start);
}

std::size_t StructuralEditDocument::ownEndOf(const TovikElement& element) const {
  return byteFromCodePoint(element.end.value_or(element.start.value_or(0)));
}

std::size_t StructuralEditDocument::subtreeEndOf(const TovikElement& element) const {
  return byteFromCodePoint(subtreeEndCodePoint(element));
}

std::int64_t StructuralEditDocument::subtreeEndCodePoint(const TovikElement& element) const {
  std::int64_t end = std::max(element.end.value_or(element.start.value_or(0)), objectParamsEnd(element));
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (child) end = std::max(end, subtreeEndCodePoint(*child));
  });
  return end;
}

std::vector<const TovikElement*> StructuralEditDocument::directChildren(const TovikElement& element) {
  std::vector<const TovikElement*> children;
  if (!element.isMultiChildKind() && !element.isSingleChildKind()) return children;
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (child && child->kind() != language::TovikElementKind::object) children.push_back(child.get());
  });
  return children;
}

std::size_t StructuralEditDocument::byteFromCodePoint(std::int64_t codePoint) const {
  // In a text that begins with a four-byte emoji, code point 1 is UTF-16 offset 2 and byte 4.
  return offsets_.byteFromUtf16(offsets_.utf16FromCodePoint(codePoint));
}

}  // namespace tovik::editor
