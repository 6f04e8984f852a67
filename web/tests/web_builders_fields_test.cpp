/*
 * Compiles text fields, search bars and forms and checks the HTML nodes they become. A bare field
 * is a single input or textarea; labels, prefixes, icons, counters and validators put it inside a
 * wrapper, so the tests reach the input by child index. Decoration decides padding and outline,
 * and the keyboard and autofill parameters become browser attributes. The last test compiles a
 * whole form to a plan, to see that markup and script agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "web/builders/text_field_builder.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace field_builders_test {

// The marker separates a missing attribute from an empty one. That matters for flags such as
// data-tovik-field, whose value is the empty string.
std::string fieldAttr(const WebNode& node, const char* name) {
  const std::string* value = node.attributes.find(name);
  return value ? *value : "<none>";
}

std::string fieldStyle(const WebNode& node, const char* name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

struct Field {
  // Compiles in the constructor body, when compiler and doc have already been built.
  explicit Field(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  WebNode& at(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(WebBuilderFields, PlainAndFormFieldGeometry) {
  Field plain("TextField value: \"abc\"\n");
  EXPECT_EQ(plain.node->tag, "input");
  EXPECT_EQ(fieldAttr(*plain.node, "type"), "text");
  EXPECT_EQ(fieldAttr(*plain.node, "value"), "abc");
  EXPECT_EQ(fieldAttr(*plain.node, "class"), "rfield");
  EXPECT_EQ(fieldStyle(*plain.node, "padding"), "0");
  EXPECT_EQ(fieldStyle(*plain.node, "box-shadow"), "<none>");

  // A form field gets 12px above and below and an underline. The line is an inset shadow, which
  // takes no layout space, unlike a border.
  Field form("TextFormField value: \"abc\"\n");
  EXPECT_EQ(fieldStyle(*form.node, "padding"), "12px 0px");
  EXPECT_EQ(fieldStyle(*form.node, "box-shadow"), "inset 0 -1px 0 0 var(--border, rgba(0,0,0,0.42))");
  EXPECT_EQ(fieldStyle(*form.node, "border-radius"), "0");

  struct PaddingCase {
    const char* decoration;
    const char* padding;
  };
  // An outline gives 16px on all sides, and isDense lowers the vertical part to 12px. A label
  // needs 24px above and 8px below, and filled adds 16px at the sides. An explicit padding of 8
  // with an outline comes out as 8px vertically but 12px horizontally.
  for (const auto& entry : std::vector<PaddingCase>{
           {"  #decoration\n    #border outline\n", "16px 16px"},
           {"  #decoration isDense: true\n    #border outline\n", "12px 16px"},
           {"  #decoration labelText: \"Name\"\n", "24px 0px 8px 0px"},
           {"  #decoration labelText: \"Name\" filled: true\n", "24px 16px 8px 16px"},
           {"  #decoration\n    #border outline\n    #contentPadding all 8\n", "8px 12px"},
       }) {
    Field field(std::string("TextField\n") + entry.decoration);
    const WebNode* box = field.node.get();
    if (box->tag != "input")
      box = box->children.size() > 0 && box->attributes.contains("data-tovik-box") ? box : box;
    EXPECT_EQ(fieldStyle(*box, "padding"), entry.padding) << entry.decoration;
  }
  Field ring("TextField\n  #decoration\n    #border outline\n");
  EXPECT_EQ(fieldStyle(*ring.node, "box-shadow"), "inset 0 0 0 1px var(--border, rgba(0,0,0,0.38))");
  EXPECT_EQ(fieldStyle(*ring.node, "border-radius"), "4px");
  Field filled("TextField\n  #decoration labelText: \"Name\" filled: true\n");
  EXPECT_EQ(fieldStyle(*filled.node, "background"), "var(--backgroundElevated, rgba(0,0,0,0.04))");
}

TEST(WebBuilderFields, BrowserHints) {
  // Obscuring wins twice: over maxLines, since a textarea cannot hide its text, and over the email
  // keyboard type. The password hint, listed first, decides autocomplete and becomes
  // current-password because the field is obscured.
  Field secret(
      "TextField obscureText: true maxLines: 3\n  #keyboardType emailAddress\n  #autofillHints password "
      "email\n");
  EXPECT_EQ(secret.node->tag, "input");
  EXPECT_EQ(fieldAttr(*secret.node, "type"), "password");
  EXPECT_EQ(fieldAttr(*secret.node, "autocomplete"), "current-password");
  // The same hint without obscuring stays "password", and the keyboard type now sets the input
  // type.
  Field open("TextField\n  #autofillHints password\n  #keyboardType emailAddress\n");
  EXPECT_EQ(fieldAttr(*open.node, "autocomplete"), "password");
  EXPECT_EQ(fieldAttr(*open.node, "type"), "email");
  // The first hint is the one used, translated from postalCode to postal-code; nickname passes
  // through unchanged.
  EXPECT_EQ(TextFieldWebBuilder::autocomplete({"postalCode", "password"}, false), "postal-code");
  EXPECT_EQ(TextFieldWebBuilder::autocomplete({"nickname"}, false), "nickname");

  Field next(
      "TextField textInputAction: next autocorrect: false textCapitalization: none textDirection: rtl\n");
  EXPECT_EQ(fieldAttr(*next.node, "enterkeyhint"), "next");
  EXPECT_EQ(fieldAttr(*next.node, "spellcheck"), "false");
  EXPECT_EQ(fieldAttr(*next.node, "autocapitalize"), "off");
  EXPECT_EQ(fieldAttr(*next.node, "dir"), "rtl");
  // A newline action writes no enterkeyhint.
  Field newline("TextField textInputAction: newline\n");
  EXPECT_EQ(fieldAttr(*newline.node, "enterkeyhint"), "<none>");
  // An explicit cursor colour takes precedence over showCursor: false.
  Field caret("TextField showCursor: false cursorColor: red\n");
  EXPECT_EQ(fieldStyle(*caret.node, "caret-color"), "red");
  // The starting height comes from minLines, not maxLines. The value is set as text content,
  // because a textarea has no value attribute.
  Field area("TextField maxLines: 4 minLines: 2 value: \"x\"\n");
  EXPECT_EQ(area.node->tag, "textarea");
  EXPECT_EQ(fieldAttr(*area.node, "rows"), "2");
  EXPECT_EQ(area.node->text, "x");
  EXPECT_EQ(fieldStyle(*area.node, "resize"), "none");
}

TEST(WebBuilderFields, BoxesLabelsCountersAndIcons) {
  Field counted("Column @name: \"abc\"\n  TextField maxLength: 10 value: $name\n");
  WebNode& wrapper = counted.at(0);
  EXPECT_EQ(fieldAttr(wrapper, "data-tovik-field"), "");
  // The wrapper holds the field first and a row below it second; the counter is the second item of
  // that row.
  WebNode& counter = *wrapper.children.at(1)->children.at(1);
  EXPECT_EQ(counter.text, "3/10");
  ASSERT_EQ(counter.bindings.size(), 1u);
  // The server-side text counts "abc" as 3/10, and the wrap recomputes it in the browser. The
  // empty-string fallback covers a null value, which has no length.
  EXPECT_EQ(counter.bindings[0].wrap, "(($1) || '').length + '/10'");
  // The input event fires on each edit, so the counter keeps up with typing; change would wait
  // until the field is left.
  EXPECT_EQ(wrapper.children.at(0)->bindings.at(0).event, "input");
  // An empty counterText turns the counter off, and with it the need for a wrapper.
  Field silent("TextField maxLength: 10\n  #decoration counterText: \"\"\n");
  EXPECT_EQ(silent.node->tag, "input");

  Field labelled("TextField\n  #decoration labelText: \"Name\" prefixText: \"$\"\n");
  EXPECT_EQ(fieldAttr(*labelled.node, "class"), "rfield-box");
  // The children are prefix, input and label, in that order.
  ASSERT_EQ(labelled.node->children.size(), 3u);
  EXPECT_EQ(labelled.at(0).text, "$");
  WebNode& input = labelled.at(1);
  EXPECT_EQ(fieldAttr(input, "class"), "rfield rfield-lab");
  EXPECT_EQ(fieldAttr(input, "placeholder"), " ");
  // The box carries the padding and outline here, so the input gives up its own; otherwise both
  // would be applied.
  EXPECT_EQ(fieldStyle(input, "padding"), "0");
  EXPECT_EQ(fieldStyle(input, "box-shadow"), "none");
  EXPECT_EQ(fieldAttr(labelled.at(2), "data-tovik-label"), "");
  EXPECT_EQ(fieldStyle(*labelled.node, "padding"), "24px 0px 8px 0px");

  // The icon comes after the input in the tree and is moved in front of it by a negative flex
  // order.
  Field icon("TextField\n  Text \"@\" id: prefixIcon\n");
  ASSERT_EQ(icon.node->children.size(), 2u);
  EXPECT_EQ(fieldStyle(icon.at(1), "order"), "-1");
  // A child without a slot id is ignored and does not cause a wrapper.
  Field stray("TextField\n  Text \"@\"\n");
  EXPECT_EQ(stray.node->tag, "input");
}

TEST(WebBuilderFields, FormFieldsCarryRules) {
  Field rules(
      "TextFormField name: user\n  #validators\n    #minLength 3 \"Too short\"\n  #decoration helperText: "
      "\"h\"\n");
  WebNode& input = *rules.node->children.at(0);
  EXPECT_EQ(fieldAttr(input, "name"), "user");
  // Rules travel as a JSON array of arrays holding name, argument and message; a rule without
  // argument or message is just its name, as with required below.
  EXPECT_EQ(fieldAttr(input, "data-tovik-rules"), "[[\"minLength\",3,\"Too short\"]]");
  WebNode& message = *rules.node->children.at(1)->children.at(0);
  EXPECT_EQ(fieldAttr(message, "data-tovik-error"), "");
  // The error message is present from the start but hidden.
  EXPECT_EQ(fieldStyle(message, "display"), "none");

  Field area("TextFormField name: note maxLines: 3\n  #validators\n    #required\n");
  WebNode& textarea = *area.node->children.at(0);
  EXPECT_EQ(textarea.tag, "textarea");
  EXPECT_EQ(fieldAttr(textarea, "data-tovik-rules"), "[[\"required\"]]");

  Field form("Form\n  TextFormField name: a\n");
  EXPECT_EQ(form.node->tag, "form");
  // With display: contents the form makes no box of its own, so its children are laid out as if it
  // were not there.
  EXPECT_EQ(fieldStyle(*form.node, "display"), "contents");
  // Turns off the browser's own validation on submit, leaving the field's rules attribute as the
  // source of checks.
  EXPECT_EQ(fieldAttr(*form.node, "novalidate"), "novalidate");

  Field search("SearchBar\n");
  EXPECT_EQ(fieldStyle(*search.node, "box-shadow"), "0 3px 30px rgba(0,0,0,0.42)");
  Field cupertino("CupertinoTextField placeholder: \"Find\"\n");
  // The placeholder is a text node of its own and not an attribute of the input.
  EXPECT_EQ(cupertino.at(0).text, "Find");
}

// A form button's action runs through the form runtime, so the page must carry it.
TEST(WebBuilderFields, FormButtonsFindTheFormRuntime) {
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(
      "Form\n  TextFormField name: note maxLines: 3\n  ElevatedButton onPressed: \"form:submit\"\n    Text "
      "\"Send\"\n");
  // A plan holds both the page's HTML and its script, so the handler and the runtime it calls can
  // be checked together.
  auto plan = compiler.compileToPlan(*root);
  EXPECT_NE(plan.html.find("onclick=\"R$form.act(this, 'form:submit')\""), std::string::npos) << plan.html;
  // A button inside a form submits it by default, so the explicit type leaves submitting to the
  // onclick handler.
  EXPECT_NE(plan.html.find("type=\"button\""), std::string::npos);
  EXPECT_NE(plan.script.find("R$form"), std::string::npos) << plan.script;
}

}  // namespace field_builders_test
}  // namespace tovik::web
