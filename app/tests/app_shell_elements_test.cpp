/*
 * Shows small documents in a headless host and checks two elements, the pincode field and
 * RouteData, largely through what they leave in the document's variables. The pincode tests read
 * back the arguments each cell macro was expanded with, and drive the field by its controller, by
 * typed text or by a tap. The route tests publish a match above the document from a notifier, so a
 * new match reaches RouteData without the document being replaced. Rebuilt views are read after a
 * pump, and a form submission after the loop has also run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/shell/a_pincode_field.h"
#include "app/shell/a_pincode_field_state.h"
#include "app/shell/route_data_scope.h"
#include "app/shell/tovik_app_builders.h"
#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/value_listenable_builder.h"
#include "render/runtime/actions/tovik_form_intents.h"
#include "render/runtime/scopes/route_path_scope.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::app {
namespace app_shell_elements_test {

using language::TovikValue;
using quillon::testing::elementsOf;

class PincodeFieldTest : public render::testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    registerTovikAppBuilders();
  }
  // Valid only while a document with a pincode field is shown, as at(0) needs one in the tree.
  // Fetched anew on each use, so it follows a rebuild.
  APincodeFieldState& field() {
    return *dynamic_cast<APincodeFieldState*>(elementsOf<APincodeField>(rootElement()).at(0)->stateOrNull());
  }
  // The variables each cell's macro copy was expanded with.
  std::vector<std::map<std::string, TovikValue>> cells() {
    std::vector<std::map<std::string, TovikValue>> out;
    for (const auto* cell : views<render::TovikMacrosBuilder>()) {
      std::map<std::string, TovikValue> values;
      for (const char* name : {"focused", "isCurrent", "value"}) values[name] = *cell->arguments.find(name);
      out.push_back(values);
    }
    return out;
  }
  // Replaces the whole text rather than appending, unlike host->typeText, and pumps so the cells
  // are rebuilt.
  void type(const std::string& text) {
    field().controller()->setText(text);
    host->pump();
  }
};

// sent counts the submissions and pincode receives the field's value, so both can be read with
// valueOf. The field is given no length here and takes its default.
constexpr const char* kFormDocument =
    "Column @pincode: \"\" @sent: 0\n"
    "  Actions \"form:submit\": (){ sent = sent + 1 }\n"
    "    Form pincode: $pincode\n"
    "      APincodeField\n"
    "        @Cell\n"
    "          SizedBox width: 20 height: 20\n";

TEST_F(PincodeFieldTest, CellsFollowTheTypedDigitsAndTheFocus) {
  show("Column\n  APincodeField length: 4\n    SizedBox width: 5 height: 5\n    @Cell\n      SizedBox width: 20 height: 20\n",
       {400, 100});
  ASSERT_EQ(cells().size(), 4u);
  EXPECT_EQ(field().focusNode()->debugLabel, "PincodeTextField");
  // Three of four digits leave cells 0 to 2 filled and make cell 3, the next to be typed, the
  // current one.
  type("123");
  const auto c = cells();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(c[i].at("value") == TovikValue(std::to_string(i + 1))) << i;
    EXPECT_TRUE(c[i].at("isCurrent") == TovikValue(false)) << i;
  }
  EXPECT_TRUE(c[3].at("value") == TovikValue(""));
  EXPECT_TRUE(c[3].at("isCurrent") == TovikValue(true));
  const auto cellRects = elementsOf<render::TovikMacrosBuilder>(rootElement());
  EXPECT_DOUBLE_EQ(quillon::testing::globalRect(*cellRects[1]).left - quillon::testing::globalRect(*cellRects[0]).right,
                   16);

  // The digits are 1, 2, 3, 4, 5 and 6; a length of 4 keeps the first four.
  type("1a2-3456");
  EXPECT_EQ(field().controller()->text(), "1234") << "only digits, at most length of them";

  field().focusNode()->unfocus();
  host->pump();
  for (const auto& cell : cells()) EXPECT_TRUE(cell.at("focused") == TovikValue(false));
  // A tap on the third cell focuses the one text field behind them all, so every cell turns
  // focused.
  host->tap(quillon::testing::globalRect(*cellRects[2]).center());
  host->pump();
  EXPECT_TRUE(field().focusNode()->hasFocus());
  for (const auto& cell : cells()) EXPECT_TRUE(cell.at("focused") == TovikValue(true));
}

TEST_F(PincodeFieldTest, TheLastDigitSubmitsTheFormOnceWithTheCode) {
  show(kFormDocument, {400, 100});
  ASSERT_EQ(cells().size(), 6u) << "six cells by default";
  field().focusNode()->requestFocus();
  host->pump();
  host->typeText("12345");
  host->pump();
  EXPECT_TRUE(valueOf("sent") == TovikValue(0));
  host->typeText("6");
  EXPECT_TRUE(valueOf("sent") == TovikValue(0)) << "the submission waits for a microtask";
  host->pump();
  loop.runUntilIdle();
  EXPECT_TRUE(valueOf("sent") == TovikValue(1));
  EXPECT_TRUE(valueOf("pincode") == TovikValue("123456"));

  // With six digits in place the text does not change, so no second submission follows.
  host->typeText("7");
  host->pump();
  loop.runUntilIdle();
  EXPECT_TRUE(valueOf("sent") == TovikValue(1)) << "a seventh digit is refused";

  // Deleting and retyping the last digit submits again; an emptied field clears its form value.
  type("12345");
  type("123459");
  loop.runUntilIdle();
  EXPECT_TRUE(valueOf("sent") == TovikValue(2));
  EXPECT_TRUE(valueOf("pincode") == TovikValue("123459"));
  // An empty field has no full code that would submit by itself, so the form is submitted by hand
  // to see none replace 123459.
  type("");
  render::TovikFormSubmitActionIntent::invoke(*elementsOf<APincodeField>(rootElement()).at(0));
  EXPECT_TRUE(valueOf("pincode").isNone());
}

TEST_F(PincodeFieldTest, WithoutACellMacroNothingIsBuilt) {
  show("Column\n  APincodeField length: 4\n    SizedBox width: 5 height: 5\n", {400, 100});
  EXPECT_TRUE(views<APincodeField>().empty());
  EXPECT_TRUE(views<quillon::EditableText>().empty());
}

TEST_F(PincodeFieldTest, ALengthChangedWhileShownResizesTheCells) {
  show("Column @len: 4\n  APincodeField length: $len\n    @Cell\n      SizedBox width: 20 height: 20\n", {400, 100});
  type("1234");
  auto& length = *root->children.at(0)->params.find("len")->objectPtr<language::TovikSubscribeVariable>();
  // Setting the document's own variable changes the length on the mounted field, without showing a
  // new document.
  length.setValue(TovikValue(2));
  host->pump();
  ASSERT_EQ(cells().size(), 2u);
  EXPECT_EQ(field().controller()->text(), "12");
  // Growing to 5 does not bring the cut digits back: the text stays 12, so cell 1 holds 2 and cell
  // 2 is current.
  length.setValue(TovikValue(5));
  host->pump();
  ASSERT_EQ(cells().size(), 5u);
  EXPECT_TRUE(cells()[1].at("value") == TovikValue("2"));
  EXPECT_TRUE(cells()[2].at("isCurrent") == TovikValue(true));
}

// What a router page would publish above the document.
struct MatchedRoute {
  std::map<std::string, std::string> pathParameters;
  std::map<std::string, std::string> queryParameters;
  std::string routePath;
  bool fullscreen = false;
  bool operator==(const MatchedRoute&) const = default;
};

class RouteDataTest : public render::testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    registerTovikAppBuilders();
  }
  // A change of route rebuilds only the scopes: the lambda captures one document view and wraps it
  // anew for each match. Without route data, the path scope alone lies above the document.
  void showInRoute(const std::string& text, MatchedRoute first, bool withRouteData = true) {
    root = language::TovikElementParser::fromString(text);
    route = std::make_shared<quillon::ValueNotifier<MatchedRoute>>(std::move(first));
    quillon::ViewRef document = quillon::makeView<render::TovikBuilder>(root);
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
    host->render(quillon::makeView<quillon::ValueListenableBuilder<MatchedRoute>>(
        route, [document, withRouteData](quillon::BuildContext&, const MatchedRoute& r) -> quillon::ViewRef {
          quillon::ViewRef inPath = quillon::makeView<render::RoutePathScope>(r.routePath, r.fullscreen, document);
          if (!withRouteData) return inPath;
          return quillon::makeView<RouteDataScope>(r.pathParameters, std::any(TovikValue("extra!")), r.queryParameters,
                                                   inPath);
        }));
  }
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  std::shared_ptr<quillon::ValueNotifier<MatchedRoute>> route;
};

// The starting values show which variables were left alone: id stays 0 and other stays kept unless
// something is published to them.
constexpr const char* kRouteDocument =
    "Column @id: 0 @query: 0 @extra: 0 @path: \"\" @fullscreen: 0 @other: \"kept\"\n"
    "  RouteData id: $id query: $query extra: $extra path: $path fullscreen: $fullscreen other: $other\n"
    "    SizedBox width: 10 height: 10\n";

TEST_F(RouteDataTest, ParametersAreNumbersWhenTheySpellOneAndTheSlotsGetTheRestOfTheMatch) {
  showInRoute(kRouteDocument, {{{"id", "7"}}, {{"tab", "2"}}, "/users", true});
  EXPECT_TRUE(valueOf("id") == TovikValue(7));
  EXPECT_TRUE(valueOf("extra") == TovikValue("extra!"));
  EXPECT_TRUE(valueOf("path") == TovikValue("/users"));
  EXPECT_TRUE(valueOf("fullscreen") == TovikValue(true));
  ASSERT_TRUE(valueOf("query").isMap());
  EXPECT_TRUE(valueOf("query").asMap()->get(TovikValue("tab")) == TovikValue("2")) << "query values stay text";
  EXPECT_TRUE(valueOf("other") == TovikValue("kept")) << "a parameter that is not in the path leaves its variable";

  int heard = 0;
  auto listener = language::makeTovikListener([&] { ++heard; });
  variable("id").addListener(listener);
  // 7a does not spell a number, so the variable goes from the integer 7 to the text 7a.
  route->setValue({{{"id", "7a"}}, {}, "/users", false});
  EXPECT_TRUE(valueOf("id") == TovikValue(7)) << "later changes wait for the frame";
  host->pump();
  // The second frame shows that the id is published once: heard must still be 1.
  host->pump();
  EXPECT_TRUE(valueOf("id") == TovikValue("7a"));
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(valueOf("fullscreen") == TovikValue(false));
  // The listener refers to the local heard, while the variable lives on in the fixture's root, so
  // it is removed before heard goes.
  variable("id").removeListener(listener);
}

// Without a RouteDataScope the id in the match reaches nobody, so id and query keep their 0.
TEST_F(RouteDataTest, OutsideARouteOnlyThePathAndFullscreenArePublished) {
  showInRoute(kRouteDocument, {{{"id", "7"}}, {}, "/settings", false}, false);
  EXPECT_TRUE(valueOf("id") == TovikValue(0));
  EXPECT_TRUE(valueOf("query") == TovikValue(0));
  EXPECT_TRUE(valueOf("path") == TovikValue("/settings"));
  EXPECT_TRUE(valueOf("fullscreen") == TovikValue(false));
}

}  // namespace app_shell_elements_test
}  // namespace tovik::app
