/*
 * These tests fix the exact text of the Markdown helpers and the way `CompositeToolSet` passes a
 * call along its members. The helpers are compared character by character, because reports are
 * built from them. The composite is tested with small sets that each know one name and count how
 * often they are asked.
 */
#include <gtest/gtest.h>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_set.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace markdown_test {

TEST(Markdown, TablesEscapeBarsAndBreaksAndKeepEachRowsOwnWidth) {
  // A table without rows is empty text, not a lone header.
  EXPECT_EQ(mdTable({"a", "b"}, {}), "");
  // The bar gets a backslash and the line break becomes a space; otherwise this one cell would
  // split into further columns or rows.
  EXPECT_EQ(mdTable({"x"}, {{"a|b\nc"}}), "| x |\n| --- |\n| a\\|b c |");
  EXPECT_EQ(mdTable({"a", "b"}, {{"1"}, {"1", "2", "3"}}), "| a | b |\n| --- | --- |\n| 1 |\n| 1 | 2 | 3 |");
}

TEST(Markdown, HelpersWriteTheirFixedForms) {
  // Sections of nothing but white space are dropped, but a kept section is not trimmed.
  EXPECT_EQ(mdSections({"", "  \n", " one ", "two"}), " one \n\ntwo");
  EXPECT_EQ(mdBullets({}), "");
  EXPECT_EQ(mdBullets({"a", "b"}), "- a\n- b");
  EXPECT_EQ(mdLoc(std::nullopt, 3, 4), "3:4");
  EXPECT_EQ(mdLoc(std::string("a.tovik"), 3, 4), "a.tovik:3:4");
  EXPECT_EQ(mdH("T", 3), "### T");
  EXPECT_EQ(mdH("T"), "## T");
  EXPECT_EQ(mdCodeSpan("a`b"), "`a`b`");
  EXPECT_EQ(mdCode("x"), "```tovik\nx\n```");
  EXPECT_EQ(mdUsage("tovik_x", {"a", "b"}), "**Usage:** `tovik_x` — `a` | `b`");
  const base::Json error = mdErrorResult("bad");
  EXPECT_EQ(error["content"][0]["text"], "**Error:** bad");
  EXPECT_EQ(error["isError"], true);
  EXPECT_EQ(error["content"].size(), 1u);
}

// A set that knows one name and answers it with its own label.
class OneToolSet final : public McpToolSet {
 public:
  OneToolSet(std::string name, std::string label) : name_(std::move(name)), label_(std::move(label)) {}
  base::Json definitions() const override { return base::Json::array({base::Json{{"name", name_}}}); }
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json&) override {
    // Counted before the name is compared, so a call with an unknown name counts too. The empty
    // optional is how a set says it does not know the name.
    ++calls;
    if (name != name_) return base::makeReadyFuture(std::optional<base::Json>());
    return base::makeReadyFuture(std::optional<base::Json>(mdResult(label_)));
  }
  int calls = 0;

 private:
  std::string name_;
  std::string label_;
};

TEST(CompositeToolSet, TheFirstMemberThatKnowsTheNameAnswersAndLaterOnesAreNotAsked) {
  base::EventLoop loop;
  auto first = std::make_shared<OneToolSet>("tovik_a", "first");
  auto second = std::make_shared<OneToolSet>("tovik_a", "second");
  auto third = std::make_shared<OneToolSet>("tovik_b", "third");
  CompositeToolSet composite({first, second, third});
  // Definitions are joined without removing duplicates: "tovik_a" is listed twice.
  EXPECT_EQ(composite.definitions().size(), 3u);
  EXPECT_EQ((*base::waitFor(composite.call("tovik_a", {})))["content"][0]["text"], "first");
  EXPECT_EQ(second->calls, 0);
  EXPECT_EQ((*base::waitFor(composite.call("tovik_b", {})))["content"][0]["text"], "third");
  EXPECT_FALSE(base::waitFor(composite.call("tovik_c", {})));

  CompositeToolSet empty({});
  EXPECT_TRUE(empty.definitions().empty());
  EXPECT_FALSE(base::waitFor(empty.call("tovik_a", {})));
}

}  // namespace markdown_test
}  // namespace tovik::agent_tools
