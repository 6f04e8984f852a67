/*
 * Checks the text builders that give nested nodes, Markdown and RichText, and two compiler helpers
 * that depend on the ambient settings: localised addresses and the widest band. The builder tests
 * compile a document through Written and walk the resulting tree by child index, so they fix the
 * nesting as well as tags, attributes and styles.
 */
#include <gtest/gtest.h>

#include <string>

#include "web/ambient.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace text_builders_test {

// The tags of a node's children, in order, joined by blanks.
std::string childTags(const WebNode& node) {
  // The parentheses matter: the blank is chosen first and the tag added after it, so the first tag
  // has no blank before it.
  std::string out;
  for (const auto& child : node.children) out += (out.empty() ? "" : " ") + child->tag;
  return out;
}

struct Written {
  // Compiles in the body, once compiler and doc exist. The tests dereference the node without a
  // check, so the document must give one.
  explicit Written(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  WebNode& at(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(WebBuilderText, MarkdownRendersTheMarkdownModel) {
  Written lists("Markdown \"# Title\\n\\n- one\\n- two\\n1. first\"\n");
  EXPECT_EQ(*lists.node->attributes.find("class"), "tovik-md");
  EXPECT_EQ(childTags(*lists.node), "h1 ul ol");
  EXPECT_EQ(lists.at(1).children.size(), 2u);
  EXPECT_EQ(lists.at(2).children.size(), 1u);

  Written task("Markdown text: \"- [x] done\"\n");
  // Path to the item: the list is the first child, its first entry the item, and the checkbox the
  // entry's first child.
  WebNode& item = *task.at(0).children.at(0);
  EXPECT_EQ(*item.styles.find("list-style"), "none");
  WebNode& box = *item.children.at(0);
  EXPECT_EQ(box.tag, "input");
  EXPECT_EQ(*box.attributes.find("checked"), "checked");
  EXPECT_EQ(*box.attributes.find("disabled"), "disabled");

  Written table("Markdown \"| a | b |\\n|:-:|--:|\\n| 1 | 2 | 3 |\"\n");
  WebNode& scroller = table.at(0);
  EXPECT_EQ(*scroller.styles.find("overflow-x"), "auto");
  // The scroller holds the table, whose second child is the body after the head.
  WebNode& body = *scroller.children.at(0)->children.at(1);
  ASSERT_FALSE(body.children.empty());
  const WebNode& row = *body.children.at(0);
  ASSERT_GE(row.children.size(), 2u);
  EXPECT_EQ(*row.children.at(0)->styles.find("text-align"), "center");
  EXPECT_EQ(*row.children.at(1)->styles.find("text-align"), "right");
  // The row has one cell more than the header. It may be dropped, but if kept it has no column
  // alignment and must be left-aligned.
  if (row.children.size() == 3) {
    EXPECT_EQ(*row.children.at(2)->styles.find("text-align"), "left");
  }

  Written link("Markdown \"see **[docs](/docs)**\"\n");
  const WebNode& paragraph = link.at(0);
  // The bold link sits directly in the paragraph, with no wrapper around it.
  EXPECT_EQ(childTags(paragraph), "span a");
  EXPECT_EQ(*paragraph.children.at(1)->attributes.find("href"), "/docs");

  Written code("Markdown \"```js\\nlet a;\\n```\"\n");
  EXPECT_EQ(code.at(0).tag, "pre");
  EXPECT_EQ(*code.at(0).children.at(0)->attributes.find("class"), "language-js");
  Written empty("Markdown \"\"\n");
  EXPECT_TRUE(empty.node->children.empty());
}

TEST(WebBuilderText, RichTextWrapsItsSpans) {
  Written rich("RichText textAlign: center\n  #style textTransform: uppercase\n  Text \"a\"\n  Text \"b\"\n");
  EXPECT_EQ(rich.node->tag, "div");
  EXPECT_EQ(*rich.node->styles.find("text-align"), "center");
  EXPECT_EQ(*rich.node->styles.find("text-transform"), "uppercase");
  EXPECT_EQ(childTags(*rich.node), "span span");
}

TEST(WebBuilderText, LocalisedAddressesAndTheWidestBand) {
  TovikWebAmbient ambient;
  ambient.localePrefix = "/de";
  ambient.pageAliases.set("about", "ueber");
  WebCompiler compiler(WebCompilerSettings{ambient, nullptr, nullptr, SourceStamps::off});
  EXPECT_EQ(compiler.localised("/about"), "/de/ueber");
  // A query or fragment keeps the page name as written (the first segment runs to the next "/"),
  // but the address still belongs to the page's locale.
  EXPECT_EQ(compiler.localised("/about?x=1"), "/de/about?x=1");
  EXPECT_EQ(compiler.localised("/about#team"), "/de/about#team");
  EXPECT_EQ(compiler.localised("/about/team?x=1"), "/de/ueber/team?x=1");
  TovikWebAmbient bare;
  bare.breakpoints = {};
  WebCompiler plain(WebCompilerSettings{bare, nullptr, nullptr, SourceStamps::off});
  // Without breakpoints the width falls back to 1280.
  EXPECT_EQ(plain.widestBand(), 1280);
}

}  // namespace text_builders_test
}  // namespace tovik::web
