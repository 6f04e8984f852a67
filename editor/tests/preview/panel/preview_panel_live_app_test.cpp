// The live preview as the running app: input over it reaches the guest, a new size lays the
// guest out again, the language follows the system, and a file that is not a document in front
// leaves the app on screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>

#include "editor/tests/preview_panel_fixture.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {
namespace preview_panel_live_app_test {

using namespace std::chrono_literals;
using preview_panel_fixture::PreviewPanelFixture;

// The language tests rewrite the environment of the whole test process. The fixture therefore
// records it before each test and puts it back afterwards, so one test's language can't decide
// what a later one sees.
class PreviewPanelLiveAppTest : public PreviewPanelFixture {
 protected:
  // These are the variables gettext consults for the message language, strongest first. A test
  // that changes another one has to add it here, or the change outlives the test.
  static constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    PreviewPanelFixture::SetUp();
    // A variable that is not set gets no entry, which is how TearDown tells "was absent" from "was
    // set to an empty value".
    for (const char* name : kLocaleVariables)
      if (const char* value = getenv(name)) savedLocale[name] = value;
  }
  // googletest runs this even when an ASSERT ended the test early, so the language is restored
  // after a failure too.
  void TearDown() override {
    for (const char* name : kLocaleVariables) {
      if (auto saved = savedLocale.find(name); saved != savedLocale.end()) {
        // The last argument asks for overwriting; with 0 the value set by the test would stay.
        setenv(name, saved->second.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    PreviewPanelFixture::TearDown();
  }

  // ASSERT can't be used in a function that returns a value, so a missing rect is recorded as a
  // failure and the origin is returned. The point is in the host's coordinates: a guest with left
  // 100 and width 400 gives x = 300, while the guest itself should see 200.
  quillon::Offset guestCentre() {
    const std::optional<quillon::Rect> rect = panel().guestRect();
    EXPECT_TRUE(rect);
    return rect ? quillon::Offset{rect->left + rect->width() / 2, rect->top + rect->height() / 2}
                : quillon::Offset{};
  }

  // The tables hold no strings; the file name alone makes a language available, so "de" becomes
  // data/strings/de.arb. The tests call this before openProject, so the tables are there when the
  // project is read.
  void withStrings(std::initializer_list<const char*> codes) {
    base::makeDirectories(project.file("data/strings"));
    for (const char* code : codes)
      base::writeFileAtomically(project.file(std::string("data/strings/") + code + ".arb"), "{}");
  }

  std::map<std::string, std::string> savedLocale;
};

TEST_F(PreviewPanelLiveAppTest, PointerAndKeysGoToTheGuestUnlessAnElementIsBeingPicked) {
  openProject();
  showReady();
  const std::optional<quillon::Rect> rect = panel().guestRect();
  // The rect is dereferenced further down, so the test has to stop here if there is none.
  ASSERT_TRUE(rect);
  host->tap(guestCentre());
  loop.runUntilIdle();
  std::vector<preview_panel_fixture::SentToGuest> pointer = engineCallsNamed("sendPointer");
  std::vector<std::string> kinds;
  // A tap may bring other kinds of event along, so the list is searched for down and up and not
  // compared as a whole.
  for (const auto& call : pointer) kinds.push_back(call.args["kind"].get<std::string>());
  ASSERT_TRUE(std::find(kinds.begin(), kinds.end(), "down") != kinds.end());
  ASSERT_TRUE(std::find(kinds.begin(), kinds.end(), "up") != kinds.end());
  // The assertion on "down" above guarantees a match, which makes it valid to dereference the
  // iterator.
  const auto down =
      std::find_if(pointer.begin(), pointer.end(), [](const auto& c) { return c.args["kind"] == "down"; });
  EXPECT_EQ(down->engine, currentEngine());
  // The tap was made at left + width / 2 in the host, so the panel must have taken off the guest's
  // own left and top.
  EXPECT_DOUBLE_EQ(down->args["x"].get<double>(), rect->width() / 2) << "in the guest's own pixels";
  EXPECT_DOUBLE_EQ(down->args["y"].get<double>(), rect->height() / 2);
  EXPECT_EQ(down->args["buttons"], 1);

  // The click gave the guest the keyboard.
  host->pressKey(quillon::keys::arrowDown);
  host->typeText("a");
  loop.runUntilIdle();
  // Each event is flattened to its type and "character/virtualKey": the arrow has no character and
  // reads "/40", the typed letter has no key code and reads "a/0". Comparing the full list also
  // catches extra events and a wrong order.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& call : engineCallsNamed("sendKey"))
    keys.emplace_back(
        call.args["type"].get<std::string>(),
        call.args["character"].get<std::string>() + "/" + std::to_string(call.args["virtualKey"].get<int>()));
  const std::vector<std::pair<std::string, std::string>> expected{
      {"down", "/40"}, {"up", "/40"}, {"down", "a/0"}};
  EXPECT_EQ(keys, expected);

  // While picking, a tap chooses an element and the guest gets nothing.
  panel().onPreviewToolbarAction("preview:select");
  loop.runUntilIdle();
  host->pump();
  // Recorded calls pile up over the test and already include the first tap, so the count is taken
  // as a baseline. It is read after the mode change has settled, just before the next tap.
  const std::size_t relayed = engineCallsNamed("sendPointer").size();
  host->tap(guestCentre());
  loop.runUntilIdle();
  EXPECT_EQ(engineCallsNamed("sendPointer").size(), relayed);
  EXPECT_EQ(sentNamed("commitSelection").size(), 1u);
}

TEST_F(PreviewPanelLiveAppTest, ANewSizeOrPixelRatioLaysTheGuestOutAgain) {
  openProject();
  showReady();
  // With no resize recorded this gives a null value, so the comparisons fail and back() is not
  // called on an empty vector.
  const auto lastResize = [&] {
    const std::vector<preview_panel_fixture::SentToGuest> resizes = engineCallsNamed("resize");
    return resizes.empty() ? base::Json() : resizes.back().args;
  };
  const std::optional<quillon::Rect> before = panel().guestRect();
  ASSERT_TRUE(before);
  EXPECT_EQ(lastResize()["width"], before->width());
  EXPECT_EQ(lastResize()["height"], before->height());

  host->resize({600, 500}, 1);
  host->pump();
  loop.runUntilIdle();
  const std::optional<quillon::Rect> smaller = panel().guestRect();
  ASSERT_TRUE(smaller);
  // The width must really shrink, or the check on the next line could be met by the first resize.
  EXPECT_LT(smaller->width(), before->width());
  EXPECT_EQ(lastResize()["width"], smaller->width());
  EXPECT_EQ(lastResize()["height"], smaller->height());

  // The size stays the same, so only the new ratio can cause this resize.
  host->resize({600, 500}, 2);
  host->pump();
  loop.runUntilIdle();
  EXPECT_EQ(lastResize()["dpr"], 2.0);
}

TEST_F(PreviewPanelLiveAppTest, TheLanguageIsTheChosenOneElseTheSystemsAndStaysThroughEdits) {
  withStrings({"de", "en", "ru"});
  // The project has no en_US table, so the region has to be dropped to arrive at "en".
  setenv("LANGUAGE", "en_US", 1);
  openProject();
  showReady();
  EXPECT_EQ(panel().toolbarFacts().locale, "en") << "not the first of the list";
  ASSERT_FALSE(sentNamed("setAppearance").empty());
  EXPECT_EQ(sentNamed("setAppearance").back().args["locale"], "en");
  for (const char* typed : {"Text \"a\"\n", "Text \"ab\"\n"}) {
    content = typed;
    show();
    wait(130ms);
    // The typed text is not written to disk; it travels in the overrides under the document's
    // path.
    EXPECT_EQ(sentNamed("renderPreview").back().args["overrides"][*filePath], typed);
    EXPECT_EQ(sentNamed("setAppearance").back().args["locale"], "en") << typed;
  }
  std::vector<std::string> cycled;
  for (int i = 0; i < 3; ++i) {
    panel().cyclePreviewLocale();
    cycled.push_back(panel().previewSettings().previewLocale.value_or(""));
  }
  // The tables are ordered de, en, ru and the start is en, so three steps give ru, wrap round to
  // de and return to en. A step that left no choice would show up as an empty entry.
  EXPECT_EQ(cycled, (std::vector<std::string>{"ru", "de", "en"}));

  // A system language the project lacks: the guest is left to its own default and the toolbar
  // names the first table.
  panel().onPreviewToolbarAction("preview:locale:");
  // Cycling had left "en" as the chosen language, and a choice wins over the system. The action
  // above takes it back, so the variable set here counts.
  setenv("LANGUAGE", "fr_FR", 1);
  EXPECT_EQ(panel().effectiveLocale(), std::nullopt);
  EXPECT_EQ(panel().shownLocale(), "de");
}

TEST_F(PreviewPanelLiveAppTest, ASystemThatNamesNoLanguageIsShownInEnglishNotInTheFirstTable) {
  withStrings({"de", "en"});
  // All four go, or the language of the machine running the test would decide.
  for (const char* name : kLocaleVariables) unsetenv(name);
  openProject();
  showReady();
  EXPECT_EQ(panel().shownLocale(), "en");
  ASSERT_FALSE(sentNamed("setAppearance").empty());
  EXPECT_EQ(sentNamed("setAppearance").back().args["locale"], "en");
  // These locale names stand for no language and must act like an unset variable. Setting LANG is
  // enough, because the stronger variables are still unset.
  for (const char* plain : {"C", "POSIX", "C.UTF-8"}) {
    setenv("LANG", plain, 1);
    EXPECT_EQ(panel().shownLocale(), "en") << plain;
  }
}

TEST_F(PreviewPanelLiveAppTest, AFileThatIsNotADocumentInFrontKeepsTheProjectsEntryOnScreen) {
  base::writeFileAtomically(project.file("tovik/other.tovik"), "Text \"other\"\n");
  openProject(R"({"entry": "tovik/other.tovik"})");
  // The manifest is now the file in front, so the panel has to find the document to render through
  // its entry.
  filePath = project.file("project.json");
  content = R"({"entry": "tovik/other.tovik"})";
  showReady();
  ASSERT_FALSE(sentNamed("renderPreview").empty());
  EXPECT_EQ(sentNamed("renderPreview").back().args["entryPath"], project.file("tovik/other.tovik"));

  filePath = project.file("tovik/main.tovik");
  content = "Text \"typed\"\n";
  show();
  wait(130ms);
  EXPECT_EQ(sentNamed("renderPreview").back().args["entryPath"], *filePath)
      << "a document in front is shown itself";
}

TEST_F(PreviewPanelLiveAppTest, WhatKeepsTheEntryFromShowingIsSaidInThePreviewAndTheProblemsList) {
  // Issues from other origins are left out, so each check sees just what the running preview
  // reported, as pairs of key and message.
  const auto runtimeMessages = [&] {
    std::vector<std::pair<std::string, std::string>> found;
    for (const analysis::TovikIssue& issue : hub.all())
      if (issue.origin == analysis::IssueOrigin::runtime) found.emplace_back(issue.key, issue.message);
    return found;
  };
  const auto says = [&](const std::string& key, const std::string& message) {
    const auto found = runtimeMessages();
    return std::find(found.begin(), found.end(), std::make_pair(key, message)) != found.end();
  };
  openProject(R"({"entry": "tovik/gone.tovik"})");
  filePath = project.file("project.json");
  content = R"({"entry": "tovik/gone.tovik"})";
  showReady();
  EXPECT_TRUE(sentNamed("renderPreview").empty());
  ASSERT_TRUE(panel().entryProblem());
  EXPECT_EQ(panel().entryProblem()->message, "The entry document tovik/gone.tovik does not exist.");
  EXPECT_EQ(panel().entryProblem()->messageRu, "Документа входа tovik/gone.tovik нет.");
  // A missing entry is filed under the manifest that names it; an unreadable one, below, is filed
  // under the document itself.
  EXPECT_TRUE(says("project.json", "The entry document tovik/gone.tovik does not exist."));

  // A binary document is never sent to the guest.
  const std::string binary("Text \"a\"\0\xff\xfe", 11);
  // The explicit length of 11 keeps the zero byte and the two after it; without it the string
  // would end after the 8 characters of Text "a".
  base::writeFileAtomically(project.file("tovik/gone.tovik"), binary);
  // Only the file on disk changed and the panel's own inputs did not, so the render is forced.
  panel().renderPreview(RenderForce::yes);
  wait(130ms);
  EXPECT_TRUE(sentNamed("renderPreview").empty());
  ASSERT_TRUE(panel().entryProblem());
  EXPECT_EQ(panel().entryProblem()->message, "tovik/gone.tovik is not a text file.");
  EXPECT_EQ(panel().entryProblem()->messageRu, "Файл “tovik/gone.tovik” не текстовый.");
  EXPECT_TRUE(says("tovik/gone.tovik", "tovik/gone.tovik is not a text file."));
  EXPECT_EQ(base::readFile(project.file("tovik/gone.tovik")), binary) << "left as it was";

  // Fixed, the entry renders and the problem goes; a guest's clear keeps a manifest problem.
  base::writeFileAtomically(project.file("tovik/gone.tovik"), "Text \"back\"\n");
  panel().renderPreview(RenderForce::yes);
  wait(130ms);
  EXPECT_FALSE(sentNamed("renderPreview").empty());
  EXPECT_FALSE(panel().entryProblem());
  EXPECT_TRUE(runtimeMessages().empty());

  // The JSON breaks off after the colon, so the manifest can't be parsed.
  base::writeFileAtomically(project.file("project.json"), "{\"entry\": ");
  auto reloaded = service.reload();
  loop.runUntilIdle();
  host->pump();
  ASSERT_TRUE(reloaded.isReady());
  ASSERT_TRUE(panel().manifestProblem());
  guestEvent("error", {{"clear", true}});
  const auto found = runtimeMessages();
  // This guards the index below and shows that the clear neither removed nor doubled the
  // manifest's problem.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first, "project.json");
  // rfind with position 0 tests for a prefix; the parser's own wording after it is left open.
  EXPECT_EQ(found[0].second.rfind("project.json cannot be read: ", 0), 0u) << found[0].second;
}

}  // namespace preview_panel_live_app_test
}  // namespace tovik::editor
