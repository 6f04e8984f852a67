/*
 * Runs the border and hoisting passes over hand-built WebNode trees and checks which reactive
 * style bindings turn into static CSS. HoistPage supplies parsed variables, expressions and their
 * origins, while nodes and bindings are put together by hand so that a rule can be tried in
 * isolation. A hoisted binding leaves its node's list and reappears as a style, a container style
 * or a custom property named in data-tovik-vars; a refused one stays in the list. Normalising
 * borders differs in that it renames bindings and removes none.
 */
#include <gtest/gtest.h>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/style_hoister.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

// k and f change in the browser; w carries a layout width.
struct HoistPage {
  // The handler assigns k and f but not w, which is what separates browser variables from
  // build-time ones here. The child's parameters a to e are the expressions the tests pick by key.
  HoistPage()
      : doc("Column @k: 8 @f: true @w: 800 onTap: (){k = 1; f = false}\n"
            "  Text a: {w - 32} b: {w < 600 ? 16 : 24} c: {k * 2} d: {k + 2} e: {w < 600 ? true : 24}\n"),
        origins(OriginModel::analyze(*doc.root)) {
    widths.add(variable("w"));
  }
  VariablePtr variable(const std::string& name) {
    return doc.first().params.find(name)->objectAs<language::TovikSubscribeVariable>();
  }
  std::shared_ptr<language::TovikExpressionContext> expression(const std::string& key) {
    return doc.first().childElements().at(0)->params.find(key)->objectAs<language::TovikExpressionContext>();
  }
  std::string key(const std::string& name) { return origins.jsKey(*variable(name)); }
  // Must precede `origins`, whose initialiser walks `doc.root`.
  testing::Doc doc;
  OriginModel origins;
  VariableSet widths;
};

// Callers pass either an expression or a variable; the border test passes neither because only the
// names matter there. The unit starts as "px", and tests that need another unit or a state set it
// on the returned binding.
Binding styleBinding(const std::string& name, std::shared_ptr<language::TovikExpressionContext> expression,
                     VariablePtr variable = nullptr, std::optional<std::string> pieceTemplate = std::nullopt) {
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = name;
  binding.expression = std::move(expression);
  binding.variable = std::move(variable);
  binding.coerce = "px";
  binding.templateText = std::move(pieceTemplate);
  return binding;
}

// The reference stays valid when more children are added, because the parent holds its children
// through owning pointers and growing the list moves only those.
WebNode& addChild(WebNode& parent) {
  parent.children.push_back(makeNode("div"));
  return *parent.children.back();
}

// A solid border turns into an outline with a negative offset of the same width, so 2px gives -2px
// and the line is drawn inside the box edge. A dashed border, `none`, or a node that already sets
// an outline colour keeps its border.
TEST(ReactiveHoisting, BordersBecomeOutlines) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> styles;
    std::optional<std::string> outline, offset, border;
  } cases[] = {
      {{{"border", "1px solid red"}}, "1px solid red", "-1px", std::nullopt},
      {{{"border", "2px solid #ccc"}, {"color", "red"}}, "2px solid #ccc", "-2px", std::nullopt},
      {{{"border", "1px solid red"}, {"outline-color", "blue"}}, std::nullopt, std::nullopt, "1px solid red"},
      {{{"border", "2px dashed #ccc"}}, std::nullopt, std::nullopt, "2px dashed #ccc"},
      {{{"border", "none"}}, std::nullopt, std::nullopt, "none"},
  };
  for (const auto& c : cases) {
    WebNode node("div");
    for (const auto& [name, value] : c.styles) node.styles.set(name, value);
    Binding colour = styleBinding("border-color", nullptr);
    Binding other = styleBinding("width", nullptr);
    // The colour binding comes second, so the checks also show that a rename leaves the order and
    // the neighbouring binding alone.
    node.bindings = {other, colour};
    WebNode parent("div");
    parent.children.push_back(std::make_unique<WebNode>(std::move(node)));
    WebCompiler::normalizeBorders(parent);
    const WebNode& done = *parent.children[0];
    // Turns a missing style into an empty optional, so that absence can be compared with the table
    // like a value.
    auto text = [](const std::string* value) { return value ? std::optional<std::string>(*value) : std::nullopt; };
    EXPECT_EQ(text(done.styles.find("outline")), c.outline) << c.styles.front().second;
    EXPECT_EQ(text(done.styles.find("outline-offset")), c.offset);
    EXPECT_EQ(text(done.styles.find("border")), c.border);
    // Bindings are renamed in place, and only when the border went away.
    EXPECT_EQ(*done.bindings[0].name, "width");
    EXPECT_EQ(*done.bindings[1].name, c.outline ? "outline-color" : "border-color");
  }
}

