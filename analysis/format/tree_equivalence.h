#pragma once

#include <cstddef>
#include <string>

namespace tovik::language {
class TovikElement;
class TovikRootElement;
class TovikValue;
}  // namespace tovik::language

namespace tovik::analysis::tree_equivalence {

// A canonical text of an element subtree: parameter keys sorted, packed aliases of references
// expanded, each element's line led by its depth. Two subtrees are equivalent when their dumps
// are equal.
void dump(const language::TovikElement& element, const language::TovikRootElement* root, std::string& out,
          int depth);
// The canonical form of one parameter value.
[[nodiscard]] std::string value(const language::TovikValue& value, const language::TovikRootElement* root);
// The most elements a text's macros may copy while it reads back to `original`: one whose
// copies pass the elements that tree holds and copied cannot give the same dump. Rereading a
// rewritten text with this limit keeps a text whose macros fan out where the original's did not
// from copying to the parser's cap before it is told apart.
[[nodiscard]] std::size_t readBackExpansionLimit(language::TovikRootElement& original);
// The dump of every top-level element of a document, in order.
[[nodiscard]] std::string documentDump(const language::TovikRootElement& root);
// The same, appended to `out` (whose storage a caller comparing many dumps can keep).
void appendDocumentDump(const language::TovikRootElement& root, std::string& out);

}  // namespace tovik::analysis::tree_equivalence
