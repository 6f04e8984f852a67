/*
 * Writes the elements of a rendered screen as one compact JSON text, appending each piece to a
 * single string. The helpers take that string and only add to its end, so the order of calls is
 * the order of the JSON. The tree's variables and root size are not written.
 */
#include "editor/core/preview/runtime_lens_text.h"

#include <charconv>
#include <cstdint>

#include "base/json/json.h"
#include "base/json/json_string.h"

namespace tovik::editor {

namespace {

// The leading comma means a member must already stand before this one, which is why appendNode
// writes "id" by hand.
void appendKey(std::string& out, std::string_view key) {
  out.push_back(',');
  base::appendJsonString(out, key);
  out.push_back(':');
}

// The longest 64-bit value has 20 characters with its sign, so 24 always suffice and the result
// needs no error check.
void appendWhole(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void appendOptionalReal(std::string& out, const std::optional<double>& value) {
  out += value ? base::formatJsonReal(*value) : std::string("null");
}

void appendNode(std::string& out, const InspectorTreeNode& node) {
  out += "{\"id\":";
  base::appendJsonString(out, node.id);
  appendKey(out, "name");
  base::appendJsonString(out, node.name);
  appendKey(out, "depth");
  appendWhole(out, node.depth);
  // A missing text or source leaves its keys out, whereas a missing position keeps "x" and "y"
  // with null.
  if (node.resolvedText) {
    appendKey(out, "resolvedText");
    base::appendJsonString(out, *node.resolvedText);
  }
  if (node.source) {
    appendKey(out, "file");
    base::appendJsonString(out, node.source->file);
    appendKey(out, "line");
    appendWhole(out, node.source->line);
    appendKey(out, "column");
    appendWhole(out, node.source->column);
  }
  appendKey(out, "x");
  appendOptionalReal(out, node.left);
  appendKey(out, "y");
  appendOptionalReal(out, node.top);
  appendKey(out, "w");
  out += base::formatJsonReal(node.width);
  appendKey(out, "h");
  out += base::formatJsonReal(node.height);
  out.push_back('}');
}

}  // namespace

std::string runtimeLensText(const PreviewTree& tree) {
  // Room for the whole text up front, so it is never moved while it grows.
  std::size_t size = 32;
  // A node with id "a1", name "Text" and neither text nor source adds 160 + 2 + 4 = 166 bytes.
  for (const InspectorTreeNode& node : tree.nodes)
    size += 160 + node.id.size() + node.name.size() + (node.resolvedText ? node.resolvedText->size() : 0) +
            (node.source ? node.source->file.size() : 0);
  std::string out;
  out.reserve(size);
  out += "{\"count\":";
  appendWhole(out, static_cast<std::int64_t>(tree.nodes.size()));
  out += ",\"nodes\":[";
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    if (i) out.push_back(',');
    appendNode(out, tree.nodes[i]);
  }
  out += "]}";
  return out;
}

}  // namespace tovik::editor
