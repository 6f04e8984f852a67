/*
 * Tests the inspector panel, which shows a running app's variables and saved data through a bus.
 * In the first fixture a simulated guest answers the bus beside a preview panel, and the tests
 * watch which commands go back to it. In the second the bus stands alone, with its loader and
 * clearer replaced by test callbacks, and each test runs once per interface language. After an
 * event the loop has to run and the host has to be pumped before the texts on screen are read.
 */
#include "editor/widgets/element_details/element_details_panel.h"

#include <gtest/gtest.h>

#include "base/async/future.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/tests/preview_panel_fixture.h"
#include "editor/widgets/element_details/variable_value_row.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/text_field.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace element_details_panel_test {

using namespace std::chrono_literals;
using guest_panels_fixture::shownStrings;
using guest_panels_fixture::shownText;
using preview_panel_fixture::PreviewPanelFixture;

// Text is shown bare, with quotes inside it unescaped, so the text "12" and the number 12 look the
// same. Other values are written as compact JSON.
TEST(VariableValueFormat, NoneIsNullTextsStandAsTheyAreTheRestIsJson) {
  EXPECT_EQ(formatVariableValue(base::Json()), "null");
  EXPECT_EQ(formatVariableValue(base::Json("hi \"x\"")), "hi \"x\"");
  EXPECT_EQ(formatVariableValue(base::Json(12)), "12");
  EXPECT_EQ(formatVariableValue(base::Json(true)), "true");
  EXPECT_EQ(formatVariableValue(base::Json::parse(R"({"a":[1,2]})")), R"({"a":[1,2]})");
}

// The preview panel fills the bus from the guest the fixture plays; the inspector sits to its right.
class ElementDetailsBusTest : public PreviewPanelFixture {
 protected:
  // Splits a width of 800: the preview gets 0 to 500 and the inspector the 300 to its right. The
  // text helpers take it as their left bound, so the preview's own texts stay out of the
  // comparisons.
  static constexpr double kPanelLeft = 500;

  void SetUp() override {
    PreviewPanelFixture::SetUp();
    openProject();
    inspectorOpen = true;
    wrapPanel = [this](quillon::ViewRef panel) -> quillon::ViewRef {
      return quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(panel),
                            quillon::makeView<quillon::SizedBox>(
                                800 - kPanelLeft, std::nullopt, std::make_shared<GuestInspectorPanel>(bus))});
    };
  }

  // Plays the guest's reply to the latest inspectTree, with that request's id and a tree of one
  // Text element. At least one inspectTree must have been sent, because back() is taken without a
  // check.
  void answerVariables(const base::Json& variables) {
    guestEvent("bounds", {{"requestId", sentNamed("inspectTree").back().args["requestId"]},
                          {"tree", base::Json::array({{{"id", "e0"}, {"name", "Text"}}})},
                          {"variables", variables}});
  }

  std::vector<std::string> texts() { return shownStrings(*host, kPanelLeft); }

  // Fields are counted in tree order over the whole host, so index 0 is the first variable's. at()
  // throws if the index is too high.
  quillon::Rect fieldRect(std::size_t index) {
    auto fields =
        quillon::testing::elementsOf<quillon::TextField>(*host->binding().rootElement(host->viewId()));
    return quillon::testing::globalRect(*fields.at(index));
  }

  void tapAt(quillon::Offset at) {
    host->tap(at);
    loop.runUntilIdle();
    host->pump();
  }

  void tapText(const std::string& text) {
    const auto shown = shownText(*host, text, kPanelLeft);
    ASSERT_TRUE(shown) << text;
    tapAt(shown->rect.center());
  }

  // Returns what the panel sent to the guest as target and value, in sending order, so that a test
  // can notice both a missing and an extra write.
  std::vector<std::pair<std::string, base::Json>> setStates() const {
    std::vector<std::pair<std::string, base::Json>> found;
    for (const auto& each : sentNamed("setState"))
      found.emplace_back(each.args["target"].get<std::string>(), each.args["value"]);
    return found;
  }
};

TEST_F(ElementDetailsBusTest, WithoutVariablesTheSectionSaysSo) {
  showReady();
  answerVariables(base::Json::array());
  EXPECT_EQ(texts(), (std::vector<std::string>{"Inspector", "Variables", "(no @-variables)", "Saved data",
                                               "↻", "Press refresh to read"}));
}