TEST(ReactiveHoisting, ContainerLengthsAndChoices) {
  HoistPage page;
  WebNode root("div");
  WebNode& wrapper = addChild(root);
  wrapper.bindings.push_back(styleBinding("width", nullptr, page.variable("w")));
  WebNode& length = addChild(wrapper);
  length.bindings.push_back(styleBinding("width", page.expression("a")));
  WebNode& choice = addChild(wrapper);
  // The template wraps whichever value is chosen, so 24 becomes "24px 0" and 16 becomes "16px 0".
  choice.bindings.push_back(styleBinding("padding", page.expression("b"), nullptr, "{} 0"));
  WebNode& refused = addChild(wrapper);
  refused.bindings.push_back(styleBinding("width", page.expression("e")));
  WebNode& notPx = addChild(wrapper);
  Binding degrees = styleBinding("width", nullptr, page.variable("w"));
  degrees.coerce = "deg";
  notPx.bindings.push_back(degrees);
  // A sibling of the wrapper with the same expression as `length`; only its place in the tree
  // differs.
  WebNode& outside = addChild(root);
  outside.bindings.push_back(styleBinding("width", page.expression("a")));

  // Keyed by node address, so the wrapper must not move or be replaced before hoistPage has run.
  ContainerWidthVars containers{{&wrapper, page.widths}};
  StyleHoister hoister(page.origins, containers);
  hoister.hoistPage(root);

  EXPECT_EQ(*wrapper.styles.find("width"), "100cqi");
  EXPECT_TRUE(wrapper.bindings.empty());
  EXPECT_EQ(*length.styles.find("width"), "calc(100cqi - 32px)");
  EXPECT_TRUE(length.bindings.empty());
  // The plain style takes the value for wide containers, 24, and the query below 600 overrides it
  // with 16.
  EXPECT_EQ(*choice.styles.find("padding"), "24px 0");
  ASSERT_EQ(choice.containerStyles.size(), 1u);
  EXPECT_EQ(choice.containerStyles.begin()->first, "max-width: 599.98px");
  EXPECT_EQ(*choice.containerStyles.begin()->second.find("padding"), "16px 0");
  EXPECT_TRUE(choice.bindings.empty());
  // Only nodes with container styles are listed; the wrapper and `length`, which got plain styles,
  // are not.
  EXPECT_EQ(hoister.containerNodes(), (std::vector<WebNode*>{&choice}));
  // A branch that is neither a number nor a text is no container choice; w is not a browser
  // variable, so nothing else hoists it either.
  EXPECT_EQ(refused.bindings.size(), 1u);
  EXPECT_TRUE(refused.containerStyles.empty());
  EXPECT_EQ(notPx.bindings.size(), 1u);
  // Outside the layout builder the width variables are plain build-time variables.
  EXPECT_EQ(outside.bindings.size(), 1u);
}

TEST(ReactiveHoisting, CustomPropertiesAndTheRoot) {
  HoistPage page;
  WebNode root("div");
  root.bindings.push_back(styleBinding("width", page.expression("c")));
  root.bindings.push_back(styleBinding("height", nullptr, page.variable("w")));
  WebNode& box = addChild(root);
  box.bindings.push_back(styleBinding("width", page.expression("c")));
  box.bindings.push_back(styleBinding("height", page.expression("d")));
  Binding hover = styleBinding("width", page.expression("c"));
  hover.state = "hover";
  box.bindings.push_back(hover);

  // The root is a layout builder's wrapper here: its container length is still applied.
  ContainerWidthVars containers{{&root, page.widths}};
  StyleHoister hoister(page.origins, containers);
  hoister.hoistPage(root);

  // The root keeps its binding on k and gets no data-tovik-vars, although the same expression
  // hoists on its child `box`.
  ASSERT_EQ(root.bindings.size(), 1u);
  EXPECT_EQ(*root.bindings[0].name, "width");
  EXPECT_EQ(*root.styles.find("height"), "100cqi");
  EXPECT_FALSE(root.attributes.contains("data-tovik-vars"));

  const std::string k = page.key("k");
  EXPECT_EQ(*box.styles.find("width"), "calc(calc(var(--v-" + k + ", 8) * 2) * 1px)");
  // The hover binding stays even though its expression equals the hoisted width, since it applies
  // to a state and not to the base style.
  ASSERT_EQ(box.bindings.size(), 1u);
  EXPECT_EQ(box.bindings[0].state, std::optional<std::string>("hover"));
  // Width and height both read k, yet the property is named once here, and k is likewise collected
  // once in numberStyleVars.
  EXPECT_EQ(*box.attributes.find("data-tovik-vars"), "v-" + k);
  ASSERT_EQ(hoister.numberStyleVars().items().size(), 1u);
  EXPECT_EQ(hoister.numberStyleVars().items()[0], page.variable("k"));
  EXPECT_TRUE(hoister.boolStyleVars().empty());

  // A list row template is walked on its own, with no width variables and no root.
  WebNode row("div");
  row.bindings.push_back(styleBinding("width", page.expression("c")));
  row.bindings.push_back(styleBinding("height", nullptr, page.variable("w")));
  hoister.hoistTemplate(row);
  // The width on k is hoisted although `row` is the top node, unlike on a page root. The height on
  // w remains because templates are given no width variables.
  EXPECT_EQ(row.bindings.size(), 1u);
  EXPECT_EQ(*row.attributes.find("data-tovik-vars"), "v-" + k);
}

// Numbers get a px suffix and lose an empty fraction, so 4.0 gives "4px"; texts pass through
// unchanged and a boolean gives no length.
TEST(ReactiveHoisting, CssLengthsAndConsumerLists) {
  EXPECT_EQ(asCssLength(language::TovikValue(16)), std::optional<std::string>("16px"));
  EXPECT_EQ(asCssLength(language::TovikValue(12.5)), std::optional<std::string>("12.5px"));
  EXPECT_EQ(asCssLength(language::TovikValue(4.0)), std::optional<std::string>("4px"));
  EXPECT_EQ(asCssLength(language::TovikValue("auto")), std::optional<std::string>("auto"));
  EXPECT_EQ(asCssLength(language::TovikValue(true)), std::nullopt);
  WebNode node("div");
  // The repeated "v-a_1" is dropped, and names keep the order in which they were first added.
  for (const char* name : {"v-a_1", "b-f_2", "v-a_1"}) markVarConsumer(node, name);
  EXPECT_EQ(*node.attributes.find("data-tovik-vars"), "v-a_1 b-f_2");
}

}  // namespace
}  // namespace tovik::web
