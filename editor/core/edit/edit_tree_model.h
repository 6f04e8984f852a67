#pragma once

// A comparable picture of a parsed document (names, parameter values in canonical form,
// positional values, children) that an edit changes in the way it means to change the text.
// An edit is accepted only when its new text parses to exactly that picture, so a value that
// would turn the rest of a line into a comment or break the line is refused.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::language {
class TovikElement;
}  // namespace tovik::language

namespace tovik::editor {

class StructuralEditDocument;
struct EditTreeObject;

struct EditTreeValue {
  std::string text;
  std::shared_ptr<EditTreeObject> object;

  bool operator==(const EditTreeValue& other) const;
};

struct EditTreeObject {
  std::string name;
  std::map<std::string, EditTreeValue> params;
  std::vector<EditTreeValue> positional;

  bool operator==(const EditTreeObject&) const = default;
};

struct EditTreeNode {
  // The element of the parse this node was built from; null for nodes an edit adds.
  const language::TovikElement* element = nullptr;
  EditTreeObject own;
  std::vector<EditTreeNode> children;

  // Equality ignores where a node came from.
  bool operator==(const EditTreeNode& other) const { return own == other.own && children == other.children; }
};

[[nodiscard]] EditTreeNode buildEditTree(const StructuralEditDocument& document);

// The node built from `element`, and the node holding it among its children (null for the root).
[[nodiscard]] EditTreeNode* findEditNode(EditTreeNode& root, const language::TovikElement* element);
[[nodiscard]] EditTreeNode* findEditParent(EditTreeNode& root, const language::TovikElement* element);

// The canonical form of a value written `name:value` on a line of its own, or nothing when the
// text does not read as that one parameter (a comment, a line break or a second value).
[[nodiscard]] std::unique_ptr<EditTreeValue> standaloneParamValue(std::string_view name, std::string_view value);
// The positional values of a line "Probe " + arguments, or nothing when that line holds more.
[[nodiscard]] std::unique_ptr<std::vector<EditTreeValue>> standaloneArguments(std::string_view arguments);
// The parameters and positional values of the object a block line "#name …" holds.
[[nodiscard]] std::unique_ptr<EditTreeObject> standaloneBlock(std::string_view blockLine);
// The named parameters of one element line, or nothing when the line reads as more than that.
[[nodiscard]] std::unique_ptr<EditTreeObject> standaloneElement(std::string_view line);

// Throws StructuralEditError unless `newText` parses to `expected`.
void requireEditTree(const EditTreeNode& expected, std::string_view newText);

}  // namespace tovik::editor
