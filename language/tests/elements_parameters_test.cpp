/*
 * Checks how parameters written in source text become values, mostly by parsing a small document,
 * mounting its elements and reading their params. Until an element mounts, references and
 * expressions wait in its raw parameters and pending expressions; mounting resolves them against
 * the enclosing elements and empties those stores. Because a reference needs its enclosing
 * variable to exist already, the tests mount parents before children. Pointer equality between
 * variables is how they tell a shared variable from a separate one with an equal value. The last
 * two tests turn to the keys themselves, whose storage depends on their length.
 */
#include <gtest/gtest.h>

#include "language/elements/tovik_multi_child_element.h"
#include "language/tests/parser_test_support.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {
namespace {

// Mounts from the top, as the renderer builds, and returns the element at the path of child indexes.
TovikElement& mountPath(TovikRootElement& root, std::vector<std::size_t> path) {
  // An empty path mounts and returns the root alone. An index past the children makes at() throw,
  // which fails the test. The result refers into the tree, so it is valid only while the tree
  // lives.
  TovikElement* element = &root;
  element->setMountedToWidgetTree();
  for (std::size_t index : path) {
    element = element->childElements().at(index).get();
    element->setMountedToWidgetTree();
  }
  return *element;
}

// The raw pointer serves for identity: two equal results mean one shared variable, not merely
// equal contents. It does not keep the variable alive.
TovikSubscribeVariable* variableOf(const TovikValue& value) {
  return value.objectPtr<TovikSubscribeVariable>();
}

TEST(ElementsParameters, ReferencesBindAtMount) {
  auto root = TovikElementParser::fromString("Box @title: \"Hi\"\n  Text $title");
  auto& box = mountPath(*root, {0});
  auto& text = mountPath(*root, {0, 0});
  // The parameter is filed under "title", without the @ that declared it.
  auto* title = variableOf(*box.params.find("title"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->value() == TovikValue("Hi"));
  // $title in the child gives the box's variable object itself, so later changes would be seen by
  // both.
  EXPECT_EQ(variableOf(text.positional[0]), title);
  EXPECT_TRUE(text.rawParams().empty());

  // Replacing the root lets go of the first tree, so box, text and title must not be used from
  // here on.
  root = TovikElementParser::fromString("Box @items: [1, 2]\n");
  auto* items = variableOf(*mountPath(*root, {0}).params.find("items"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(tovikTextForm(items->value()), "[1, 2]");
}

TEST(ElementsParameters, DeclarationsShadowEnclosingOnes) {
  // `text: @query` does two things on Field: it declares a variable named query and makes it the
  // value of text. Hint then finds the nearest query, Field's, and not the one on Box.
  auto root = TovikElementParser::fromString("Box @query: \"outer\"\n  Field text: @query\n    Hint $query");
  auto& box = mountPath(*root, {0});
  auto& field = mountPath(*root, {0, 0});
  auto& hint = mountPath(*root, {0, 0, 0});
  auto* own = variableOf(*field.params.find("query"));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, variableOf(*box.params.find("query")));
  EXPECT_EQ(variableOf(*field.params.find("text")), own);
  EXPECT_EQ(variableOf(hint.positional[0]), own);
  // Both names are listed because both hold the one variable; the parameter that was written comes
  // before the name it declares.
  EXPECT_EQ(field.reactiveVariableNames(), (std::vector<std::string>{"text", "query"}));
}

TEST(ElementsParameters, BindingAnEnclosingVariable) {
  auto root = TovikElementParser::fromString("Box @visible: true\n  Panel @shown: $visible label: $visible");
  auto& box = mountPath(*root, {0});
  auto* visible = variableOf(*box.params.find("visible"));
  // The panel is fetched without mounting, since reactiveParamNames is checked while the
  // parameters are still as written. Only shown carries an @, so label is absent although it also
  // refers to a variable.
  auto& panel = static_cast<TovikElement&>(*root->children[0]->childElements()[0]);
  EXPECT_EQ(panel.reactiveParamNames(), std::vector<std::string>{"shown"});
  mountPath(*root, {0, 0});
  // Given an existing variable, @shown takes that variable itself instead of wrapping it in a new
  // one.
  EXPECT_EQ(variableOf(*panel.params.find("shown")), visible);
  EXPECT_EQ(variableOf(*panel.params.find("label")), visible);

  // Here n is a plain 3 with no variable behind it, so @count has to create its own, starting at
  // 3.
  root = TovikElementParser::fromString("Box n: 3\n  Panel @count: $n");
  auto& plain = mountPath(*root, {0, 0});
  auto* count = variableOf(*plain.params.find("count"));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->value() == TovikValue(3));
}

TEST(ElementsParameters, VariableLookup) {
  auto root = TovikElementParser::fromString("Box\n  Leaf\n");
  auto& box = mountPath(*root, {0});
  auto& leaf = mountPath(*root, {0, 0});
  auto user = TovikValue::map();
  auto address = TovikValue::map();
  // asMap() reaches the map the value points to, so setting through it changes address itself.
  address.asMap()->set("city", "Oslo");
  user.asMap()->set("address", address);
  box.params.set("user", user);
  box.params.set("rows", TovikValue::list({"a", "b"}));
  EXPECT_TRUE(leaf.getVariableValue("user.address.city") == TovikValue("Oslo"));
  // rows has two items, at 0 and 1; index 2 reads as nothing instead of throwing.
  EXPECT_TRUE(leaf.getVariableValue("rows.2").isNone());
  EXPECT_TRUE(leaf.getVariableValue("rows.1") == TovikValue("b"));
  EXPECT_TRUE(leaf.getVariableValue("nothing.here").isNone());
  EXPECT_TRUE(leaf.hasVariable("user"));
  // hasVariable takes the whole string as one name and does not walk the dots, unlike
  // getVariableValue.
  EXPECT_FALSE(leaf.hasVariable("user.address"));
  EXPECT_FALSE(leaf.hasVariable("nothing"));

  auto variable = std::make_shared<TovikSubscribeVariable>(user);
  box.params.set("live", TovikValue(variable));
  // Once a path passes through a variable, the result is a view that follows the variable, not the
  // text found at that moment.
  auto member = leaf.getVariableValue("live.address.city").objectAs<TovikMemberSubscribeVariable>();
  ASSERT_NE(member, nullptr);
  EXPECT_TRUE(member->value() == TovikValue("Oslo"));
  auto moved = TovikValue::map();
  auto elsewhere = TovikValue::map();
  elsewhere.asMap()->set("city", "Rome");
  moved.asMap()->set("address", elsewhere);
  // The whole map is replaced, not just the city, so the view must walk address.city again from
  // the new value to read "Rome".
  variable->setValue(moved);
  EXPECT_TRUE(member->value() == TovikValue("Rome"));
}

TEST(ElementsParameters, ResolversAreTheLastResort) {
  auto root = TovikElementParser::fromString("Leaf\n");
  auto& leaf = *root->children[0];
  EXPECT_TRUE(leaf.getVariableValue("theme").isNone());
  ambientResolver = [](const std::string& name) { return TovikValue("ambient " + name); };
  EXPECT_TRUE(leaf.getVariableValue("theme") == TovikValue("ambient theme"));
  // Both resolvers can answer now, and the one on the root wins over the ambient one.
  root->resolver = [](const std::string& name) { return TovikValue("own " + name); };
  EXPECT_TRUE(leaf.getVariableValue("theme") == TovikValue("own theme"));
  // A name that only a resolver can supply does not count as a variable.
  EXPECT_FALSE(leaf.hasVariable("theme"));
  // The ambient resolver is not tied to this root, so leaving it set would let it answer lookups
  // in later tests.
  ambientResolver = nullptr;
}

TEST(ElementsParameters, ExpressionsArePreparedAtMount) {
  auto root = TovikElementParser::fromString("Box label: \"outer\"\n  Text label: {label} n: {2 * 21} {3}");
  auto& text = mountPath(*root, {0, 0});
  // Mounting consumes the pending expressions: each result moves to params or positional under its
  // own key.
  EXPECT_TRUE(text.expressions().empty());
  // The expression reads the enclosing label, not its own parameter.
  EXPECT_TRUE(*text.params.find("label") == TovikValue("outer"));
  EXPECT_TRUE(*text.params.find("n") == TovikValue(42));
  EXPECT_TRUE(text.positional[0] == TovikValue(3));
  // No key may stay marked as being prepared after the mount has finished.
  EXPECT_FALSE(text.preparingKey().has_value());

  // An expression under an @ key is evaluated first, and its result becomes the starting value of
  // the new variable.
  root = TovikElementParser::fromString("Box @count: {1}\n");
  auto* count = variableOf(*mountPath(*root, {0}).params.find("count"));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->value() == TovikValue(1));
}

TEST(ElementsParameters, MountingIsOnceAndSkipsDefinitions) {
  auto root = TovikElementParser::fromString("@Def x: $y\n  Text\nBox\n  #style c: $z\n");
  auto& definition = *root->children[0];
  // Mounting a definition does nothing: its flag stays false and $y stays raw.
  definition.setMountedToWidgetTree();
  EXPECT_FALSE(definition.mounted);
  EXPECT_FALSE(definition.rawParams().empty());
  auto& box = *root->children[1];
  // The style element is a parameter value, not a child, yet it mounts together with the box that
  // holds it. Nothing declares z, and its raw parameters are emptied all the same.
  box.setMountedToWidgetTree();
  auto* style = box.params.find("style")->objectPtr<TovikElement>();
  EXPECT_TRUE(style->mounted);
  EXPECT_TRUE(style->rawParams().empty());
}

TEST(ElementsParameters, RootDeclaresVariablesAtOnce) {
  // There is no mount call here: the root's parameters are already bound when parsing returns.
  auto root = TovikElementParser::fromString(":plain\n@count: 0\nname: x\n");
  auto* count = variableOf(*root->params.find("count"));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->value() == TovikValue(0));
  EXPECT_TRUE(*root->params.find("name") == TovikValue("x"));
  EXPECT_TRUE(root->positional.at(0) == TovikValue("plain"));
  EXPECT_TRUE(root->rawParams().empty());
}

