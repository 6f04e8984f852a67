/*
 * Pins how parameters are fetched from an element by position or by name and turned into the type
 * asked for. Value readers look through a variable to its current value, while the readers for one
 * kind hand back the variable, object or callback itself. Something absent or of the wrong kind
 * comes back as none, nullopt or nullptr, depending on the reader. Elements are parsed from text,
 * and the last test adds its parameters by hand.
 */
#include "web/element_read.h"

#include <gtest/gtest.h>

#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using testing::Doc;

// An integer key is a position and a string key is a name. Only 7 and "x" have positions here, so
// 2 is already past the end, and -1 does not count back from the last one.
TEST(ElementRead, KeysOutOfRangeAndAbsent) {
  Doc doc("Box 7 \"x\" name: \"n\"");
  auto& box = doc.first();
  EXPECT_TRUE(ElementRead::rawAt(box, std::int64_t{-1}).isNone());
  EXPECT_TRUE(ElementRead::rawAt(box, std::int64_t{2}).isNone());
  EXPECT_EQ(ElementRead::numAt(box, std::int64_t{0}), 7);
  EXPECT_EQ(ElementRead::strAt(box, std::int64_t{1}), "x");
  EXPECT_EQ(ElementRead::strAt(box, std::string("name")), "n");
  EXPECT_FALSE(ElementRead::hasAt(box, "missing"));
  EXPECT_EQ(ElementRead::strAt(box, std::string("missing")), std::nullopt);
}

// Text counts as a number only when all of it is one: " 12 " is trimmed to 12, "12px" is refused
// and "0x1F" gives 16 + 15 = 31. In the other direction, 3.0 keeps its fraction as text, so a real
// stays distinct from the integer 3.
TEST(ElementRead, TextAndNumberForms) {
  Doc doc("Box a: \" 12 \" b: \"12px\" c: true d: 3.0 e: 3 f: \"0x1F\"");
  auto& box = doc.first();
  EXPECT_EQ(ElementRead::numAt(box, std::string("a")), 12);
  EXPECT_EQ(ElementRead::numAt(box, std::string("b")), std::nullopt);
  EXPECT_EQ(ElementRead::numAt(box, std::string("c")), std::nullopt);
  EXPECT_EQ(ElementRead::strAt(box, std::string("d")), "3.0");
  EXPECT_EQ(ElementRead::strAt(box, std::string("e")), "3");
  EXPECT_EQ(ElementRead::numAt(box, std::string("f")), 31);
}

TEST(ElementRead, KindsAreExact) {
  Doc doc("Box @flag: true\n  Panel label: \"x\" shown: $flag tap: {flag = false}\n    #web tag: nav");
  // The panel is a reference into the tree that doc owns, so doc has to outlive it.
  auto& panel = *doc.first().childElements().at(0);
  EXPECT_EQ(ElementRead::objAt(panel, "label"), nullptr);
  EXPECT_NE(ElementRead::objAt(panel, "web"), nullptr);
  // One parameter answers in two ways: varAt returns the variable itself, and read returns the
  // value it holds now.
  EXPECT_NE(ElementRead::varAt(panel, std::string("shown")), nullptr);
  EXPECT_EQ(ElementRead::exprAt(panel, std::string("shown")), nullptr);
  EXPECT_TRUE(ElementRead::read(panel, std::string("shown")) == language::TovikValue(true));
  auto callback = ElementRead::cbAt(panel, "tap");
  // Without this check a null callback could match a failed cast below, and the comparison would
  // pass for the wrong reason.
  ASSERT_NE(callback, nullptr);
  // A callback reads as itself, uncalled.
  EXPECT_EQ(ElementRead::read(panel, std::string("tap")).objectAs<language::TovikCallbackVariable>(),
            callback);
}

// A path that cannot be followed reads as absent and raises no error. That covers a missing key, a
// list index that is not a number, and a step into plain text.
TEST(ElementRead, MemberPathsThatRunOut) {
  Doc doc("Panel\n");
  auto& panel = doc.first();
  auto user = language::TovikValue::map();
  user.asMap()->set("name", "Ann");
  user.asMap()->set("tags", language::TovikValue::list({"a"}));
  auto variable = std::make_shared<language::TovikSubscribeVariable>(user);
  auto view = [&](std::vector<std::string> path) {
    return language::TovikValue(
        std::make_shared<language::TovikMemberSubscribeVariable>(variable, std::move(path)));
  };
  panel.params.set("a", view({"name"}));
  panel.params.set("b", view({"missing"}));
  panel.params.set("c", view({"tags", "x"}));
  // List positions are given as text in a path, so "0" picks the first tag.
  panel.params.set("d", view({"tags", "0"}));
  panel.params.set("e", view({"name", "deeper"}));
  EXPECT_EQ(ElementRead::strAt(panel, std::string("a")), "Ann");
  EXPECT_EQ(ElementRead::strAt(panel, std::string("b")), std::nullopt);
  EXPECT_EQ(ElementRead::numAt(panel, std::string("c")), std::nullopt);
  EXPECT_EQ(ElementRead::strAt(panel, std::string("d")), "a");
  EXPECT_TRUE(ElementRead::read(panel, std::string("e")).isNone());
  EXPECT_NE(ElementRead::varAt(panel, std::string("a")), nullptr);
}

}  // namespace
}  // namespace tovik::web
