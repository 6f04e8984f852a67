/*
 * Maps an element to the file, line and column range where it is written. The element is first
 * swapped for its call site in the entry document, or, lacking any file, for the source of an
 * element it originates from. The index then turns code point offsets into lines, reading a
 * document on its first question and answering later ones from the stored line starts. The end of
 * the range is widened over the element's descendants before it is converted.
 */
#include "preview_engine/client/preview_source_location.h"

#include <algorithm>

#include "language/elements/tovik_element.h"

namespace tovik::preview_engine {
namespace {

// An element from an imported document is placed where the entry document uses it.
const language::TovikElement& sourceCallSiteTarget(const language::TovikElement& element) {
  // Pointed at, not copied: this runs for every element of a screen, and the walk up is as
  // deep as the element.
  const language::TovikSharedText* entryFile = nullptr;
  // There is no early exit: each file found replaces the last, so the one nearest the root wins
  // and stands for the entry document.
  for (const language::TovikElement* at = &element; at; at = at->parent)
    if (at->file()) entryFile = &at->file();
  if (!entryFile || element.file() == *entryFile) return element;
  // The nearest ancestor in the entry file is the innermost place there that leads to this
  // element.
  for (const language::TovikElement* at = element.parent; at; at = at->parent)
    if (at->file() == *entryFile) return *at;
  return element;
}

// Offsets from different files cannot be compared, so a child counts only when it is in the given
// file. The walk still goes through children from elsewhere, as their own descendants may be in
// it.
int64_t sourceSubtreeEnd(const language::TovikElement& target, const std::string& file, int64_t from) {
  int64_t end = from;
  target.visitChildElements([&](const language::TovikElementPtr& child) {
    if (!child) return;
    if (child->file() == file && child->end) end = std::max(end, *child->end);
    end = std::max(end, sourceSubtreeEnd(*child, file, end));
  });
  return end;
}

// The parser counts code points: the bytes after a character's first do not move an offset.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// For "ab\ncd" and offset 4, the break sets the line to 2 and its start to 3, and the count stops
// at 4, giving column 1.
PreviewLineColumn previewLineColumnOf(const std::string& text, int64_t offset) {
  PreviewLineColumn place;
  int64_t at = 0;
  int64_t lineStart = 0;
  const int64_t until = std::max<int64_t>(offset, 0);
  for (size_t i = 0; i < text.size() && at < until; ++i) {
    if (isContinuationByte(text[i])) continue;
    ++at;
    if (text[i] == '\n') {
      ++place.line;
      lineStart = at;
    }
  }
  place.column = at - lineStart;
  return place;
}

// A failed read is stored as well, so the file is not tried again through this index. Map nodes do
// not move, so the returned reference survives later insertions.
const PreviewSourceIndex::Document& PreviewSourceIndex::document(const std::string& path) {
  if (const auto known = documents_.find(path); known != documents_.end()) return known->second;
  Document document;
  try {
    const std::string text = read_(path);
    document.readable = true;
    document.lineStarts.push_back(0);
    for (const char byte : text) {
      if (isContinuationByte(byte)) continue;
      ++document.size;
      if (byte == '\n') document.lineStarts.push_back(document.size);
    }
  } catch (const std::exception&) {
    document.readable = false;
  }
  return documents_.emplace(path, std::move(document)).first->second;
}

std::optional<PreviewLineColumn> PreviewSourceIndex::lineColumnOf(const std::string& path, int64_t offset) {
  const Document& known = document(path);
  if (!known.readable) return std::nullopt;
  const size_t at = size_t(std::clamp<int64_t>(offset, 0, int64_t(known.size)));
  const auto after = std::upper_bound(known.lineStarts.begin(), known.lineStarts.end(), at);
  const size_t line = size_t(after - known.lineStarts.begin());
  return PreviewLineColumn{int64_t(line), int64_t(at - known.lineStarts[line - 1])};
}

std::optional<quillon::EncodableMap> resolveSourceLocation(const language::TovikElement& element,
                                                           PreviewSourceIndex& sources) {
  const language::TovikElement& target = sourceCallSiteTarget(element);
  std::optional<std::string> file = target.file();
  std::optional<int64_t> start = target.start;
  std::optional<int64_t> end = target.end;
  // Getting here means no ancestor has a file either, since the call site search would have moved
  // to it. File, start and end are taken from the same origin because offsets mean nothing outside
  // their own file; the step limit ends the search even if origins form a loop.
  if (!file) {
    std::shared_ptr<language::TovikElement> origin = target.origin().lock();
    for (int steps = 0; origin && steps < 20; ++steps, origin = origin->origin().lock()) {
      if (origin->file()) {
        file = origin->file();
        start = origin->start;
        end = origin->end;
        break;
      }
    }
  }
  if (!file || !start) return std::nullopt;
  const std::optional<PreviewLineColumn> from = sources.lineColumnOf(*file, *start);
  if (!from) return quillon::EncodableMap{{"file", *file}, {"line", int64_t(1)}, {"column", int64_t(0)}};
  const int64_t rangeEnd = sourceSubtreeEnd(target, *file, end.value_or(*start));
  // Dereferenced unchecked: the start was just resolved in the same file, so the index holds it as
  // readable.
  const PreviewLineColumn to = *sources.lineColumnOf(*file, rangeEnd);
  // Built in place: a braced list would copy the path once more, for every element of a screen.
  quillon::EncodableMap place;
  place.reserve(5);
  place.emplace_back("file", std::move(*file));
  place.emplace_back("line", from->line);
  place.emplace_back("column", from->column);
  place.emplace_back("endLine", to.line);
  place.emplace_back("endColumn", to.column);
  return place;
}

// The index lasts for this one call, so nothing read is kept. To place many elements, share an
// index through the other overload.
std::optional<quillon::EncodableMap> resolveSourceLocation(const language::TovikElement& element,
                                                           const PreviewSourceReader& read) {
  PreviewSourceIndex sources(read);
  return resolveSourceLocation(element, sources);
}

}  // namespace tovik::preview_engine
