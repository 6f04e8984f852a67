/*
 * Checks the steps that decide how much runtime and how many statements a page script carries.
 * Runtime members are selected by closure, so a mention of one also brings in those it depends on.
 * Fan-out merges effects that set the same value on several elements, and hoisting turns
 * statements of one shape into calls of a shared function. Both leave statements as they were
 * where sharing is not possible or saves too little.
 */
#include <gtest/gtest.h>

#include "web/client/effect_fan_out.h"
#include "web/client/runtime_table.h"

namespace tovik::web {
namespace {

// Walking the names in table order makes the result follow the table and not the order of use in
// the script.
std::vector<std::string> selected(const std::string& script) {
  std::vector<std::string> out;
  for (const auto& name : runtimeMemberNames()) {
    if (runtimeClosure(script).contains(name)) out.push_back(name);
  }
  return out;
}

TEST(ClientRuntimeTable, ClosureInTableOrder) {
  EXPECT_EQ(runtimeMemberNames().size(), 105u);
  // padLeft brings its helpers along, listed before it. Below, R$.int2 selects nothing although it
  // begins with R$.int, so names match whole, while a mention inside quotes still counts.
  EXPECT_EQ(selected("R$.padLeft(a, 3)"), (std::vector<std::string>{"_str", "_int", "_pad", "padLeft"}));
  EXPECT_TRUE(selected("R$.int2(x)").empty());
  EXPECT_EQ(selected("var s = 'R$.int';"), (std::vector<std::string>{"_toNum", "int"}));
  EXPECT_EQ(runtimeTable({}), "const R$ = {\n};");
  // Comment lines before a member travel with it.
  EXPECT_TRUE(runtimeMember("slugify").empty() == false);
  EXPECT_TRUE(runtimeMember("_slugifyMap").starts_with("  //"));
  EXPECT_TRUE(kRuntimeDataHeader().starts_with("const TOVIK_DATA = "));
}

Effect textEffect(const std::string& id, const std::string& value) {
  return {{"n_1"}, "document.getElementById('" + id + "').textContent = " + value + ";", EffectFan{id, "text", value}};
}

TEST(ClientFanOut, MergesEqualEffectsWhenShorter) {
  auto fanned = fanOutEffects({textEffect("r1", "state.n_1"), textEffect("r2", "state.n_1"),
                               textEffect("r3", "state.n_1")});
  ASSERT_EQ(fanned.statements.size(), 1u);
  EXPECT_EQ(fanned.statements[0], "_on(['n_1'], () => { _textAll('r1 r2 r3', state.n_1); });");
  EXPECT_EQ(fanned.kinds, (std::vector<std::string>{"text"}));
  EXPECT_EQ(fanRuntime(fanned.kinds).find("_styleAll"), std::string::npos);
  // An element driven twice keeps its effects plain, and so do impure values and links.
  auto plain = fanOutEffects({textEffect("r1", "state.n_1"), textEffect("r1", "state.n_1"),
                              textEffect("r2", "R$.now()"), textEffect("r3", "R$.now()")});
  // Merging would evaluate R$.now() once for r2 and r3 where the plain statements evaluate it
  // twice, so all four effects stay separate.
  EXPECT_EQ(plain.statements.size(), 4u);
  EXPECT_TRUE(plain.kinds.empty());
}

TEST(ClientFanOut, HoistsRepeatedShapes) {
  std::vector<std::string> statements;
  for (int i = 0; i < 4; ++i) {
    statements.push_back("document.getElementById('r" + std::to_string(i) +
                         "').addEventListener('click', (ev) => { state.k_" + std::to_string(i) + "++; });");
  }
  statements.push_back("_loopWatch();");
  auto hoisted = hoistShapes(statements);
  ASSERT_EQ(hoisted.functions.size(), 1u);
  // The four statements differ in the element id and the state key. The key is passed as text, so
  // state.k_0 has to become state[_a1].
  EXPECT_EQ(hoisted.functions[0],
            "function _h0(_a0,_a1) { document.getElementById(_a0).addEventListener('click', (ev) => { "
            "state[_a1]++; "
            "}); }");
  EXPECT_EQ(hoisted.statements[0], "_h0('r0','k_0');");
  EXPECT_EQ(hoisted.statements[4], "_loopWatch();");
  // A shape met twice with little to share is left alone.
  auto kept = hoistShapes({"f(1);", "f(2);"});
  EXPECT_TRUE(kept.functions.empty());
  EXPECT_EQ(kept.statements, (std::vector<std::string>{"f(1);", "f(2);"}));
}

// A key read twice in every statement is passed once, and its state read and its quoted name
// both come from that one argument.
TEST(ClientFanOut, HoistedShapesPassARepeatedArgumentOnce) {
  std::vector<std::string> statements;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    statements.push_back("_on(['k_" + n + "'], () => { document.getElementById('r" + n +
                         "').textContent = ('Metric: ' + state.k_" + n + "); });");
  }
  auto hoisted = hoistShapes(statements);
  ASSERT_EQ(hoisted.functions.size(), 1u);
  EXPECT_EQ(
      hoisted.functions[0],
      "function _h0(_a0,_a1) { _on([_a0], () => { document.getElementById(_a1).textContent = ('Metric: ' + "
      "state[_a0]); }); }");
  // Arguments are numbered by first appearance: the key comes first here, so 'k_3' is _a0 and 'r3'
  // is _a1.
  EXPECT_EQ(hoisted.statements[3], "_h0('k_3','r3');");
}

}  // namespace
}  // namespace tovik::web
