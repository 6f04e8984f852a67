/*
 * Mounts chrome surfaces on a headless host and checks what they show, print and keep as their
 * documents load, fail, change or arrive late. A surface reads its main text, then the imports,
 * and shows either the parsed markup or the fallback, which here is the text "native". Change
 * signals go through a stream placed in the shared render host, and printed lines are caught by a
 * sink; both are put back afterwards. The last tests check the fragment source, which keeps its
 * last good text, and the scope that follows the ambient scope.
 */
#include "editor/core/chrome/chrome_surface.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/stream_controller.h"
#include "base/loop/event_loop.h"
#include "editor/core/chrome/chrome_fragment_source.h"
#include "editor/core/chrome/editor_chrome_ambient.h"
#include "editor/tests/guest_panels_fixture.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/material/elevated_button.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace chrome_surface_test {

using guest_panels_fixture::shownStrings;
using Text = std::optional<std::string>;

base::Future<Text> ready(Text text) { return base::makeReadyFuture(std::move(text)); }

// Documents by path, counting each read.
struct FakeDocuments {
  std::map<std::string, Text> texts;
  std::map<std::string, int> reads;
  base::Future<Text> read(const std::string& path) {
    // A path with no document is counted too, since the count goes up before the lookup.
    ++reads[path];
    auto found = texts.find(path);
    // An absent path and a path stored as empty give the same answer, an empty optional.
    return ready(found == texts.end() ? Text() : found->second);
  }
};

class ChromeSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so the previous one is kept and must be restored before the
    // fixture goes.
    previousSink_ = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
    render::tovikRenderHost().content.markupChanged = changes_.stream();
  }
  void TearDown() override {
    // The surface is unmounted by a drawn frame while the stream and the sink are still in place;
    // only then are they taken away.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    render::tovikRenderHost().content.markupChanged.reset();
    quillon::setDebugPrintSink(previousSink_);
  }

  std::shared_ptr<ChromeSurface> surface(const std::string& path = "chrome/panel.tovik") {
    // The source always reads "main". The path given here is not read; it is the name that appears
    // in the printed lines.
    auto made = std::make_shared<ChromeSurface>(
        [this] { return documents.read("main"); },
        [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, path);
    made->importLoader = [this](const std::string& import) { return documents.read(import); };
    return made;
  }

  void show(quillon::ViewRef view) {
    host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), std::move(view)));
    settle();
  }

  void markupChanged() {
    // The signal carries nothing of use to the tests: a surface reacts by reading its documents
    // again, so change them before calling this.
    changes_.add({});
    settle();
  }

  // Loads finish on the loop; what they change is drawn at the next frame.
  void settle() {
    // One round is not enough: a frame can mount a view that starts a load, the load ends on the
    // next run of the loop, and its result needs another frame.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  std::vector<const ChromeSurfaceFacts*> surfaces() {
    return chromeSurfacesUnder(*host.binding().rootElement(host.viewId()));
  }
  // Takes the first surface found and throws out_of_range when none is mounted. The tree is
  // searched anew on every call, so a surface mounted since is seen.
  const ChromeSurfaceFacts& only() { return *surfaces().at(0); }

  // Declared before the host and so destroyed after it.
  base::EventLoop loop;
  quillon::HeadlessHost host{{300, 200}};
  FakeDocuments documents;
  std::vector<std::string> lines;

 private:
  base::StreamController<render::TovikContentSignal> changes_;
  quillon::DebugPrintSink previousSink_;
};

