/*
 * Reads the named elements of an analysis result into a tree of nodes, then flattens such a tree
 * into rows for a list. Both steps go depth first, so rows come out in the order the elements are
 * visited. The rows point into the tree they were made from, so the caller keeps that tree alive
 * and unchanged while it uses them.
 */
#include "editor/widgets/file_outline/outline_node.h"

#include "analysis/parser/analysis_result.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::editor {
namespace {

std::optional<OutlineNode> outlineNodeFor(const language::TovikElement& element, const analysis::AnalysisResult& result) {
  // Returning before the children are visited is what drops the whole subtree of an unnamed
  // element.
  if (!element.name || element.name->empty()) return std::nullopt;
  OutlineNode node;
  node.name = *element.name;
  if (const auto range = result.rangeOfElement(element)) node.line = static_cast<int>(range->start.line);
  // Just the first positional value counts: when it is not a text, a text further along is not
  // used instead.
  if (!element.positional.empty() && element.positional.front().isText()) {
    node.detail = "\"" + element.positional.front().asText() + "\"";
  }
  node.kind = outlineKindOf(node.name);
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (!child) return;
    if (auto childNode = outlineNodeFor(*child, result)) node.children.push_back(std::move(*childNode));
  });
  return node;
}

// Parent before children: A holding B, followed by C, gives A at 0, B at 1, C at 0.
void outlineAppendItems(const std::vector<OutlineNode>& nodes, int depth, std::vector<OutlineItem>& into) {
  for (const OutlineNode& node : nodes) {
    into.push_back({&node, depth});
    outlineAppendItems(node.children, depth + 1, into);
  }
}

}  // namespace

OutlineKind outlineKindOf(const std::string& name) {
  if (!name.empty() && name[0] == '@') return OutlineKind::macroDefinition;
  if (!name.empty() && name[0] == '#') return OutlineKind::objectParameter;
  return OutlineKind::element;
}

OutlineKindLook outlineKindLook(OutlineKind kind) {
  switch (kind) {
    case OutlineKind::macroDefinition:
      return {"\u0192", 0xFFC586C0};
    case OutlineKind::objectParameter:
      return {"#", 0xFF9CDCFE};
    // Leaves the switch for the return below, which also serves as the fallback look.
    case OutlineKind::element:
      break;
  }
  return {"\u25C7", 0xFF569CD6};
}

std::vector<OutlineNode> outlineNodesOf(const analysis::AnalysisResult& result) {
  std::vector<OutlineNode> nodes;
  // A result without a tree looks the same to the caller as a document with no named elements.
  if (!result.tree()) return nodes;
  result.tree()->visitChildElements([&](const language::TovikElementPtr& element) {
    if (!element) return;
    if (auto node = outlineNodeFor(*element, result)) nodes.push_back(std::move(*node));
  });
  return nodes;
}

std::vector<OutlineItem> outlineItemsOf(const std::vector<OutlineNode>& nodes) {
  std::vector<OutlineItem> items;
  outlineAppendItems(nodes, 0, items);
  return items;
}

}  // namespace tovik::editor