TEST_F(ElementDetailsBusTest, AValueFieldCommitsOnEnterAndTypedTextOnBlurAndTypingIsNeverOverwritten) {
  showReady();
  answerVariables({{{"id", "v-count"}, {"name", "count"}, {"runtimeType", "int"}, {"value", 1}},
                   {{"id", "v-label"}, {"name", "label"}, {"value", nullptr}}});
  auto controllerText = [&](std::size_t index) {
    auto fields =
        quillon::testing::elementsOf<quillon::TextField>(*host->binding().rootElement(host->viewId()));
    return static_cast<const quillon::TextField&>(fields.at(index)->view()).controller->text();
  };
  EXPECT_EQ(controllerText(1), "null") << "a none value shows as null";

  // Enter on the untouched null field sends the text "null".
  tapAt(fieldRect(1).center());
  host->pressKey(quillon::keys::enter);
  loop.runUntilIdle();
  host->pump();
  EXPECT_EQ(setStates(), (std::vector<std::pair<std::string, base::Json>>{{"v-label", "null"}}));

  // Typing while the app changes the variable keeps the typed text; leaving the field commits it.
  tapAt(fieldRect(0).center());
  // The 5 lands after the old "1", giving "15"; the app's 7 then arrives and must not replace it.
  host->typeText("5");
  host->pump();
  wait(1200ms);
  answerVariables({{{"id", "v-count"}, {"name", "count"}, {"runtimeType", "int"}, {"value", 7}},
                   {{"id", "v-label"}, {"name", "label"}, {"value", nullptr}}});
  EXPECT_EQ(controllerText(0), "15");
  // Tapping the other field takes the focus away from the first, and that alone commits its text.
  tapAt(fieldRect(1).center());
  ASSERT_EQ(setStates().size(), 2u);
  EXPECT_EQ(setStates().back(), (std::pair<std::string, base::Json>{"v-count", "15"}))
      << "sent as text, whatever the type";

  // A new value from the app replaces the text of a field left as it was, focused or not, and
  // leaving such a field writes nothing back over what the app holds now.
  wait(1200ms);
  // The first field counts as untouched again after its commit, so 9 replaces "15". The second has
  // the focus but no typing, so it takes "x" as well.
  answerVariables({{{"id", "v-count"}, {"name", "count"}, {"runtimeType", "int"}, {"value", 9}},
                   {{"id", "v-label"}, {"name", "label"}, {"value", "x"}}});
  EXPECT_EQ(controllerText(0), "9");
  EXPECT_EQ(controllerText(1), "x") << "the focused field was not typed in";
  tapAt(fieldRect(0).center());
  EXPECT_EQ(setStates().size(), 2u) << "the untouched field wrote its value back on leaving";
}

TEST_F(ElementDetailsBusTest, TheClearLinkShowsOnlyWhileAnElementIsSelected) {
  showReady();
  answerVariables(base::Json::array());
  EXPECT_FALSE(shownText(*host, "✕ clear", kPanelLeft));
  guestEvent("selected", {{"id", "e0"}});
  ASSERT_TRUE(shownText(*host, "✕ clear", kPanelLeft));
  tapText("✕ clear");
  // The link clears both sides: the bus forgets the element, and the guest is told once to drop
  // its highlight.
  EXPECT_EQ(bus.selectedId(), std::nullopt);
  EXPECT_EQ(sentNamed("clearHighlight").size(), 1u);
  EXPECT_FALSE(shownText(*host, "✕ clear", kPanelLeft));
}

// The saved-data states come from the bus and its loader, answered here by hand.
// The panel's texts of one interface language.
struct SavedDataTexts {
  // Both constants below fill these by position, so a field added or moved here needs the same
  // change in each; a mix-up compiles, as all are strings.
  std::string locale, refresh, notRead, reading, empty, twelveRecords, clear;
  std::string title, variables, noVariables, savedData, clearSelection;
};
// GoogleTest finds this through the argument's type. Without it a failing case would print the
// parameter as raw bytes instead of the language.
void PrintTo(const SavedDataTexts& texts, std::ostream* out) { *out << texts.locale; }

const SavedDataTexts kEnglishSavedData{
    "en",         "Refresh",         "Press refresh to read", "Reading…", "Empty: the app saved nothing",
    "12 records", "Clear collection", "Inspector",  "Variables",      "(no @-variables)",
    "Saved data", "✕ clear"};
const SavedDataTexts kRussianSavedData{"ru",
                                       "Обновить",
                                       "Нажмите обновить, чтобы прочитать",
                                       "Читаю…",
                                       "Пусто — приложение ничего не сохранило",
                                       "12 зап.",
                                       "Очистить коллекцию",
                                       "Инспектор",
                                       "Переменные",
                                       "(нет @-переменных)",
                                       "Сохранённые данные",
                                       "✕ сбросить"};

// The panel on its own, with no preview and no guest. A read stays pending until a test calls
// answer() or fails the promise, so the states in between can be checked.
class ElementDetailsSavedDataTest : public ::testing::TestWithParam<SavedDataTexts> {
 protected:
  const SavedDataTexts& t() const { return GetParam(); }