TEST_F(ChromeSurfaceTest, EachFailureShowsTheFallbackAndPrintsItsReason) {
  struct Case {
    const char* name;
    Text main;
    std::map<std::string, Text> imports;
    bool withImportLoader;
    // The part between the path and the closing words. Left blank when the line carries an error
    // text that the case does not spell out; then just its start and end are compared.
    std::string reason;
  };
  // The reasons are printed in Russian: empty or not found, import not found, macro not resolved,
  // and nothing to draw at the root because it has only macros and imports. The closing words say
  // that the native screen is shown. Two missing imports are named together, joined by a
  // semicolon.
  const std::vector<Case> cases = {
      {"none", std::nullopt, {}, true, "пуст или не найден"},
      {"blank", " \n\t\n  ", {}, true, "пуст или не найден"},
      {"two missing imports", "import card\nimport list\nText \"x\"", {}, true,
       "не найден импорт `chrome/card`; не найден импорт `chrome/list`"},
      {"unresolved macro", "import card\n$Nowhere title: \"a\"", {{"chrome/card", "@Card\n  Text \"c\""}}, true,
       "не разрешён макрос `$Nowhere`"},
      {"only macros and imports", "import card\n@Card\n  Text \"c\"", {{"chrome/card", "@Other\n  Text \"o\""}}, true,
       "в корне нечего рисовать — только макросы и импорты"},
      {"import without a loader", "import card\nText \"x\"", {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    // Assigning the whole map drops the previous case's documents; a leftover "chrome/card" would
    // turn a missing import into a found one.
    documents.texts = {{"main", c.main}};
    for (const auto& [path, text] : c.imports) documents.texts[path] = text;
    auto view = surface();
    if (!c.withImportLoader) view->importLoader = nullptr;
    show(view);
    EXPECT_EQ(only().shownKind(), "fallback");
    EXPECT_EQ(shownStrings(host), std::vector<std::string>{"native"});
    // One failed load prints one line, even when it has two reasons to give.
    ASSERT_EQ(lines.size(), 1u);
    if (c.reason.empty()) {
      EXPECT_TRUE(lines[0].starts_with("[chrome] chrome/panel.tovik: не разобрался: ")) << lines[0];
      EXPECT_TRUE(lines[0].ends_with(" — показан нативный экран")) << lines[0];
    } else {
      EXPECT_EQ(lines[0], "[chrome] chrome/panel.tovik: " + c.reason + " — показан нативный экран");
    }
    // The surface is removed before the next case, so that only() finds the new one and the old
    // one adds no lines.
    host.setRootView(quillon::SizedBox::shrink());
    settle();
  }
}

TEST_F(ChromeSurfaceTest, AThrowingSourceNamesItsError) {
  // The source throws before it returns any future. The surface must treat that as a failed read
  // and put the exception's text in its line.
  auto view = std::make_shared<ChromeSurface>(
      []() -> base::Future<Text> { throw std::runtime_error("disk gone"); },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, "chrome/home.tovik");
  show(view);
  EXPECT_EQ(lines, std::vector<std::string>{"[chrome] chrome/home.tovik: не прочитался: disk gone — показан нативный экран"});
  EXPECT_EQ(only().shownKind(), "fallback");
}

TEST_F(ChromeSurfaceTest, UnchangedTextAndImportsAreNotParsedAgainButAChangedImportIs) {
  documents.texts = {{"main", "import card\n$Card"}, {"chrome/card", "@Card\n  Text \"first\""}};
  show(surface());
  ASSERT_EQ(only().shownKind(), "markup");
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"first"});
  // Trees are compared by pointer: the same pointer means the kept tree, a different one means the
  // text was parsed again.
  const language::TovikRootElementPtr firstTree = only().shownTree();

  markupChanged();
  EXPECT_EQ(only().shownTree(), firstTree) << "same text, same imports: no parse";
  // One read for the first load and one for the reload: skipping the parse does not skip the
  // reads.
  EXPECT_EQ(documents.reads["chrome/card"], 2) << "the import was read to compare it";

  // Only the import changes; the main text stays equal, so comparing that alone would miss the new
  // card.
  documents.texts["chrome/card"] = "@Card\n  Text \"second\"";
  markupChanged();
  EXPECT_NE(only().shownTree(), firstTree);
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"second"});

  // A failed reload keeps the old tree in memory and shows the fallback until a good one.
  documents.texts["main"] = "   ";
  markupChanged();
  EXPECT_EQ(only().shownKind(), "fallback");
  // Taken while the fallback is on screen, this is still the tree that showed "second".
  const language::TovikRootElementPtr keptTree = only().shownTree();
  documents.texts["main"] = "import card\n$Card";
  markupChanged();
  EXPECT_EQ(only().shownKind(), "markup") << "the change cleared the failed mark";
  EXPECT_EQ(only().shownTree(), keptTree) << "the text read as before: the kept tree, not parsed again";
}

