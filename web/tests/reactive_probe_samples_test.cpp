#include <gtest/gtest.h>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/any_map.h"
#include "web/reactive/reactive_slot.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikValue;

// A column declaring the variables, with one Text child whose parameters are probed.
struct SlotPage {
  SlotPage(const std::string& declarations, const std::string& childParams)
      : doc("Column " + declarations + "\n  Text " + childParams + "\n") {}
  language::TovikElement& child() { return *doc.first().childElements().at(0); }
  VariablePtr variable(const std::string& name) {
    return doc.first().params.find(name)->objectAs<language::TovikSubscribeVariable>();
  }
  std::vector<ReactiveSlot> slots() {
    std::vector<ReactiveSlot> out;
    collectReactiveSlots(child(), out);
    return out;
  }
  testing::Doc doc;
};

// Samples in a comparable text form; an any-map shows as "any:true" or "any:false".
std::vector<std::string> shown(const std::vector<TovikValue>& values) {
  std::vector<std::string> out;
  for (const auto& value : values) {
    if (auto map = value.objectAs<AnyMap>()) {
      out.push_back(map->answer() ? "any:true" : "any:false");
    } else if (value.isText()) {
      out.push_back("'" + value.asText() + "'");
    } else {
      out.push_back(language::tovikTextForm(value));
    }
  }
  return out;
}

using Texts = std::vector<std::string>;

TEST(ReactiveProbeSamples, GenericSamplesByKind) {
  EXPECT_EQ(shown(samplesFor(true)), (Texts{"true", "false"}));
  EXPECT_EQ(shown(samplesFor(2.5)), (Texts{"0", "97"}));
  EXPECT_EQ(shown(samplesFor("a")), (Texts{"''", "'x'"}));
  EXPECT_EQ(shown(samplesFor(TovikValue::map())), (Texts{"any:false", "any:true"}));
  EXPECT_EQ(shown(samplesFor(TovikValue())),
            (Texts{"true", "false", "0", "97", "''", "'x'", "any:false", "any:true"}));
  EXPECT_TRUE(samplesFor(TovikValue::list({1, 2})).empty());
  // An any-map answers every lookup and holds nothing.
  AnyMap any(AnyMapAnswer::trueForAll);
  EXPECT_EQ(any.namedValue("whatever"), TovikValue(true));
  EXPECT_EQ(any.positionalCount(), 0u);
}

TEST(ReactiveProbeSamples, PerturbedValuesOfExpressions) {
  struct Case {
    std::string declarations;
    std::string expression;
    Texts values;
  } cases[] = {
      // Samples 0 and 97, then the literal 2; the build-time 6 never appears.
      {"@k: 3", "k * 2", {"0", "194", "4"}},
      // The samples give 20, the build-time value, so only the literal's branch remains.
      {"@s: \"light\"", "s == 'dark' ? 10 : 20", {"10"}},
      // Single variables, then (0,0) (97,97) the one-hot pairs, then the pool pairs.
      {"@a: 3 @b: 4",
       "a * 1000 + b",
       {"4", "97004", "1000004", "3000", "3097", "4000", "0", "97097", "97000", "97", "1000", "98000", "1000000",
        "1000097", "1001000"}},
      // A value no sample moves, but which indexes a list: all generic samples and the other numbers.
      {"@l: [1, 2]", "l[0] != 7 ? 3 : 3", {"true", "false", "0", "97", "''", "'x'", "any:false", "any:true", "7", "3"}},
  };
  for (const auto& c : cases) {
    SlotPage page(c.declarations, "e: {" + c.expression + "}");
    auto slots = page.slots();
    ASSERT_EQ(slots.size(), 1u) << c.expression;
    EXPECT_EQ(shown(slots[0].perturbedValues()), c.values) << c.expression;
  }
}

TEST(ReactiveProbeSamples, ThreeVariablesTryNoPoolPairs) {
  SlotPage probed("@a: 1 @b: 2 @c: 4", "e: {a * 10000 + b * 100 + c}");
  auto values = shown(probed.slots().at(0).perturbedValues());
  // 3 variables x (2 samples + 2 further literals) single changes at most, plus 8 combinations.
  EXPECT_LE(values.size(), 3u * 4u + 8u);
  // (0, 0, 0) and the one-hot 97s are among them.
  for (const char* expected : {"0", "970000", "9700", "97", "979797"}) {
    EXPECT_NE(std::find(values.begin(), values.end(), expected), values.end()) << expected;
  }
}

TEST(ReactiveProbeSamples, VariableSlotsLiteralsAndRestoredValues) {
  SlotPage page("@k: 3 @m: 0", "$k e: {k + 1} if: $k key: $k");
  auto slots = page.slots();
  // The positional variable and `e`; `if` and `key` steer the compile and give no slot.
  ASSERT_EQ(slots.size(), 2u);
  const ReactiveSlot* positional = slots[0].index >= 0 ? &slots[0] : &slots[1];
  const ReactiveSlot* named = slots[0].index >= 0 ? &slots[1] : &slots[0];
  EXPECT_EQ(shown(positional->perturbedValues()), (Texts{"0", "97"}));
  EXPECT_TRUE(positional->literalValues().empty());
  EXPECT_EQ(named->key, "e");
  EXPECT_EQ(shown(named->literalValues()), (Texts{"1"}));
  EXPECT_EQ(page.variable("k")->value(), TovikValue(3));

  // A map variable is probed with any-maps; a subscript reads their answer.
  SlotPage record("@r: 0", "e: {r['done'] ? 10 : 20}");
  auto map = TovikValue::map();
  map.asMap()->set("done", false);
  record.variable("r")->setValueWithoutNotify(map);
  EXPECT_EQ(shown(record.slots().at(0).perturbedValues()), (Texts{"10"}));
  EXPECT_TRUE(record.variable("r")->value() == map);

  // Writing into a slot replaces the expression; the caller writes the raw value back.
  TovikValue raw = named->read();
  named->write(TovikValue(9));
  EXPECT_EQ(named->read(), TovikValue(9));
  named->write(raw);
  EXPECT_TRUE(named->read().objectAs<language::TovikExpressionContext>());

  SlotPage state("@k: 3", "e: $k");
  EXPECT_EQ(state.slots().size(), 1u);
  testing::Doc stateDoc("Column @k: 3\n  State value: $k\n");
  std::vector<ReactiveSlot> none;
  collectReactiveSlots(*stateDoc.first().childElements().at(0), none);
  EXPECT_TRUE(none.empty());
}

TEST(ReactiveProbeSamples, ValuesAcrossWidths) {
  SlotPage page("@w: 800 @k: 1", "e: {w < 600 ? 10 : 20} f: {w - 32} g: {w + k}");
  VariableSet widths;
  widths.add(page.variable("w"));
  auto slots = page.slots();
  ASSERT_EQ(slots.size(), 3u);
  // At width 1 the narrow branch; the wide width gives the build-time value again.
  EXPECT_EQ(shown(slots[0].valuesAcrossWidths(widths, 2000)), (Texts{"10"}));
  EXPECT_EQ(shown(slots[1].valuesAcrossWidths(widths, 2000)), (Texts{"-31", "3968"}));
  // A slot that reads a variable outside the width set is not probed across widths.
  EXPECT_TRUE(slots[2].valuesAcrossWidths(widths, 2000).empty());
  EXPECT_EQ(page.variable("w")->value(), TovikValue(800));
}

}  // namespace
}  // namespace tovik::web
