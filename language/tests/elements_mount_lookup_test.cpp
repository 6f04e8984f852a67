#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "language/elements/element_tree_walk.h"
#include "language/expression/tovik_expression_context.h"
#include "language/tests/parser_test_support.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {
namespace {

// Each element mounted on its own, parents first: lookups walk every ancestor.
void mountOneByOne(TovikElement& element) {
  element.setMountedToWidgetTree();
  for (const TovikElementPtr& child : element.childElements()) mountOneByOne(*child);
}

// What mounting bound, element by element: values as text, and each variable as the order in
// which it was first met, so that two trees bound to the same variables compare equal.
class BindingDump {
 public:
  std::string of(const TovikElement& root) {
    walk(root, 0);
    return out_;
  }

 private:
  void walk(const TovikElement& element, int depth) {
    out_ += std::to_string(depth) + " " + element.name.value_or("") + ":";
    for (const auto& [key, value] : element.params) out_ += " " + key.str() + "=" + text(value);
    for (const TovikValue& value : element.positional) out_ += " " + text(value);
    out_ += "\n";
    for (const TovikElementPtr& child : element.childElements()) walk(*child, depth + 1);
  }
  std::string text(const TovikValue& value) {
    if (const auto* variable = value.objectPtr<TovikSubscribeVariable>()) {
      const auto [at, added] = variables_.emplace(variable, variables_.size());
      return "var" + std::to_string(at->second) + "(" + tovikTextForm(variable->value()) + ")";
    }
    // An expression by the variables it reads and what it gives now.
    if (auto* expression = value.objectPtr<TovikExpressionContext>()) {
      std::string read = "expr(";
      for (const auto& variable : expression->readVariables()) read += text(TovikValue(variable)) + " ";
      return read + "= " + tovikTextForm(expression->evaluate()) + ")";
    }
    return tovikTextForm(value);
  }
  std::map<const TovikSubscribeVariable*, std::size_t> variables_;
  std::string out_;
};

// A chain `levels` deep under a box declaring `count`, redeclared halfway down; each level
// reads it by reference and by expression, and reads a name nobody declares.
std::string deepChain(int levels) {
  std::string text = "Box @count: 1 label: \"top\"\n";
  for (int level = 1; level <= levels; ++level) {
    text += std::string(static_cast<std::size_t>(level) * 2, ' ') + "Row";
    if (level == levels / 2) text += " @count: 7";
    text += " n: {count + " + std::to_string(level) + "} t: $count u: $missing l: {label}\n";
  }
  return text;
}

TEST(MountLookup, AWalkOfTheWholeTreeBindsWhatMountingEachElementAloneBinds) {
  const std::vector<std::string> documents = {
      // A nearer declaration hides an enclosing one; a sibling after it does not see it.
      "Box @query: \"outer\"\n  Field text: @query\n    Hint $query\n  Other $query\n",
      // A sibling before a declaration looks the name up first.
      "Box\n  First v: $x w: {x}\n  Second @x: 1\n    Inner v: $x w: {x}\n  Third v: $x\n",
      // An expression reads the enclosing parameter of its own key, not itself.
      "Box label: \"outer\"\n  Text label: {label} n: {2 * 21} {3}\n    Deeper label: {label}\n",
      "Box @visible: true\n  Panel @shown: $visible label: $visible\n    Leaf $shown $visible\n",
      // An element's parameter set after one of its own expressions looked for it.
      "Box\n  Row a: {b} b: {1} c: {b}\n    Leaf $b {b}\n",
      // Member paths, found and not.
      "Box user: [name: \"Ann\"]\n  Row\n    Text $user.name {user.name} $user.age\n",
      // Object parameters mount with their holder.
      "Box @tone: 3\n  Card #style c: $tone\n    Leaf $tone\n",
      // Macro copies many levels deep, each reading what the usage's box declares.
      "@Item\n  Row v: {count} t: $count\n    $Item\n    Leaf $count\nBox @count: 2\n  $Item\n",
      deepChain(300),
  };
  for (const std::string& text : documents) {
    SCOPED_TRACE(text.substr(0, 200));
    auto alone = TovikElementParser::fromString(text);
    auto walked = TovikElementParser::fromString(text);
    mountOneByOne(*alone);
    mountElementTree(*walked);
    EXPECT_EQ(BindingDump().of(*walked), BindingDump().of(*alone));
  }
}

TEST(MountLookup, TheDocumentsResolverIsAskedAtEveryLookupThatFindsNoElement) {
  const std::string text = "Box\n  Row a: $theme b: {theme}\n    Leaf c: $theme\n  Row d: $theme\n";
  std::vector<std::string> asked[2];
  auto alone = TovikElementParser::fromString(text);
  auto walked = TovikElementParser::fromString(text);
  int answers = 0;
  alone->resolver = [&](const std::string& name) {
    asked[0].push_back(name);
    return TovikValue(++answers);
  };
  mountOneByOne(*alone);
  answers = 0;
  walked->resolver = [&](const std::string& name) {
    asked[1].push_back(name);
    return TovikValue(++answers);
  };
  mountElementTree(*walked);
  EXPECT_EQ(asked[1], asked[0]);
  EXPECT_EQ(asked[1].size(), 4u);
  EXPECT_EQ(BindingDump().of(*walked), BindingDump().of(*alone));
}

TEST(MountLookup, LookupsAfterTheWalkSeeParametersSetSince) {
  for (const std::string text : {"Box\n  Row\n    Leaf v: $later\n", "Box\n  Row\n    Leaf v: {1 +}\n"}) {
    SCOPED_TRACE(text);
    auto root = TovikElementParser::fromString(text);
    try {
      mountElementTree(*root);
    } catch (const std::exception&) {
      // An expression that does not read ends the walk; what it remembered must go with it.
    }
    TovikElement& box = *root->children[0];
    const TovikElement& leaf = *box.childElements()[0]->childElements()[0];
    EXPECT_FALSE(leaf.hasVariable("later"));
    box.params.set("later", TovikValue(5));
    EXPECT_TRUE(leaf.hasVariable("later"));
    EXPECT_TRUE(leaf.getVariableValue("later") == TovikValue(5));
  }
}

}  // namespace
}  // namespace tovik::language
