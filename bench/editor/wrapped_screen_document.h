#pragma once

// The benchmarks' generated screen document inside one root element: the root's line is the head
// of a scope that holds the whole document, and its third line heads one that holds nearly all of
// it, so a letter typed there meets the largest scopes a document can have.

#include <cstddef>
#include <string>

#include "bench/language/screen_document.h"

namespace tovik::bench {

// The lines (from 0) of the root element and of the element that wraps the screens.
inline constexpr int kWrappedDocumentRootLine = 0;
inline constexpr int kWrappedDocumentWrapperLine = 2;

// About `bytes` long: the screens' indentation adds about a tenth to them.
inline std::string wrappedScreenDocument(std::size_t bytes) {
  const std::string screens = generateScreenDocument(bytes / 11 * 10);
  std::string text = "Column gap: 4\n  Text \"Large document shown\"\n  Column gap: 8\n";
  text.reserve(screens.size() * 5 / 4 + text.size());
  std::size_t start = 0;
  while (start < screens.size()) {
    const std::size_t end = screens.find('\n', start);
    const std::size_t stop = end == std::string::npos ? screens.size() : end;
    text += "    ";
    text.append(screens, start, stop - start);
    text += '\n';
    start = stop + 1;
  }
  return text;
}

}  // namespace tovik::bench
