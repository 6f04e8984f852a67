/*
 * Checks the small pieces from which page script and markup are put together. Values become script
 * literals, texts and addresses are escaped for the place they go to, and callback expressions are
 * searched for the variables they use. A binding is turned into a script expression over the page
 * state, using a key function for the variable names and a flag that reports when the colour
 * helper is needed. The last test covers the wrapper nodes built around a child to carry its size
 * or its decoration.
 */
#include "web/compile/script_fragments.h"

#include <gtest/gtest.h>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/web_node.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikValue;

TEST(ScriptFragments, Literals) {
  EXPECT_EQ(jsLiteral(TovikValue()), "null");
  EXPECT_EQ(jsLiteral(TovikValue(true)), "true");
  EXPECT_EQ(jsLiteral(TovikValue(3)), "3");
  // A double keeps its fraction in the literal, so 3.0 does not print like the integer 3 above.
  EXPECT_EQ(jsLiteral(TovikValue(3.0)), "3.0");
  // The C++ escapes hide the real text: the quote and the backslash each gain a backslash, and the
  // line feed becomes the two characters \n, so the literal stays on one line.
  EXPECT_EQ(jsLiteral(TovikValue("it's a \\ \n")), "'it\\'s a \\\\ \\n'");
  EXPECT_EQ(jsLiteral(TovikValue::list({"a", "b"})), "[\"a\",\"b\"]");
  // Nothing in a literal can end the inline script element or the script line.
  EXPECT_EQ(jsLiteral(TovikValue("</script>\u2028")), "'\\u003c/script>\\u2028'");
  // Lists are written with double quotes, unlike single strings, but the less-than sign is escaped
  // in them as well.
  EXPECT_EQ(jsLiteral(TovikValue::list({"</script>"})), "[\"\\u003c/script>\"]");
}

TEST(ScriptFragments, Escapes) {
  EXPECT_EQ(escapeText("<a> & b"), "&lt;a&gt; &amp; b");
  // The ampersand is escaped even where it already starts an entity, so text that is escaped twice
  // shows its entities literally.
  EXPECT_EQ(escapeText("&lt;"), "&amp;lt;");
  // In a double-quoted attribute the quote and the ampersand are replaced, while angle brackets
  // stay as they are.
  EXPECT_EQ(escapeAttr("a \"b\" & <c>"), "a &quot;b&quot; &amp; <c>");
  struct Case {
    std::string url, expected;
  };
  const Case cases[] = {
      {"JaVaScRiPt:alert(1)", "about:blank"},
      {"java\tscript:alert(1)", "about:blank"},
      {" vbscript:x", "about:blank"},
      {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
      {"data:text/html,<script>", "about:blank"},
      {"/path/a:b", "/path/a:b"},
      {"?q=a:b", "?q=a:b"},
      {":odd", ":odd"},
      {"https://x.test/", "https://x.test/"},
      {"about", "about"},
  };
  // The scheme is compared without regard to case, leading blanks or an inner tab. A colon after a
  // slash or a question mark belongs to the path or query, so /path/a:b passes, and data: passes
  // for the image but not for text/html.
  for (const auto& c : cases) EXPECT_EQ(safeUrl(c.url), c.expected) << c.url;
}

TEST(ScriptFragments, UsageOfExpressions) {
  // The tap body assigns a from b, both declared on the enclosing Box, so the lookup has to
  // resolve names of an outer element.
  testing::Doc doc("Box @a: 1 @b: 2\n  Panel tap: (){a = b + 1}\n");
  auto& panel = *doc.first().childElements().at(0);
  auto callback = panel.params.find("tap")->objectAs<language::TovikCallbackVariable>();
  ASSERT_NE(callback, nullptr);
  auto* body = dynamic_cast<language::TovikExpressionContext*>(callback->expression().get());
  ASSERT_NE(body, nullptr);
  VariableSet reads = readsOf(*body);
  VariableSet all = writesOf(*body);
  auto a = doc.first().params.find("a")->objectAs<language::TovikSubscribeVariable>();
  auto b = doc.first().params.find("b")->objectAs<language::TovikSubscribeVariable>();
  ASSERT_EQ(reads.items().size(), 1u);
  EXPECT_EQ(reads.items()[0], b);
  // The set from writesOf holds the assigned a first and then b, which the body merely reads;
  // readsOf leaves a out.
  ASSERT_EQ(all.items().size(), 2u);
  EXPECT_EQ(all.items()[0], a);
  EXPECT_EQ(all.items()[1], b);

  language::TovikCallbackVariable noArgs({}, {});
  EXPECT_EQ(callbackArgsJs(noArgs, "_e", std::nullopt), "");
  language::TovikCallbackVariable twoArgs({"v", "w"}, {});
  // The first argument takes the event target's value, converted by Number for the number kind,
  // and the further one is declared without a value. The guard on _e yields undefined when there
  // is no event or target.
  EXPECT_EQ(callbackArgsJs(twoArgs, "_e", std::string("number")),
            "let v = (_e && _e.target) ? Number(_e.target.value) : undefined; let w; ");
}

TEST(ScriptFragments, BindingValues) {
  auto variable = std::make_shared<language::TovikSubscribeVariable>(TovikValue(4));
  ScriptKey key = [](const language::TovikSubscribeVariable&) { return std::string("w_1"); };
  // This printer yields no script lines; the bindings below name a variable directly, and their
  // expected scripts come from the key function.
  ExpressionPrinter printer = [](const language::TovikExpressionContext&) {
    return std::vector<std::string>{};
  };
  bool colour = false;
  struct Case {
    BindTarget target;
    std::optional<std::string> coerce;
    std::optional<std::string> templateText;
    TovikValue shown;
    std::string expected;
  };
  const Case cases[] = {
      {BindTarget::style, std::string("px"), std::nullopt, {}, "((state.w_1) + 'px')"},
      {BindTarget::attribute, std::string("px"), std::nullopt, {}, "state.w_1"},
      {BindTarget::style, std::string("pct"), std::nullopt, {}, "((state.w_1) * 100 + '%')"},
      {BindTarget::style, std::string("shown"), std::nullopt, {}, "(R$op.t(state.w_1) ? '' : 'none')"},
      {BindTarget::style, std::string("shown"), std::nullopt, TovikValue("flex"),
       "(R$op.t(state.w_1) ? 'flex' : 'none')"},
      {BindTarget::style, std::string("ignoring"), std::nullopt, {}, "(R$op.t(state.w_1) ? 'none' : 'auto')"},
      {BindTarget::style, std::nullopt, std::string("{}"), {}, "(\"\" + (state.w_1) + \"\")"},
      {BindTarget::style, std::nullopt, std::string("{}px"), {}, "(\"\" + (state.w_1) + \"px\")"},
  };
  // Coercions belong to style targets: px adds the unit there, but on an attribute the plain state
  // value remains. For shown, the shownValue flex replaces the empty string used when the
  // condition holds. A template is split at {} into quoted halves, and the leading empty string
  // makes the sum a text.
  for (const auto& c : cases) {
    Binding binding;
    binding.target = c.target;
    binding.variable = variable;
    binding.coerce = c.coerce;
    binding.templateText = c.templateText;
    binding.shownValue = c.shown;
    auto result = bindingValueJs(binding, key, printer, colour);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->script, c.expected);
    EXPECT_EQ(result->reads.items().size(), 1u);
  }
  // The flag is passed through each call above and must still be false, so that the colour binding
  // below is what sets it.
  EXPECT_FALSE(colour);
  Binding colourBinding;
  colourBinding.target = BindTarget::style;
  colourBinding.variable = variable;
  colourBinding.coerce = "color";
  // The $1 in wrap stands for the state expression; wrapping happens before the colour helper is
  // applied, as the nesting in the result shows.
  colourBinding.wrap = "($1 + 1)";
  EXPECT_EQ(bindingValueJs(colourBinding, key, printer, colour)->script, "R$col((state.w_1 + 1))");
  EXPECT_TRUE(colour);
  // A binding without a variable or any other source has no script value.
  EXPECT_FALSE(bindingValueJs(Binding{}, key, printer, colour));
}

