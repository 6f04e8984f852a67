/*
 * Turns parsed text into plain trees that compare by value, and uses them to check edits.
 * buildEditTree copies a whole document; the standalone functions parse a small made-up text
 * around one fragment and return its values only if the parse has the expected shape.
 * requireEditTree parses the edited text again and compares it with the expected tree. Text that
 * does not parse gives null in the standalone functions but an exception in requireEditTree.
 */
#include "editor/core/edit/edit_tree_model.h"

#include "analysis/format/tree_equivalence.h"
#include "editor/core/edit/structural_edit_document.h"
#include "editor/core/edit/structural_edit_error.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::editor {

namespace {

using language::TovikElement;
using language::TovikRootElement;

// A parameter the probes add after the value, so a value that swallows the rest of its line
// (a comment) shows.
constexpr std::string_view kEditProbeKey = "tovikEditProbe";

// Declared ahead because objects hold values and values hold nested objects, so the two builders
// call each other.
EditTreeObject editTreeObjectOf(const TovikElement& element, const TovikRootElement& root);

EditTreeValue editTreeValueOf(const language::TovikValue& value, const TovikRootElement& root) {
  EditTreeValue out;
  if (const auto* object = value.objectPtr<TovikElement>()) {
    out.object = std::make_shared<EditTreeObject>(editTreeObjectOf(*object, root));
  } else {
    // A plain value is kept as canonical text, so two spellings with the same canonical form
    // compare equal.
    out.text = analysis::tree_equivalence::value(value, &root);
  }
  return out;
}

EditTreeObject editTreeObjectOf(const TovikElement& element, const TovikRootElement& root) {
  EditTreeObject out;
  out.name = element.name.value_or("");
  for (const auto& [key, value] : element.params) out.params[key] = editTreeValueOf(value, root);
  for (const auto& value : element.positional) out.positional.push_back(editTreeValueOf(value, root));
  return out;
}

EditTreeNode editTreeNodeOf(const TovikElement& element, const TovikRootElement& root) {
  EditTreeNode node;
  // Points into the parsed document without owning it. Lookups compare it by address, so it
  // identifies an element only while that document lives.
  node.element = &element;
  node.own = editTreeObjectOf(element, root);
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (child) node.children.push_back(editTreeNodeOf(*child, root));
  });
  return node;
}

// The one element a probe text holds, or null when it holds anything else.
const TovikElement* editProbeElement(const StructuralEditDocument& document) {
  auto top = StructuralEditDocument::directChildren(document.root());
  if (top.size() != 1) return nullptr;
  const TovikElement& element = *top.front();
  // A fragment that brings a nested element holds more than the single element asked for.
  if (!element.childElements().empty()) return nullptr;
  return &element;
}

std::unique_ptr<StructuralEditDocument> parseEditProbe(const std::string& text) {
  try {
    return std::make_unique<StructuralEditDocument>(text);
  } catch (const StructuralEditError&) {
    return nullptr;
  }
}

}  // namespace

bool EditTreeValue::operator==(const EditTreeValue& other) const {
  // Compares the objects behind the pointers; comparing the shared_ptrs would test addresses and
  // make two parses of the same text differ. Once this test passes, both sides hold an object or
  // neither does, so the dereference below is valid.
  if (text != other.text || static_cast<bool>(object) != static_cast<bool>(other.object)) return false;
  return !object || *object == *other.object;
}

EditTreeNode buildEditTree(const StructuralEditDocument& document) {
  return editTreeNodeOf(document.root(), document.root());
}

EditTreeNode* findEditNode(EditTreeNode& root, const TovikElement* element) {
  if (root.element == element) return &root;
  for (auto& child : root.children) {
    if (EditTreeNode* found = findEditNode(child, element)) return found;
  }
  return nullptr;
}

EditTreeNode* findEditParent(EditTreeNode& root, const TovikElement* element) {
  for (auto& child : root.children) {
    if (child.element == element) return &root;
    if (EditTreeNode* found = findEditParent(child, element)) return found;
  }
  return nullptr;
}

// For name width and value 12 the probe is "Probe width:12 tovikEditProbe:1", which must give
// exactly two parameters. A value that opens a comment swallows the probe key, and "12 height:3"
// makes three parameters; both are refused.
std::unique_ptr<EditTreeValue> standaloneParamValue(std::string_view name, std::string_view value) {
  auto document = parseEditProbe("Probe " + std::string(name) + ":" + std::string(value) + " " +
                                 std::string(kEditProbeKey) + ":1");
  if (!document) return nullptr;
  const TovikElement* element = editProbeElement(*document);
  if (!element || !element->positional.empty() || element->params.size() != 2) return nullptr;
  if (!element->params.contains(std::string(kEditProbeKey))) return nullptr;
  const auto* found = element->params.find(std::string(name));
  if (!found) return nullptr;
  return std::make_unique<EditTreeValue>(editTreeValueOf(*found, document->root()));
}

// Arguments "4 8" leave the probe key as the sole parameter; "4 gap:8" adds a second one and is
// refused.
std::unique_ptr<std::vector<EditTreeValue>> standaloneArguments(std::string_view arguments) {
  auto document = parseEditProbe("Probe " + std::string(arguments) + " " + std::string(kEditProbeKey) + ":1");
  if (!document) return nullptr;
  const TovikElement* element = editProbeElement(*document);
  if (!element || element->params.size() != 1 || !element->params.contains(std::string(kEditProbeKey))) {
    return nullptr;
  }
  auto values = std::make_unique<std::vector<EditTreeValue>>();
  for (const auto& value : element->positional) values->push_back(editTreeValueOf(value, document->root()));
  return values;
}

std::unique_ptr<EditTreeObject> standaloneBlock(std::string_view blockLine) {
  auto document = parseEditProbe("Probe\n  " + std::string(blockLine) + "\n");
  if (!document) return nullptr;
  const TovikElement* element = editProbeElement(*document);
  if (!element || element->params.size() != 1 || !element->positional.empty()) return nullptr;
  // The size check makes this first entry the only one. It must hold an object, so a line with a
  // plain value is refused.
  const auto* object = element->params.begin()->second.objectPtr<TovikElement>();
  if (!object) return nullptr;
  return std::make_unique<EditTreeObject>(editTreeObjectOf(*object, document->root()));
}

std::unique_ptr<EditTreeObject> standaloneElement(std::string_view line) {
  auto document = parseEditProbe(std::string(line) + "\n");
  if (!document) return nullptr;
  const TovikElement* element = editProbeElement(*document);
  if (!element) return nullptr;
  return std::make_unique<EditTreeObject>(editTreeObjectOf(*element, document->root()));
}

void requireEditTree(const EditTreeNode& expected, std::string_view newText) {
  StructuralEditDocument document(newText);
  // The two trees come from different parses, so this relies on node equality ignoring the element
  // pointers.
  if (!(buildEditTree(document) == expected)) {
    throw StructuralEditError("the edited text does not read back as the intended change");
  }
}

}  // namespace tovik::editor
