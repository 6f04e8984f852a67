/*
 * Checks that conditions whose value cannot change in the browser are settled while compiling.
 * Whole pages are compiled first, to show that fixed conditions leave neither hidden nodes nor
 * script, while values changed by a click or read from storage keep their binding. The last test
 * runs the settling pass on a tree built by hand, with an origin model that knows which variables
 * the client may change.
 */
#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "web/compile/condition_settling.h"
#include "web/compile/web_compiler.h"
#include "web/reactive/origin_model.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

RenderPlan compilePage(const std::string& text) {
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(text);
  return compiler.compileToPlan(*root);
}

TEST(SettleConditions, ConstantConditionsSettleIntoTheMarkup) {
  // Nothing on this page writes open, so it stays false: the hidden Column goes with its texts,
  // and the Text under {!open} stays without a style.
  auto plan = compilePage(
      "Column @open: false\n  Column if: $open\n    Text \"hidden\"\n    Text \"inner\"\n"
      "  Text \"shown\" if: {!open}\n  Text \"plain\"\n");
  EXPECT_FALSE(has(plan.html, "hidden")) << plan.html;
  EXPECT_FALSE(has(plan.html, "inner"));
  EXPECT_TRUE(has(plan.html, "<span>shown</span>")) << plan.html;
  EXPECT_FALSE(has(plan.html, "display: none"));
  EXPECT_TRUE(plan.script.empty()) << plan.script;
}

TEST(SettleConditions, ConditionsOnClientValuesKeepTheirBinding) {
  // The button writes open, so both texts have to stay in the markup. The first starts with
  // display: none, which the script can lift later.
  auto plan = compilePage(
      "Column @open: false\n  TextButton onPressed: (){open = !open}\n    Text \"toggle\"\n"
      "  Text \"later\" if: $open\n  Text \"now\" if: {!open}\n");
  EXPECT_TRUE(has(plan.html, "display: none\">later</span>")) << plan.html;
  EXPECT_TRUE(has(plan.html, ">now</span>"));
  EXPECT_TRUE(has(plan.script, "style.setProperty('display'")) << plan.script;
}

TEST(SettleConditions, StoredValuesAreNotFixed) {
  // The default is false, but the browser may hold another value, so the script reads the stored
  // one when the page runs.
  auto plan = compilePage("Storage @seen: false\n  Text \"banner\" if: {!seen}\n");
  EXPECT_TRUE(has(plan.html, "banner"));
  EXPECT_TRUE(has(plan.script, "_rstoreGet('seen'")) << plan.script;
}

// The settling pass on a hand-made tree: the root stays, hidden subtrees are reported.
TEST(SettleConditions, DroppedNodesAreReportedWithTheirDescendants) {
  testing::Doc doc("Column @flag: false\n  Text \"x\"\n");
  OriginModel origins = OriginModel::analyze(*doc.root);
  auto flag = doc.first().params.find("flag")->objectAs<language::TovikSubscribeVariable>();
  ASSERT_TRUE(flag);

  auto root = makeNode("div");
  Binding hide;
  hide.target = BindTarget::style;
  hide.name = "display";
  hide.coerce = "shown";
  hide.variable = flag;
  // The root has the same fixed binding and the same hidden style as the child below, yet it must
  // remain, since the caller holds it.
  root->bindings.push_back(hide);
  root->styles.set("display", "none");
  auto hidden = makeNode("div");
  hidden->bindings.push_back(hide);
  hidden->styles.set("display", "none");
  hidden->children.push_back(makeNode("span"));
  // The address is taken before the node moves into the tree; later it is compared and not
  // followed, as the pass drops this node.
  const WebNode* grandchild = hidden->children[0].get();
  // This node has the same binding but no display: none. It stays and loses the binding, so the
  // style already in the tree decides, not the false flag.
  auto shown = makeNode("p");
  shown->bindings.push_back(hide);
  auto free = makeNode("i");
  free->bindings.push_back(hide);
  free->bindings.back().variable = nullptr;
  free->styles.set("display", "none");
  root->children.push_back(std::move(hidden));
  root->children.push_back(std::move(shown));
  root->children.push_back(std::move(free));

  SettledConditions settled = ConditionSettling::settle(*root, origins);
  // The size is asserted first because the checks below index into the children.
  ASSERT_EQ(root->children.size(), 2u);
  EXPECT_EQ(root->children[0]->tag, "p");
  EXPECT_TRUE(root->children[0]->bindings.empty());
  // A binding that reads nothing is not fixed, so its node stays as it is.
  EXPECT_EQ(root->children[1]->tag, "i");
  EXPECT_EQ(root->children[1]->bindings.size(), 1u);
  EXPECT_EQ(root->bindings.size(), 1u);
  // The dropped set counts the hidden div and its span, while removed has one entry for the whole
  // subtree.
  EXPECT_EQ(settled.dropped.size(), 2u);
  EXPECT_TRUE(settled.dropped.contains(grandchild));
  ASSERT_EQ(settled.removed.size(), 1u);

  // Once the flag is marked as changed by the client, the same binding no longer counts as fixed,
  // so marking has to come before settling.
  origins.markClientMutated([&] {
    VariableSet set;
    set.add(flag);
    return set;
  }());
  EXPECT_FALSE(ConditionSettling::isFixed(hide, origins));
}

}  // namespace
}  // namespace tovik::web
