/*
 * Checks elements that turn variables into other variables or run callbacks when variables change:
 * MapValue, FilterData, Subscribes and Initializes. Each test renders a document, sets its inputs
 * through variable() and reads the outputs, while listen() counts notifications. MapValue and
 * FilterData answer within setValue itself, so their tests need no pump; the callback test pumps
 * after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace logic_value_shaping_test {

using language::TovikValue;

class ValueShapingTest : public testing::HeadlessDocumentTest {
 protected:
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  // Hands back the counter itself, shared with the callback, while the fixture keeps the listener
  // until the test ends.
  std::shared_ptr<int> listen(const std::string& name) {
    auto counter = std::make_shared<int>(0);
    listeners_.push_back(language::makeTovikListener([counter] { ++*counter; }));
    variable(name).addListener(listeners_.back());
    return counter;
  }
  void pump() { clock.advance(std::chrono::milliseconds(20)); }

 private:
  std::vector<language::TovikListener> listeners_;
};

TEST_F(ValueShapingTest, MapValueLooksUpTheInputsTextForm) {
  // The number 2 finds the key "2" because keys are compared with the input's text. Unnamed
  // arguments stand for value and to, in that order, and a missing value reads as "null".
  show("Column @status: \"sent\" @color: \"\" @n: 2 @out: \"\" @none: \"\"\n"
       "  MapValue value: $status to: $color \"open\": \"grey\" \"sent\": \"blue\" 'failed': \"red\"\n"
       "  MapValue $n $out \"2\": \"two\" default: \"other\"\n"
       "  MapValue to: $none \"null\": \"nothing\"\n",
       {100, 100});
  EXPECT_TRUE(valueOf("color") == TovikValue("blue"));
  EXPECT_TRUE(valueOf("out") == TovikValue("two"));
  EXPECT_TRUE(valueOf("none") == TovikValue("nothing"));
  const auto heard = listen("color");
  variable("status").setValue(TovikValue("failed"));
  EXPECT_TRUE(valueOf("color") == TovikValue("red"));
  EXPECT_EQ(*heard, 1);
  variable("status").setValue(TovikValue("unknown"));  // no default: the first entry
  EXPECT_TRUE(valueOf("color") == TovikValue("grey"));
  // No key is "3", so the default wins over the first entry.
  variable("n").setValue(TovikValue(3));
  EXPECT_TRUE(valueOf("out") == TovikValue("other"));
}

TEST_F(ValueShapingTest, FilterDataKeepsItemsAnsweringExactlyTrue) {
  // With min at 2 the items 3 and 4 pass. The second filter's count starts at -1, so its 0 shows
  // that the element did write a result.
  show("Column @items: [1, 2, 3, 4] @min: 2 @kept: 0 @n: -1 @ones: 0 @m: -1\n"
       "  FilterData from: $items where: (x){ x > min } data: $kept count: $n\n"
       "  FilterData from: [1, 2] where: (x){ 1 } data: $ones count: $m\n",
       {100, 100});
  EXPECT_EQ(valueOf("n").asInt(), 2);
  EXPECT_EQ(valueOf("m").asInt(), 0) << "a truthy answer other than true keeps nothing";
  const auto heardData = listen("kept");
  const auto heardCount = listen("n");
  variable("min").setValue(TovikValue(0));  // a variable that where reads
  EXPECT_EQ(valueOf("n").asInt(), 4);
  auto more = std::make_shared<language::TovikList>();
  // Against a min of 0 just the 5 passes, so the count falls from 4 to 1. The two changes so far
  // explain the two notifications on both outputs.
  more->items = {TovikValue(5), TovikValue(-1)};
  variable("items").setValue(TovikValue(more));
  EXPECT_EQ(valueOf("n").asInt(), 1);
  EXPECT_EQ(*heardData, 2) << "every application makes a new list";
  EXPECT_EQ(*heardCount, 2);
  variable("items").setValue(TovikValue("no list"));
  EXPECT_EQ(valueOf("n").asInt(), 0);
}

TEST_F(ValueShapingTest, FilterDataReportsAMissingSourceOrCallback) {
  show("Column @kept: 0 @n: -1\n  FilterData from: [1, 2] data: $kept count: $n\n", {100, 100});
  EXPECT_TRUE(reported("where", "where:(item){…}"));
  EXPECT_EQ(valueOf("n").asInt(), 0);
  // Earlier reports must go first, or the complaint about where from the previous document would
  // break the EXPECT_FALSE below.
  coercions.clear();
  show("Column @kept: 0 @n: -1\n  FilterData from: 3 where: (x){ true } data: $kept count: $n\n", {100, 100});
  EXPECT_TRUE(reported("from", "list variable or expression"));
  EXPECT_FALSE(reported("where"));
  EXPECT_EQ(valueOf("n").asInt(), 0);
}

TEST_F(ValueShapingTest, FilterReadsEveryItemOfALongList) {
  std::string items = "[";
  for (int i = 0; i < 50000; ++i) items += (i ? ", " : "") + std::to_string(i);
  items += "]";
  show("Column @items: " + items + " @kept: 0 @n: -1\n  FilterData from: $items where: (x){ x >= 0 } data: $kept count: $n\n",
       {100, 100});
  EXPECT_EQ(valueOf("n").asInt(), 50000);
  const TovikValue kept = valueOf("kept");
  // These checks end the test early, since back() on an empty list is undefined.
  ASSERT_TRUE(kept.isList());
  ASSERT_EQ(kept.asList()->items.size(), 50000u);
  EXPECT_EQ(kept.asList()->items.back(), TovikValue(49999));
}

TEST_F(ValueShapingTest, SubscribesRunsOnChangesAndInitializesOnce) {
  show("Column @v: 0 @last: 0 @inits: 0\n"
       "  Subscribes run: (){ last = v * 10 }\n"
       "  Initializes run: (){ inits = inits + 1 }\n"
       "  Subscribes run: 5\n",
       {100, 100});
  EXPECT_EQ(valueOf("last").asInt(), 0) << "it does not run on the first build";
  EXPECT_EQ(valueOf("inits").asInt(), 1);
  // Listening starts after the first build. Each new v gives a different last (10, 20, 30), so the
  // notifications match the runs one for one.
  const auto runs = listen("last");
  EXPECT_TRUE(reported("run", "callback — нужен `run:(){…}`"));
  for (int i = 1; i <= 3; ++i) {
    variable("v").setValue(TovikValue(i));
    pump();
  }
  EXPECT_EQ(*runs, 3);
  EXPECT_EQ(valueOf("last").asInt(), 30);
  EXPECT_EQ(valueOf("inits").asInt(), 1) << "rebuilds do not run it again";
}

}  // namespace logic_value_shaping_test
}  // namespace tovik::render
