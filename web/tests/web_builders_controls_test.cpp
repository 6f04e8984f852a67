/*
 * Compiles short documents with buttons and input controls and inspects the resulting nodes: tag,
 * attributes, styles, children and bindings. Buttons are checked for how a press reaches the page,
 * either as an inline onclick or as an event binding. Checkboxes, radios, sliders and switches are
 * checked in two forms, a static picture when no variable is bound and a real input inside a shell
 * when one is. The Controlled helper does the compiling in its constructor, so a test can look at
 * the node at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace control_builders_test {

// Follows the map's own order, so comparing the joined text also checks the order in which styles
// were set.
std::string controlStyles(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// Returns a marker for a missing attribute, which keeps it distinct from one that is present but
// empty.
std::string attr(const WebNode& node, const char* name) {
  const std::string* value = node.attributes.find(name);
  return value ? *value : "<none>";
}

// A document's first element compiled; `inner(i)` is the i-th child of a wrapping Column.
struct Controlled {
  // The body runs after all members are initialised, so compiler and doc are ready although they
  // are declared further down.
  explicit Controlled(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  WebNode& inner(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(WebBuilderControls, MaterialButtonsWirePressesOrDisable) {
  Controlled plain("ElevatedButton\n  Text \"Go\"\n");
  EXPECT_EQ(plain.node->tag, "button");
  // A button with no press action is disabled instead of being left clickable with no effect.
  EXPECT_EQ(attr(*plain.node, "disabled"), "disabled");
  EXPECT_EQ(attr(*plain.node, "class"), "rbtn");
  EXPECT_EQ(attr(*plain.node, "type"), "button");
  EXPECT_EQ(controlStyles(plain.node->styles),
            "border: none; border-radius: 8px; padding: 8px 16px; font: inherit; display: inline-flex; "
            "align-items: "
            "center; justify-content: center; gap: 8px; background: var(--surfaceContainerLow, "
            "var(--backgroundElevated, #f3edf7)); color: var(--primary, #6750a4); box-shadow: 0 1px 2px "
            "rgba(0,0,0,0.2); font-size: var(--text-labelLarge-size, 14px); font-weight: "
            "var(--text-labelLarge-weight, 500); letter-spacing: var(--text-labelLarge-spacing, 0.1px)");

  // Both spellings lead to the same route, the missing slash being added. The prefix is read in
  // the browser at click time and may be unset.
  for (const char* action : {"navigate:/about", "navigate:about"}) {
    Controlled go(std::string("TextButton onPressed: \"") + action + "\"\n");
    EXPECT_EQ(attr(*go.node, "onclick"), "location.href=(window.TOVIK_PREFIX||'')+'/about'") << action;
    EXPECT_EQ(attr(*go.node, "disabled"), "<none>");
  }
  // The apostrophe is removed from the path, as it would end the quoted JavaScript string.
  Controlled quoted("TextButton onPressed: \"navigate:/it's\"\n");
  EXPECT_EQ(attr(*quoted.node, "onclick"), "location.href=(window.TOVIK_PREFIX||'')+'/its'");
  Controlled form("FilledButton onPressed: \"form:submit\"\n");
  EXPECT_EQ(attr(*form.node, "onclick"), "R$form.act(this, 'form:submit')");
  // After C++ and document escaping the action name is o'k followed by one backslash. Both
  // characters are escaped again for the script. The handler looks the name up first, so an
  // unregistered action does nothing.
  Controlled named("FilledButton onPressed: \"o'k\\\\\"\n");
  EXPECT_EQ(attr(*named.node, "onclick"), "var _a=window.R$act&&window.R$act['o\\'k\\\\'];if(_a)_a()");

  // When a named action and a closure are both given, the closure wins: no onclick is written and
  // the press goes through an event binding.
  Controlled both("Column @n: 0\n  TextButton onPressed: \"save\" onTap: (){n++}\n");
  EXPECT_EQ(attr(both.inner(0), "onclick"), "<none>");
  ASSERT_FALSE(both.inner(0).bindings.empty());
  EXPECT_EQ(both.inner(0).bindings.back().target, BindTarget::event);

  // Bevelled corners are cut with a clip path of 10px per corner, so the radius has to be 0.
  Controlled bevel("TextButton onPressed: \"a\"\n  #style\n    #shape beveled\n");
  EXPECT_EQ(*bevel.node->styles.find("border-radius"), "0");
  EXPECT_EQ(*bevel.node->styles.find("clip-path"),
            "polygon(10px 0, calc(100% - 10px) 0, 100% 10px, 100% calc(100% - 10px), calc(100% - 10px) 100%, "
            "10px 100%, 0 calc(100% - 10px), 0 10px)");
  Controlled stadium(
      "TextButton onPressed: \"a\"\n  #style elevation: 2\n    #shape stadium\n      #side color: red width: "
      "2\n");
  EXPECT_EQ(*stadium.node->styles.find("border-radius"), "999px");
  EXPECT_EQ(*stadium.node->styles.find("border"), "2px solid red");
  // Elevation 2 gives a 2px offset and twice that, 4px, as blur.
  EXPECT_EQ(*stadium.node->styles.find("box-shadow"), "0 2px 4px rgba(0,0,0,0.2)");

  Controlled fab("FloatingActionButton mini: true elevation: 0\n");
  EXPECT_EQ(*fab.node->styles.find("width"), "40px");
  // Elevation 0 writes an explicit none instead of a zero-sized shadow.
  EXPECT_EQ(*fab.node->styles.find("box-shadow"), "none");
  // For an icon button color paints the icon and the background stays transparent; for a text
  // button, below, the same parameter paints the background.
  Controlled icon("IconButton color: red\n");
  EXPECT_EQ(*icon.node->styles.find("background"), "transparent");
  EXPECT_EQ(*icon.node->styles.find("color"), "red");
  Controlled iconBack("IconButton color: red backgroundColor: blue\n");
  EXPECT_EQ(*iconBack.node->styles.find("background"), "blue");
  Controlled text("TextButton color: red\n");
  EXPECT_EQ(*text.node->styles.find("background"), "red");

  // A colour bound to a page variable is a colour at build time and follows the variable, also
  // beside a hover colour.
  Controlled bound(
      "Column @tint: \"#ff0000\"\n  TextButton color: $tint hoverColor: blue onPressed: \"a\"\n");
  EXPECT_EQ(*bound.inner(0).styles.find("background"), "#ff0000");
  bool follows = false;
  // The list is searched because the hover colour may add bindings of its own. The one wanted has
  // no state and names a variable, so it applies to the resting background.
  for (const Binding& binding : bound.inner(0).bindings)
    follows |= binding.target == BindTarget::style &&
               binding.name == std::optional<std::string>("background") && !binding.state && binding.variable;
  EXPECT_TRUE(follows);

  Controlled button("Button onPressed: \"x\"\n");
  EXPECT_EQ(attr(*button.node, "disabled"), "<none>");
  // A named action is plain onclick text and needs no binding.
  EXPECT_TRUE(button.node->bindings.empty());
  Controlled cupertino("CupertinoButton variant: filled\n");
  EXPECT_EQ(*cupertino.node->styles.find("background"), "#007aff");
  // The two flags are independent: one sets the colour, the other the weight.
  Controlled destructive("CupertinoDialogAction isDestructiveAction: true isDefaultAction: true\n");
  EXPECT_EQ(*destructive.node->styles.find("color"), "#ff3b30");
  EXPECT_EQ(*destructive.node->styles.find("font-weight"), "600");
}

TEST(WebBuilderControls, UnboundControlsArePictures) {
  // With no variable there is nothing to write back to, so the state is shown by classes and
  // rctl-dis marks the control as disabled.
  Controlled ticked("Checkbox value: true\n");
  EXPECT_EQ(attr(*ticked.node, "class"), "rctl rctl-cb rctl-on rctl-dis");
  ASSERT_EQ(ticked.node->children.size(), 1u);
  EXPECT_EQ(attr(*ticked.node->children[0], "class"), "rctl-box");
  // With tristate on, a missing value and an explicit null both mean the mixed state.
  Controlled mixed("Checkbox tristate: true\n");
  EXPECT_EQ(attr(*mixed.node, "class"), "rctl rctl-cb rctl-mix rctl-dis");
  Controlled nullMixed("Checkbox tristate: true value: null\n");
  EXPECT_EQ(attr(*nullMixed.node, "class"), "rctl rctl-cb rctl-mix rctl-dis");

  // Equal bounds would give a span of 0, so 1 is used instead. The absent value falls back to the
  // minimum, 3. Of the three colours, just the inactive one reaches the shell's styles.
  Controlled slider("Slider min: 3 max: 3 activeColor: red thumbColor: blue inactiveColor: gray\n");
  EXPECT_EQ(controlStyles(slider.node->styles),
            "--rctl-val: 3; --rctl-min: 3; --rctl-span: 1; --rctl-rail: gray");
  EXPECT_EQ(attr(*slider.node, "class"), "rctl rctl-sl rctl-dis");
  ASSERT_EQ(slider.node->children.at(0)->children.size(), 2u);

  Controlled track("Switch activeTrackColor: green value: true\n");
  EXPECT_EQ(controlStyles(track.node->styles), "--rctl-track-on: green");
  EXPECT_EQ(attr(*track.node, "class"), "rctl rctl-sw rctl-on rctl-dis");

  // A value of 1.5 is past the end of the range and is clamped to a full track; with no value the
  // thumb sits at 0%.
  Controlled full("CupertinoSlider value: 1.5\n");
  EXPECT_EQ(*full.node->children.at(0)->styles.find("width"), "100%");
  Controlled empty("CupertinoSlider\n");
  EXPECT_EQ(*empty.node->children.at(1)->styles.find("left"), "0%");
}

TEST(WebBuilderControls, BoundControlsCarryAnInput) {
  Controlled box("Column @on: true\n  Checkbox value: $on onChanged: (v){on = v}\n");
  WebNode& shell = box.inner(0);
  // The shell has no rctl-on class even though the variable is true, because the checked state now
  // lives on the input.
  EXPECT_EQ(attr(shell, "class"), "rctl rctl-cb");
  WebNode& input = *shell.children.at(0);
  EXPECT_EQ(input.tag, "input");
  EXPECT_EQ(attr(input, "checked"), "checked");
  // The first binding keeps the checked property and the variable in step on change; the second
  // runs the onChanged closure.
  ASSERT_EQ(input.bindings.size(), 2u);
  EXPECT_EQ(input.bindings[0].target, BindTarget::value);
  EXPECT_EQ(input.bindings[0].name, "checked");
  EXPECT_EQ(input.bindings[0].event, "change");
  EXPECT_EQ(input.bindings[0].coerce, "bool");
  EXPECT_EQ(input.bindings[1].target, BindTarget::event);

  Controlled radios(
      "Column @pick: \"b\"\n  Radio value: \"a\" groupValue: $pick\n  Radio value: \"b\" groupValue: "
      "$pick\n");
  WebNode& first = *radios.inner(0).children.at(0);
  WebNode& second = *radios.inner(1).children.at(0);
  EXPECT_EQ(attr(first, "checked"), "<none>");
  EXPECT_EQ(attr(second, "checked"), "checked");
  // Radios over the same variable share a name, which is what makes the browser treat them as one
  // exclusive group.
  EXPECT_EQ(attr(first, "name"), attr(second, "name"));
  // rfind with position 0 is a starts-with test; the rest of the generated name is not pinned.
  EXPECT_EQ(attr(first, "name").rfind("rg_", 0), 0u);
  EXPECT_EQ(attr(second, "value"), "b");
  // The literal is this radio's own value, kept as a typed value next to the text attribute.
  EXPECT_EQ(second.bindings[0].literal, language::TovikValue("b"));

  // The group value is a computed string here, not a plain variable. The radio gets an attribute
  // binding whose wrap compares the result with its own value, and the two radios do not share a
  // name.
  Controlled expressed(
      "Column @pick: \"b\"\n  Radio value: \"b\" groupValue: $\"${pick}\"\n  Radio value: \"a\" groupValue: "
      "$\"${pick}\"\n");
  WebNode& live = *expressed.inner(0).children.at(0);
  ASSERT_FALSE(live.bindings.empty());
  EXPECT_EQ(live.bindings[0].target, BindTarget::attribute);
  EXPECT_EQ(live.bindings[0].coerce, "flag");
  EXPECT_EQ(live.bindings[0].wrap, "($1 === \"b\")");
  EXPECT_NE(attr(live, "name"), attr(*expressed.inner(1).children.at(0), "name"));

  Controlled slider("Column @v: 5\n  Slider min: 0 max: 10 divisions: 4 value: $v onChanged: (x){v = x}\n");
  WebNode& range = *slider.inner(0).children.at(0);
  EXPECT_EQ(attr(range, "min"), "0");
  EXPECT_EQ(attr(range, "max"), "10");
  // Four divisions over 0 to 10 make a step of 10 / 4 = 2.5.
  EXPECT_EQ(attr(range, "step"), "2.5");
  EXPECT_EQ(attr(range, "value"), "5");
  EXPECT_EQ(*slider.inner(0).styles.find("--rctl-span"), "10");
  ASSERT_FALSE(slider.inner(0).bindings.empty());
  // The shell's value property is bound as well, so its drawing can follow the variable while the
  // thumb moves.
  EXPECT_EQ(slider.inner(0).bindings.back().name, "--rctl-val");

  // A bound slider without onChanged still has an input, but it is drawn as disabled: grey accent,
  // and the requested active colour is not set.
  Controlled still("Column @v: 5\n  Slider value: $v activeColor: red\n");
  WebNode& stillInput = *still.inner(0).children.at(0);
  EXPECT_EQ(*stillInput.styles.find("accent-color"), "#9e9e9e");
  EXPECT_EQ(still.inner(0).styles.find("--rctl-active"), nullptr);
  EXPECT_EQ(attr(still.inner(0), "class"), "rctl rctl-sl rctl-dis");

  Controlled toggle("Column @on: false\n  Switch value: $on onChanged: (v){on = v}\n");
  EXPECT_EQ(attr(*toggle.inner(0).children.at(0), "role"), "switch");
}

}  // namespace control_builders_test
}  // namespace tovik::web
