#include <gtest/gtest.h>

#include "base/text/utf8.h"
#include "web/client/effect_fan_out.h"

namespace tovik::web {
namespace {

// An effect whose statement is the value alone, so only the value's length varies.
Effect bareEffect(const std::string& id, const std::string& value) {
  return {{"k_1"}, value, EffectFan{id, "style:width", value}};
}

Effect styleEffect(const std::string& id, const std::string& value) {
  return {{"k_1"},
          "document.getElementById('" + id + "').style.setProperty('width', " + value + ");",
          EffectFan{id, "style:width", value}};
}

// The value text whose length in UTF-16 units is `units`, made of characters that take two
// bytes each in UTF-8, so a count of bytes would decide differently.
std::string valueOfUnits(std::size_t units) {
  std::string text = "'";
  for (std::size_t i = 2; i < units; ++i) text += "\xC3\xA9";
  return text + "'";
}

TEST(ReactiveFanOut, FansExactlyWhenNotLongerCountingUtf16) {
  // Plain texts grow by the value once each, the fanned text once in all: the fanned text is
  // taken when it is at most one unit longer than the two plain texts together.
  const std::vector<std::string> ids = {"r1000", "r2000"};
  auto plainLength = [](std::size_t units) { return base::utf16Length(plainEffect(bareEffect("r1000", valueOfUnits(units)))); };
  auto fannedLength = [&](std::size_t units) {
    return base::utf16Length(fannedEffect(bareEffect("r1000", valueOfUnits(units)), ids));
  };
  std::size_t threshold = 2;
  while (2 * plainLength(threshold) + 1 < fannedLength(threshold)) ++threshold;
  // Below the threshold a count of UTF-8 bytes would already have fanned.
  ASSERT_GT(threshold, 4u);
  for (std::size_t units : {threshold - 1, threshold}) {
    std::string value = valueOfUnits(units);
    auto out = fanOutEffects({bareEffect(ids[0], value), bareEffect(ids[1], value)});
    if (units == threshold) {
      ASSERT_EQ(out.statements.size(), 1u);
      EXPECT_EQ(out.statements[0], "_on(['k_1'], () => { _styleAll('r1000 r2000', 'width', " + value + "); });");
      EXPECT_EQ(out.kinds, (std::vector<std::string>{"style"}));
    } else {
      EXPECT_EQ(out.statements.size(), 2u) << units;
      EXPECT_TRUE(out.kinds.empty());
    }
  }
}

TEST(ReactiveFanOut, WhatStaysPlain) {
  const std::string value = "R$op.add(state.k_1, 'a long enough value text to share')";
  auto attr = [](const std::string& id, const std::string& name, const std::string& v) {
    return Effect{{"k_1"},
                  "document.getElementById('" + id + "').setAttribute('" + name + "', " + v + ");",
                  EffectFan{id, "attr:" + name, v}};
  };
  // Links keep their own statement, which also sets target and rel.
  EXPECT_TRUE(fanOutEffects({attr("r1", "href", value), attr("r2", "href", value)}).kinds.empty());
  auto titles = fanOutEffects({attr("r1", "title", value), attr("r2", "title", value)});
  EXPECT_EQ(titles.kinds, (std::vector<std::string>{"attr"}));
  for (const char* impure : {"R$.random(", "R$.now(", "R$.today(", "R$.action(", "R$.print("}) {
    std::string v = std::string(impure) + ") + " + value;
    EXPECT_EQ(fanOutEffects({styleEffect("r1", v), styleEffect("r2", v)}).statements.size(), 2u) << impure;
  }
  // Different keys make different groups; effects without a fan record stay as they are.
  Effect other = styleEffect("r2", value);
  other.keys = {"k_2"};
  Effect plain{{"k_1"}, "go();", std::nullopt};
  auto mixed = fanOutEffects({styleEffect("r1", value), plain, other});
  EXPECT_EQ(mixed.statements,
            (std::vector<std::string>{plainEffect(styleEffect("r1", value)), "_on(['k_1'], () => { go(); });",
                                      plainEffect(other)}));
  EXPECT_EQ(fanRuntime({"attr"}).find("_textAll"), std::string::npos);
  EXPECT_NE(fanRuntime({"attr"}).find("function _attrAll("), std::string::npos);
}

TEST(ReactiveFanOut, ShapeTokens) {
  // The shared tail makes hoisting pay; digits inside names, inside quoted ids and after a
  // point are not number tokens.
  const std::string tail = ".parentElement.parentElement.classList.add(x.y5);";
  std::vector<std::string> statements;
  for (int i = 1; i <= 4; ++i) {
    statements.push_back("_h9(state.a_" + std::to_string(i) + ", 'r1" + std::to_string(i) + "', " +
                         std::to_string(i) + ", 1." + std::to_string(i) + ")" + tail);
  }
  statements.push_back("_loop();");
  statements.push_back("f(\n1)" + tail);
  statements.push_back("f(\n2)" + tail);
  auto hoisted = hoistShapes(statements);
  ASSERT_EQ(hoisted.functions.size(), 1u);
  EXPECT_EQ(hoisted.functions[0],
            "function _h0(_a0,_a1,_a2,_a3) { _h9(state[_a0], _a1, _a2, "
            "_a3).parentElement.parentElement.classList.add("
            "x.y5); }");
  EXPECT_EQ(hoisted.statements[0], "_h0('a_1','r11',1,1.1);");
  EXPECT_EQ(hoisted.statements[4], "_loop();");
  EXPECT_EQ(hoisted.statements[5], statements[5]);

  // A literal with an escaped quote is one token.
  std::vector<std::string> quoted;
  for (int i = 1; i <= 3; ++i)
    quoted.push_back("_set(state.k_" + std::to_string(i) + ", 'it\\'s " + std::to_string(i) + "')" + tail);
  auto calls = hoistShapes(quoted);
  ASSERT_EQ(calls.functions.size(), 1u);
  EXPECT_EQ(calls.statements[0], "_h0('k_1','it\\'s 1');");
}

}  // namespace
}  // namespace tovik::web
