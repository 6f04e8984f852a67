// Feeds arbitrary text to the document parser, then walks, prints and mounts the tree: no input
// may crash, hang or exhaust memory; the parser's own errors are fine. A line "----" splits the
// input into documents: the first is parsed, the others answer `import p1`, `import p2`, … so
// that macros reach across imports as well. A document with an import line is parsed a second
// time with its imports loaded. An input whose macros fan out is run but not kept
// (macro_fan_out.h).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "language/elements/element_tree_walk.h"
#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"
#include "fuzz/macro_fan_out.h"

namespace {

using tovik::language::TovikElement;
using tovik::language::TovikElementPtr;

void walk(TovikElement& element, std::size_t& printed) {
  printed += element.toString().size();
  element.visitChildElements([&](const TovikElementPtr& child) { walk(*child, printed); });
}

// Mounts the tree as the analyzer does, then prints every element.
void mountAndWalk(TovikElement& root, std::size_t& printed) {
  tovik::language::mountElementTree(root);
  walk(root, printed);
}

std::vector<std::string> documentsOf(std::string_view text) {
  constexpr std::string_view kSeparator = "\n----\n";
  std::vector<std::string> documents;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(kSeparator, start);
    documents.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return documents;
    start = at + kSeparator.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> documents = documentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  tovik::language::TovikImportLoader loader = [&](const std::string& path) {
    std::optional<std::string> found;
    // Only a path that is a document's name, as a project holds each file once: when any path
    // that began "p1" answered document 1, its imports, joined under its own path, named it again
    // and again, and the search grew inputs that parse it hundreds of times.
    if (path.size() > 1 && path[0] == 'p' && path.find_first_not_of("0123456789", 1) == std::string::npos) {
      const std::size_t index = std::size_t(std::strtoul(path.c_str() + 1, nullptr, 10));
      if (index > 0 && index < documents.size()) found = documents[index];
    }
    return base::makeReadyFuture(std::move(found));
  };
  int kept = 0;
  try {
    auto root = tovik::language::TovikElementParser::fromString(documents.front(), nullptr, nullptr,
                                                                std::string("fuzz"));
    kept = tovik::fuzz::keepUnlessFannedOut(*root);
    std::size_t printed = 0;
    mountAndWalk(*root, printed);
    // Without an import line the second parse would build the same tree again.
    if (documents.front().find("import") == std::string::npos) return kept;
    base::EventLoop loop;
    auto future = tovik::language::TovikElementParser::asyncFromString(documents.front(), "main", loader);
    loop.runUntilIdle();
    if (!future.isReady()) return kept;
    const auto imported = future.get();
    kept = std::min(kept, tovik::fuzz::keepUnlessFannedOut(*imported));
    mountAndWalk(*imported, printed);
  } catch (const std::exception&) {
    // Number-format, nesting-limit and expression errors end a parse or a mount by design.
  }
  return kept;
}