  void SetUp() override {
    bus.dataLoader = [this] {
      ++reads;
      // A new promise for each read replaces the last one, so a read has to be answered before the
      // next is started.
      pending = std::make_unique<base::Promise<std::optional<GuestInspectorBus::SavedData>>>();
      return pending->future();
    };
    bus.collectionClearer = [this](const std::string& name) {
      cleared.push_back(name);
      return base::makeReadyFuture();
    };
    host.setRootView(std::make_shared<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizationsByName(t().locale), std::make_shared<GuestInspectorPanel>(bus)));
    host.pump();
  }

  void answer(GuestInspectorBus::SavedData data) {
    pending->setValue(std::move(data));
    loop.runUntilIdle();
    host.pump();
  }

  void tapButton(const std::string& tooltip, std::size_t nth = 0) {
    std::size_t seen = 0;
    for (quillon::Element* button :
         quillon::testing::elementsOf<quillon::IconButton>(*host.binding().rootElement(host.viewId()))) {
      // seen++ is reached only for a button whose tooltip matches, so nth counts among those
      // alone: nth 1 is the second match.
      if (static_cast<const quillon::IconButton&>(button->view()).tooltip != tooltip || seen++ != nth)
        continue;
      host.tap(quillon::testing::globalRect(*button).center());
      loop.runUntilIdle();
      host.pump();
      return;
    }
    ADD_FAILURE() << "no button " << tooltip;
  }

  bool spinning() {
    return !quillon::testing::elementsOf<quillon::CircularProgressIndicator>(
                *host.binding().rootElement(host.viewId()))
                .empty();
  }

  std::vector<std::string> dataTexts() {
    std::vector<std::string> all = shownStrings(host);
    const auto start = std::find(all.begin(), all.end(), t().savedData);
    // Keeps what follows the heading. If the heading is missing, all texts are returned, so the
    // comparison fails with the full list in view.
    return start == all.end() ? all : std::vector<std::string>(start + 1, all.end());
  }

  base::EventLoop loop;
  quillon::HeadlessHost host{{300, 400}};
  GuestInspectorBus bus;
  std::unique_ptr<base::Promise<std::optional<GuestInspectorBus::SavedData>>> pending;
  int reads = 0;
  std::vector<std::string> cleared;
};

TEST_P(ElementDetailsSavedDataTest, RefreshMovesFromNotReadThroughReadingToTheRowsInTheInterfaceLanguage) {
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{"↻", t().notRead}));
  tapButton(t().refresh);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(spinning());
  // The ↻ gives way to the spinner, but the button keeps its tooltip, so the next tapButton()
  // still finds it.
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{t().reading}));
  tapButton(t().refresh);
  EXPECT_EQ(reads, 1) << "the button is disabled while reading";
  answer({{}, {}});
  EXPECT_FALSE(spinning());
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{"↻", t().empty}));

  tapButton(t().refresh);
  answer({{{"orders", 12}}, {{"theme", "dark"}}});
  // The answer lists collections first and single values second, but the panel shows the single
  // values on top. Only a collection has a × to clear it.
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{"↻", "theme", "dark", "orders", t().twelveRecords, "×"}));
  tapButton(t().clear);
  EXPECT_EQ(cleared, std::vector<std::string>{"orders"});
  EXPECT_EQ(reads, 3) << "clearing reads the data again";
  answer({{}, {{"theme", "dark"}}});
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{"↻", "theme", "dark"}));
}

TEST_P(ElementDetailsSavedDataTest, TitlesAndTheClearLinkFollowTheInterfaceLanguage) {
  EXPECT_EQ(shownStrings(host), (std::vector<std::string>{t().title, t().variables, t().noVariables,
                                                          t().savedData, "↻", t().notRead}));
  bus.setSelectedId("e0");
  host.pump();
  EXPECT_EQ(shownStrings(host).at(1), t().clearSelection);
}

TEST_P(ElementDetailsSavedDataTest, AFailedReadKeepsThePreviousRows) {
  tapButton(t().refresh);
  answer({{}, {{"theme", "dark"}}});
  tapButton(t().refresh);
  // The promise is failed directly because answer() can only deliver data; the loop and the pump
  // then have to be run by hand.
  pending->setError(std::make_exception_ptr(std::runtime_error("guest gone")));
  loop.runUntilIdle();
  host.pump();
  EXPECT_FALSE(spinning());
  EXPECT_EQ(dataTexts(), (std::vector<std::string>{"↻", "theme", "dark"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ElementDetailsSavedDataTest,
                         ::testing::Values(kEnglishSavedData, kRussianSavedData),
                         [](const ::testing::TestParamInfo<SavedDataTexts>& info) {
                           // The locale becomes the end of the test's name, where GoogleTest
                           // allows only letters, digits and underscores; "en" fits, while a name
                           // with a hyphen would not.
                           return info.param.locale;
                         });

}  // namespace element_details_panel_test
}  // namespace tovik::editor
