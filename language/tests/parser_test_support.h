/*
 * Turns a parsed tree into indented text, so that a test can compare two whole trees as strings.
 */
#pragma once

#include <string>
#include <string_view>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::language::testing {

// The tree as indented toString lines, children two spaces deeper.
inline void dumpInto(std::string& out, const TovikElement& element, int indent) {
  out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + element.toString() + "\n";
  element.visitChildElements([&](const TovikElementPtr& child) { dumpInto(out, *child, indent + 1); });
}

// The root's own line is left out: its children start at indent 0, and each level below adds two
// spaces.
inline std::string dumpTree(const TovikElement& root) {
  std::string out;
  root.visitChildElements([&](const TovikElementPtr& child) { dumpInto(out, *child, 0); });
  return out;
}

inline std::string parseAndDump(std::string_view text) {
  return dumpTree(*TovikElementParser::fromString(text));
}

}  // namespace tovik::language::testing
