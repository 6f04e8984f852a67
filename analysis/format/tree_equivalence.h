#pragma once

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
// The dump of every top-level element of a document, in order.
[[nodiscard]] std::string documentDump(const language::TovikRootElement& root);
// The same, appended to `out` (whose storage a caller comparing many dumps can keep).
void appendDocumentDump(const language::TovikRootElement& root, std::string& out);

}  // namespace tovik::analysis::tree_equivalence