TEST_F(ChromeSurfaceTest, HostValuesWinOverTheDocumentsOwnValues) {
  documents.texts = {{"main", "@startSection: \"general\"\nText $startSection"}};
  auto view = surface();
  // The document sets the same name to "general", so "account" on screen proves which of the two
  // wins.
  view->hostValues = ChromeHostValues{{"startSection", language::TovikValue("account")}};
  show(view);
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"account"});
}

TEST_F(ChromeSurfaceTest, OnlyTheNewestLoadApplies) {
  // One promise for each load, so the test decides when each finishes and can complete them in
  // reverse order.
  std::vector<base::Promise<Text>> pending(2);
  int calls = 0;
  auto view = std::make_shared<ChromeSurface>(
      [&] { return pending.at(calls++).future(); },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, "chrome/panel.tovik");
  show(view);
  markupChanged();
  ASSERT_EQ(calls, 2);
  // The second load finishes first and is shown. The first one then arrives last and must be
  // dropped, or stale text would replace newer text.
  pending[1].setValue(Text("Text \"newer\""));
  settle();
  pending[0].setValue(Text("Text \"older\""));
  settle();
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"newer"});
}

TEST_F(ChromeSurfaceTest, ASurfaceRemovedDuringItsLoadPrintsButNeitherBuildsNorCallsOnLoaded) {
  base::Promise<Text> pending;
  int loaded = 0;
  auto view = std::make_shared<ChromeSurface>(
      [&] { return pending.future(); },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, "chrome/panel.tovik");
  view->onLoaded = [&] { ++loaded; };
  show(view);
  // The surface leaves the tree while its load is still pending.
  show(quillon::makeView<quillon::Text>("other"));
  // An empty text is a failure with a reason to print, so the single line shows that the load ran
  // to its end after the removal.
  pending.setValue(Text(""));
  settle();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"other"});
  EXPECT_EQ(loaded, 0);
}

// An action the inner owner does not take goes to the outer surface's owner; with no surface
// around, it is not handled.
TEST_F(ChromeSurfaceTest, RefusedActionsReachTheEnclosingSurface) {
  std::vector<std::string> innerSeen, outerSeen;
  // Captured by reference, so setting it between taps changes the owner's next answer. Empty means
  // the action was not taken, true that it was handled.
  std::optional<bool> innerAnswer;
  auto inner = std::make_shared<ChromeSurface>(
      [] { return ready(Text("SizedBox width: 100 height: 40\n  ElevatedButton onPressed: \"panel:go\"\n    Text \"go\"")); },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, "chrome/inner.tovik");
  inner->onAction = [&](const std::string& action) {
    innerSeen.push_back(action);
    return innerAnswer;
  };
  // What the outer surface's content puts above the inner one: its action handler.
  auto nested = quillon::makeView<render::TovikActions>(
      [&](const std::string& action) {
        outerSeen.push_back("shell " + action);
        return true;
      },
      inner);
  show(nested);
  ASSERT_EQ(only().shownKind(), "markup");
  // Finds the one button in the mounted tree and taps its centre, so the action travels the same
  // way as a user's tap. A failed ASSERT inside leaves only this lambda, and the test goes on.
  auto tapGo = [&] {
    auto buttons = quillon::testing::elementsOf<quillon::ElevatedButton>(*host.binding().rootElement(host.viewId()));
    ASSERT_EQ(buttons.size(), 1u);
    host.tap(quillon::testing::globalRect(*buttons[0]).center());
    settle();
  };
  tapGo();
  EXPECT_EQ(innerSeen, std::vector<std::string>{"panel:go"});
  EXPECT_EQ(outerSeen, std::vector<std::string>{"shell panel:go"}) << "nothing answered: it went on up";
  innerAnswer = true;
  tapGo();
  EXPECT_EQ(outerSeen.size(), 1u) << "handled by the owner stops there";

  innerAnswer = false;
  // Mounts the same surface without the handler around it, so an answer of false has nowhere
  // further to go.
  show(inner);
  tapGo();
  // One entry for each of the three taps: the owner is asked first every time, whatever it
  // answered before.
  EXPECT_EQ(innerSeen.size(), 3u);
  EXPECT_EQ(outerSeen.size(), 1u) << "no handler around: not handled, nothing else called";
}