// A key is held in the element's own word up to seven characters and on the heap beyond, for
// every kind of value that follows it, and on the root as on a line.
TEST(ElementsParameters, KeysOfEveryLengthReachTheirValues) {
  // The lengths are 1, 7, 8 and 28. The added X, L and E also push the seven-character key to
  // eight, so one document mixes both storage forms.
  for (const std::string key : {"k", "sevenCh", "eightChr", "a_rather_long_parameter_name"}) {
    auto root = TovikElementParser::fromString("Box " + key + ": 5 @" + key + "X: 1 " + key + "L: [1] " +
                                               key + "E: {2}\n" + key + ": top\n");
    const TovikElement& box = *root->children[0];
    ASSERT_NE(box.params.find(key), nullptr) << key;
    EXPECT_TRUE(*box.params.find(key) == TovikValue(5)) << key;
    // The box is never mounted, so the declaration is still raw and its key keeps the @.
    EXPECT_TRUE(box.rawParams().contains(TovikParamKey("@" + key + "X"))) << key;
    EXPECT_EQ(tovikTextForm(*box.params.find(key + "L")), "[1]") << key;
    EXPECT_TRUE(box.expressions().contains(TovikParamKey(key + "E"))) << key;
    EXPECT_TRUE(box.positional.empty()) << key;
    EXPECT_TRUE(*root->params.find(key) == TovikValue("top")) << key;
  }
}

// A pending key copied or moved is its own, and a key set from a view of itself stays whole.
TEST(ElementsParameters, APendingKeyIsAValue) {
  // The empty key is included because a key that is present but empty must still test as true.
  for (const std::string key : {"", "sevenCh", "eightChr"}) {
    TovikPendingKey original(key);
    TovikPendingKey copy = original;
    // take() hands out the text and leaves the original unset; the copy made before must not
    // notice.
    EXPECT_EQ(original.take(), key);
    EXPECT_FALSE(original);
    ASSERT_TRUE(copy);
    // The view points into the very storage being assigned, so the text must be read before that
    // storage is released or overwritten.
    copy = copy.view();
    TovikPendingKey moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved.view(), key);
  }
}

}  // namespace
}  // namespace tovik::language
