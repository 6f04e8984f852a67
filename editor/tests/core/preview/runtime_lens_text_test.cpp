/*
 * Compares the text that runtimeLensText writes for a preview tree with the same tree built as
 * JSON values and written compactly. lensAsTree is the reference for which keys appear and when,
 * so a change to the lens format has to be made there too. A separate test covers values that JSON
 * has no form for.
 */
#include "editor/core/preview/runtime_lens_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/json/json.h"
#include "editor/core/preview/preview_tree.h"

namespace tovik::editor {
namespace runtime_lens_text_test {

// The lens as a value tree, the way it was built before it was written straight to text.
base::Json lensAsTree(const PreviewTree& tree) {
  base::Json nodes = base::Json::array();
  for (const InspectorTreeNode& node : tree.nodes) {
    base::Json item{{"id", node.id}, {"name", node.name}, {"depth", node.depth}};
    // Text and source are left out when absent, but an empty text is present and still gets its
    // key, as the "empty texts" case shows.
    if (node.resolvedText) item["resolvedText"] = *node.resolvedText;
    if (node.source) {
      item["file"] = node.source->file;
      item["line"] = node.source->line;
      item["column"] = node.source->column;
    }
    // A missing position is written as null and its key stays, unlike text and source, whose keys
    // disappear.
    item["x"] = node.left ? base::Json(*node.left) : base::Json();
    item["y"] = node.top ? base::Json(*node.top) : base::Json();
    item["w"] = node.width;
    item["h"] = node.height;
    nodes.push_back(std::move(item));
  }
  return base::Json{{"count", tree.nodes.size()}, {"nodes", std::move(nodes)}};
}

InspectorTreeNode node(std::string id, std::string name) {
  InspectorTreeNode made;
  made.id = std::move(id);
  made.name = std::move(name);
  return made;
}

TEST(RuntimeLensTextTest, ReadsAsTheTreeWrittenCompactly) {
  InspectorTreeNode full = node("e0", "Text");
  full.depth = 3;
  full.left = 12.5;
  full.top = -4;
  full.width = 390;
  full.height = 0.1;
  // Mixes two-byte and four-byte UTF-8, a quote, a backslash and control characters. The \x01
  // stands last because a hex escape would swallow any hex digits after it.
  full.resolvedText = "Привет, \"мир\" \\ 👋\n\ttab\x01";
  full.source = InspectorNodeSource{"tovik/my home.tovik", 7, 0, 9, 2};
  InspectorTreeNode bare = node("e1", "?");
  InspectorTreeNode placed = node("e2", "Row");
  placed.left = 0;
  placed.top = 1e-9;
  placed.width = 1e22;
  placed.height = 1280;
  InspectorTreeNode empty = node("", "");
  empty.resolvedText = "";
  const struct {
    const char* what;
    PreviewTree tree;
  } cases[] = {
      {"no elements", PreviewTree{}},
      {"every member, with text to escape", PreviewTree{{full}}},
      {"no position, source or text", PreviewTree{{bare}}},
      {"whole, tiny and huge reals", PreviewTree{{placed}}},
      {"empty texts", PreviewTree{{empty}}},
      {"several in order", PreviewTree{{full, bare, placed, empty}}},
  };
  for (const auto& [what, tree] : cases) {
    const std::string text = runtimeLensText(tree);
    EXPECT_EQ(text, base::writeCompactJson(lensAsTree(tree))) << what;
    // Equal text alone would not show that the output is valid JSON, so it is also parsed back and
    // compared by value.
    EXPECT_EQ(base::parseJson(text), lensAsTree(tree)) << what;
  }
}

TEST(RuntimeLensTextTest, WhatJsonCannotHoldStillReadsBack) {
  InspectorTreeNode odd = node("e0", "Text");
  odd.width = std::nan("");
  odd.height = INFINITY;
  odd.resolvedText = std::string("bad \xff byte");
  // Read back through the parser and checked key by key: NaN and infinity must come out as null,
  // and the byte 0xFF, which no UTF-8 text contains, as U+FFFD.
  const base::Json read = base::parseJson(runtimeLensText(PreviewTree{{odd}}));
  EXPECT_TRUE(read["nodes"][0]["w"].is_null());
  EXPECT_TRUE(read["nodes"][0]["h"].is_null());
  EXPECT_EQ(read["nodes"][0]["resolvedText"], "bad \uFFFD byte");
}

}  // namespace runtime_lens_text_test
}  // namespace tovik::editor