TEST(ChromeFragmentSourceTest, KeepsItsTextWhenAReadFailsOrIsBlank) {
  base::EventLoop loop;
  std::vector<std::string> lines;
  auto previous = quillon::setDebugPrintSink([&](const std::string& line) { lines.push_back(line); });
  base::StreamController<render::TovikContentSignal> changes;
  render::tovikRenderHost().content.markupChanged = changes.stream();
  // The script of the reads, in order: start() takes the first answer, and each change signal
  // takes the next. A sixth read would throw out_of_range.
  std::vector<std::function<base::Future<Text>()>> answers = {
      [] { return ready(Text("first")); },
      []() -> base::Future<Text> { throw std::runtime_error("gone"); },
      [] { return ready(Text("  ")); },
      [] { return ready(Text("first")); },
      [] { return ready(Text("second")); },
  };
  std::size_t next = 0;
  ChromeFragmentSource source([&] { return answers.at(next++)(); });
  int told = 0;
  auto listening = source.addListener([&] { ++told; });
  base::waitFor(source.start());
  EXPECT_EQ(source.text(), "first");
  // The first text counts as a change from having none.
  EXPECT_EQ(told, 1);
  for (int i = 0; i < 3; ++i) {
    changes.add({});
    // Each signal is worked off before the next one is sent, so the reads don't overlap.
    loop.runUntilIdle();
  }
  EXPECT_EQ(source.text(), "first");
  EXPECT_EQ(told, 1) << "a failure, a blank text and an equal text tell nobody";
  // Only the exception is printed, with its text; the blank and the equal text pass silently.
  EXPECT_EQ(lines, std::vector<std::string>{"[chrome] фрагмент не перечитался: gone"});
  changes.add({});
  loop.runUntilIdle();
  EXPECT_EQ(source.text(), "second");
  EXPECT_EQ(told, 2);
  // The source is disposed before its stream leaves the host, and the sink is restored last
  // because it writes to a local list.
  source.dispose();
  render::tovikRenderHost().content.markupChanged.reset();
  quillon::setDebugPrintSink(previous);
}

// Has no text for any key; the test needs it only to recognise the same loader again.
struct NoData : render::TovikDataLoaderInterface {
  base::Future<std::optional<std::string>> loadString(const std::string&) override { return ready(std::nullopt); }
};

TEST(EditorChromeAmbientTest, TheScopeFollowsTheCurrentAmbientScope) {
  auto& scopes = render::TovikRegister::scopes();
  // The scope table and the ambient scope are shared by the process, so the old ambient scope is
  // saved here and put back at the end.
  const auto saved = render::tovikRenderHost().ambient.runtimeScope;
  scopes.erase(render::kTovikEditorChromeScopeKey);
  render::tovikRenderHost().ambient.runtimeScope = std::make_shared<render::TovikAmbientScope>();
  ensureEditorChromeAmbient();
  EXPECT_FALSE(scopes.count(render::kTovikEditorChromeScopeKey)) << "nothing before registration";

  auto loader = std::make_shared<NoData>();
  registerEditorChromeAssets(loader);
  // Registration puts the scope in by itself, with no call to ensureEditorChromeAmbient() in
  // between.
  const auto first = scopes.at(render::kTovikEditorChromeScopeKey);
  EXPECT_EQ(first->ambientScope, render::tovikRenderHost().ambient.runtimeScope);
  ensureEditorChromeAmbient();
  EXPECT_EQ(scopes.at(render::kTovikEditorChromeScopeKey), first) << "already current: kept";

  // A new ambient scope makes the registered one out of date. The next call must replace it but
  // carry over the loader given at registration, which is not passed again.
  render::tovikRenderHost().ambient.runtimeScope = std::make_shared<render::TovikAmbientScope>();
  ensureEditorChromeAmbient();
  const auto second = scopes.at(render::kTovikEditorChromeScopeKey);
  EXPECT_EQ(second->ambientScope, render::tovikRenderHost().ambient.runtimeScope);
  EXPECT_EQ(second->dataLoader, loader);
  EXPECT_EQ(second->key, "editor-chrome");
  scopes.erase(render::kTovikEditorChromeScopeKey);
  render::tovikRenderHost().ambient.runtimeScope = saved;
}

}  // namespace chrome_surface_test
}  // namespace tovik::editor