TEST(WebNodes, WrappersAndOverlay) {
  auto child = makeNode("span");
  child->fillsWidth = true;
  child->fillsHeight = true;
  StyleMap styles;
  styles.set("width", "10px");
  auto wrapper = fillWrapper(styles, std::move(child));
  // The fixed width of 10px ends the child's wish to fill the width, while the height, which has
  // no style, is still passed up by the wrapper.
  EXPECT_FALSE(wrapper->fillsWidth);
  EXPECT_TRUE(wrapper->fillsHeight);
  EXPECT_EQ(*wrapper->styles.find("display"), "grid");
  StyleMap flex;
  flex.set("display", "flex");
  fillThrough(flex, wrapper.get());
  // The styles already set a display, so fillThrough adds nothing to them.
  EXPECT_EQ(flex.size(), 1u);
  // A null child is accepted and gives a wrapper without the grid display.
  EXPECT_FALSE(fillWrapper({}, nullptr)->styles.contains("display"));

  testing::Doc doc("Box\n  #decoration\n    #border style: dashed width: 2 dashLength: 6 dashGap: 3");
  auto overlay = dashedBorderOverlay(doc.object("decoration"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->tag, "svg");
  const WebNode& rect = *overlay->children.at(0);
  EXPECT_EQ(*rect.attributes.find("stroke-width"), "2");
  EXPECT_EQ(*rect.attributes.find("stroke-dasharray"), "6 3");
  EXPECT_FALSE(rect.attributes.contains("rx"));
  // The stroke is centred on the outline, so a width of 2 moves the rectangle in by half, 1px, and
  // takes 2px off its size to keep the line inside the box.
  EXPECT_EQ(*rect.styles.find("x"), "1px");
  EXPECT_EQ(*rect.styles.find("width"), "calc(100% - 2px)");

  StyleMap absolute;
  absolute.set("position", "absolute");
  auto decorated = decoratedWrapper(absolute, makeNode("span"), doc.object("decoration"));
  // An existing position is kept. Without one the wrapper becomes relative, so that in both cases
  // it is the reference box for the absolutely placed overlay.
  EXPECT_EQ(*decorated->styles.find("position"), "absolute");
  EXPECT_EQ(decorated->children.back()->tag, "svg");
  auto relative = decoratedWrapper({}, makeNode("span"), doc.object("decoration"));
  EXPECT_EQ(*relative->styles.find("position"), "relative");
  EXPECT_EQ(placementText(Placement::clientJs), "Placement.clientJs");
}

}  // namespace
}  // namespace tovik::web
