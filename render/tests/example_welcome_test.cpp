/*
 * Opens the welcome example project and drives it the way a user would: it taps buttons, switches
 * theme and language, then reads back texts, rectangles and pixels. The fixture finds views by
 * their key in the live element tree, and the text, rectangle and tap helpers build on that one
 * lookup. Taps and expressions end with a settle, so the checks after them read a finished frame.
 * The project's scope is shared by the screen and by the expressions a test runs, which is how an
 * expression can change what is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/functions/builtin_functions.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/elevated_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/text_button.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_value_key.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/example_project.h"
#include "render/tests/picture_compare.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using quillon::Color;

// The welcome example opened as a host opens it and shown headless at 640x400.
class ExampleWelcomeTest : public ::testing::Test {
 protected:
  // The listener goes in before the project is parsed and shown, because values are coerced during
  // those steps and a later listener would miss the reports.
  void SetUp() override {
    language::registerBuiltinExpressionFunctions();
    tovikRenderHost().build.onParamCoerced = [this](const TovikParamCoercion& c) {
      // One report reads as element.key:type got value. An element without a name shows as "?",
      // and a key that is not text shows its index.
      coercions.push_back(c.elementName.value_or("?") + "." +
                          (c.key.isText() ? c.key.text() : std::to_string(c.key.index())) + ":" +
                          c.expectedType + " got " + language::tovikTextForm(c.got));
    };
    project =
        std::make_unique<testing::ExampleProjectHost>(std::string(TOVIK_SOURCE_DIR) + "/examples/welcome");
    root = project->parseEntry();
    host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, project->scope()));
    settle();
  }
  // The view tree is taken down first, and pumped, while the project whose scope it was given
  // still exists. The listener captures this fixture, so it must be cleared before the fixture is
  // destroyed.
  void TearDown() override {
    host.setRootView(nullptr);
    host.pump();
    project.reset();
    tovikRenderHost().build.onParamCoerced = nullptr;
  }

  // Lets file loads finish and the frames they cause run.
  void settle() {
    // One pass may not be enough: a frame can start a load whose result needs another loop run and
    // another frame. Three rounds bound the wait, so a longer chain of loads needs a higher count
    // here.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  // Runs one expression in a document of its own bound to the example's ambient scope.
  void run(const std::string& expression) {
    // Binding the root to the project's own scope makes theme.set or strings.set act on the
    // objects the shown screen uses.
    testing::evaluateInDocument(
        expression, [&](language::TovikRootElement& r) { bindTovikRootToScope(r, project->scope()); });
    settle();
  }

  // Searches depth first, parent before children, and returns the first match. Once found is set
  // the walk descends no further. The result is null when there is no root element or no view has
  // the key.
  quillon::Element* keyed(const std::string& keyText) const {
    quillon::Element* found = nullptr;
    const TovikValueKey wanted{language::TovikValue(keyText)};
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      const quillon::KeyRef& key = element.view().key();
      if (!found && key && key->equals(wanted)) found = &element;
      if (!found) element.visitChildren(walk);
    };
    if (quillon::Element* top = host.binding().rootElement(host.viewId())) walk(*top);
    return found;
  }
  // Throws for a missing key or another view type, so a wrong key fails the test with its name.
  // The reference points into the live tree, so read it before the next settle.
  template <class V>
  const V& view(const std::string& keyText) const {
    quillon::Element* element = keyed(keyText);
    const V* typed = element ? dynamic_cast<const V*>(&element->view()) : nullptr;
    if (!typed) throw std::runtime_error("no view of that kind keyed " + keyText);
    return *typed;
  }
  // Gives the box in window coordinates by mapping its local origin and adding its own size, which
  // assumes that no ancestor scales it.
  quillon::Rect rect(const std::string& keyText) const {
    quillon::Element* element = keyed(keyText);
    auto* box = element ? dynamic_cast<quillon::RenderBox*>(element->findRenderObject()) : nullptr;
    if (!box) throw std::runtime_error("no render box keyed " + keyText);
    const quillon::Offset origin = box->localToGlobal({0, 0});
    return quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width, box->size().height);
  }
  std::string text(const std::string& keyText) const { return view<quillon::Text>(keyText).data; }
  // The tap goes to a position, not to a view, so the button must be laid out and uncovered at its
  // centre.
  void tap(const std::string& keyText) {
    host.tap(rect(keyText).center());
    settle();
  }
  // The casts drop the fraction, so x = 552.9 reads column 552.
  Color pixel(double x, double y) const { return host.frame().pixelAt(int(x), int(y)); }

  std::vector<std::string> coercions;
  base::EventLoop loop;
  std::unique_ptr<testing::ExampleProjectHost> project;
  language::TovikRootElementPtr root;
  // Mutable because the const lookups above call into it. Declared last, it is destroyed first,
  // ahead of the root, the project and the loop.
  mutable quillon::HeadlessHost host{{640, 400}};
};

TEST_F(ExampleWelcomeTest, OpensAsAProjectWithTwoThemeModesAndTwoLocales) {
  EXPECT_EQ(project->theme().modes(), (std::vector<std::string>{"light", "dark"}));
  // The chosen mode and the mode in effect are separate values: "system" stays chosen while the
  // platform decides that light applies.
  EXPECT_EQ(project->theme().mode(), "system");
  EXPECT_EQ(project->theme().effectiveMode(), "light") << "the headless platform is light";
  std::vector<std::string> locales = project->strings().locales();
  // Sorted so that the check does not depend on the order in which the locales are listed.
  std::sort(locales.begin(), locales.end());
  EXPECT_EQ(locales, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(project->strings().fallbackLocale(), "en");
  EXPECT_EQ(project->strings().effectiveLocale(), "en");
}

TEST_F(ExampleWelcomeTest, EntryScreenLaysOutAndMatchesItsReviewedPicture) {
  EXPECT_EQ(coercions, std::vector<std::string>()) << "every attribute of the example reads as written";
  EXPECT_EQ(text("title"), "Welcome to Tovik");
  EXPECT_EQ(text("pressed"), "Pressed 0 times");

  // The page padding, the header band and the two cards sharing a row one to two.
  EXPECT_EQ(rect("header"), quillon::Rect::fromLTWH(20, 20, 600, 120));
  const quillon::Rect counter = rect("counter");
  const quillon::Rect hint = rect("hint");
  // The header ends at 20 + 120 = 140, and a gap of 16 puts the cards at 156.
  EXPECT_EQ(counter.top, 156);
  EXPECT_EQ(counter.height(), 108);
  EXPECT_EQ(counter.left, 20);
  // The row is 600 wide with one gap of 16, leaving 584. A third of that is about 194.67, so the
  // counter ends near 214.67 and the hint starts near 230.67.
  EXPECT_NEAR(counter.width(), (600 - 16) / 3.0, 0.5);
  EXPECT_NEAR(hint.left, counter.right + 16, 0.5);
  EXPECT_NEAR(hint.right, 620, 0.5);
  // The badge sits centred on the header's right edge, inset by 24.
  EXPECT_EQ(rect("badge"), quillon::Rect::fromLTWH(620 - 24 - 64, 20 + 28, 64, 64));
  // Buttons in one run below the cards, 12 apart.
  const quillon::Rect addOne = rect("addOne");
  const quillon::Rect addTen = rect("addTen");
  EXPECT_EQ(addOne.left, 20);
  // The cards end at 156 + 108 = 264, and 16 more gives 280 as the least top.
  EXPECT_GE(addOne.top, 280);
  EXPECT_NEAR(addTen.left, addOne.right + 12, 0.5);
  EXPECT_NEAR(rect("switchTheme").left, rect("reset").right + 12, 0.5);
  EXPECT_EQ(rect("switchTheme").top, addOne.top);

  // The theme's colours reach the page, the header and the badge.
  EXPECT_EQ(pixel(5, 5), Color(0xFFF3F4F8));
  EXPECT_EQ(pixel(400, 88), Color(0xFF3949AB));
  // The badge starts at (532, 48), so this point lies 20 across and 12 down inside it.
  EXPECT_EQ(pixel(552, 60), Color(0xFF00897B));

  EXPECT_TRUE(testing::matchesReviewedPicture(host.frame(), "example/welcome_light.png"));
}

TEST_F(ExampleWelcomeTest, ButtonTapsChangeTheShownCount) {
  struct Step {
    const char* button;
    const char* shown;
  };
  // The steps run on one screen and build on each other: 1, 2, 2 + 10 = 12, then back to 0.
  for (const Step& step : {Step{"addOne", "Pressed 1 times"}, Step{"addOne", "Pressed 2 times"},
                           Step{"addTen", "Pressed 12 times"}, Step{"reset", "Pressed 0 times"}}) {
    tap(step.button);
    EXPECT_EQ(text("pressed"), step.shown) << "after tapping " << step.button;
  }
}

TEST_F(ExampleWelcomeTest, DarkModeRecoloursTheScreen) {
  run("theme.set(\"dark\")");
  EXPECT_EQ(project->theme().effectiveMode(), "dark");
  EXPECT_EQ(pixel(5, 5), Color(0xFF121418));
  EXPECT_EQ(pixel(400, 88), Color(0xFF9FA8DA));
  EXPECT_EQ(pixel(552, 60), Color(0xFF80CBC4));
  EXPECT_TRUE(testing::matchesReviewedPicture(host.frame(), "example/welcome_dark.png"));

  // The screen's own switch goes back to light.
  tap("switchTheme");
  // The switch leaves an explicit "light" behind, not the "system" the project opened with.
  EXPECT_EQ(project->theme().mode(), "light");
  EXPECT_EQ(pixel(5, 5), Color(0xFFF3F4F8));
}

TEST_F(ExampleWelcomeTest, GermanStringsReplaceTheTexts) {
  // Tapping first gives the count a value other than its initial 0, so a reset during the language
  // change would show.
  tap("addOne");
  run("strings.set(\"de\")");
  EXPECT_EQ(project->strings().effectiveLocale(), "de");
  EXPECT_EQ(text("title"), "Willkommen bei Tovik");
  EXPECT_EQ(text("pressed"), "1-mal gedrückt") << "the count survives the change of language";

  run("strings.set(\"en\")");
  EXPECT_EQ(text("title"), "Welcome to Tovik");
}

}  // namespace
}  // namespace tovik::render
