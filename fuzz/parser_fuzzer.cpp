// Feeds arbitrary text to the document parser, then walks, prints and mounts the tree: no input
// may crash, hang or exhaust memory; the parser's own errors are fine.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"

namespace {

using tovik::language::TovikElement;
using tovik::language::TovikElementPtr;

void walk(TovikElement& element, std::size_t& printed) {
  printed += element.toString().size();
  element.setMountedToWidgetTree();
  element.visitChildElements([&](const TovikElementPtr& child) { walk(*child, printed); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto root = tovik::language::TovikElementParser::fromString(text, nullptr, nullptr, std::string("fuzz"));
    std::size_t printed = 0;
    walk(*root, printed);
  } catch (const std::exception&) {
    // Number-format, nesting-limit and expression errors end a parse or a mount by design.
  }
  return 0;
}
