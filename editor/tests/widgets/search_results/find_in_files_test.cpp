/*
 * Tests searching for text in a folder's files, first with the controller alone and then with the
 * panel drawn in a headless host. Typing goes through onQueryChanged, which waits for a pause
 * before it searches; search and the toggles start at once. The work runs on the loop against real
 * files, so the tests keep running the loop until a condition holds, while the pause follows a
 * fake clock. Results are grouped by file, and their lines count from zero.
 */
#include <gtest/gtest.h>

#include "quillon/editing/editable_text.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/tests/file_tree_fixture.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor/widgets/search_results/find_in_files.h"
#include "editor/widgets/search_results/search_results_widget.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"
#include "base/text/utf8.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace find_in_files_test {

using file_tree_fixture::FileTreeFolder;
using file_tree_fixture::runReadyWorkUntil;
using namespace std::chrono_literals;

// Writes each match as "path:line:start-end", in the order of the results. The paths must begin
// with the folder's path, which is cut off; the extra 1 skips the slash after it.
std::vector<std::string> findOutline(const FileTreeFolder& folder, const std::vector<FileSearchResult>& results) {
  std::vector<std::string> out;
  for (const FileSearchResult& result : results) {
    for (const FileSearchMatch& match : result.matches)
      out.push_back(result.path.substr(folder.path().size() + 1) + ":" + std::to_string(match.line) + ":" +
                    std::to_string(match.start) + "-" + std::to_string(match.end));
  }
  return out;
}

// The pause is timed by the loop's clock, which the tests move by hand.
struct FindFixture {
  // The loop is built on this clock, so the clock has to be declared first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  FileTreeFolder folder{};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  std::unique_ptr<FindInFilesController> controller;
  int changes = 0;
  quillon::ListenerHandle listening;

  FindFixture() : folder({}) {
    // The lines differ in case and in the number of hits, which the counts below rest on: hello is
    // found twice here when case matters and three times when it does not.
    folder.write("pages/home.tovik", "Column\n  Text \"Hello\"\n  Text \"hello hello\"\n");
    folder.write("data/items.json", "{\"hello\": 1}");
    folder.write("notes.md", "Hello there\n");
    folder.write("empty/readme.txt", "hello");
    // The name passes the .tovik filter, but the bytes 0xff and 0xfe never occur in UTF-8, so this
    // is a candidate that is not valid text; the searches are expected not to list it.
    folder.write("logo.tovik", std::string("\xff\xfe", 2));
    make(".tovik, .json");
  }
  void make(std::optional<std::string> filter) {
    // Tests call this again to get a controller with another filter; with nullopt, notes.md is
    // searched too.
    controller = std::make_unique<FindInFilesController>(files, folder.path(), std::move(filter));
    listening = controller->addListener([this] { ++changes; });
  }
  void searched(const std::string& query) {
    // Calls search directly, so there is no pause to wait for. The wait is for the future and not
    // for results, since a search may find nothing.
    base::Future<void> done = controller->search(query);
    ASSERT_TRUE(runReadyWorkUntil(loop, [&] { return done.isReady(); }));
  }
};

TEST(FindInFiles, SearchesTheFilteredFilesCaseSensitivelyAtFirstAndMatchesOfALineShareItsText) {
  FindFixture t;
  EXPECT_FALSE(t.controller->ignoreCase());  // "Match case" is on
  // The clock stands still in this test, so the pause begun here never runs out; the direct search
  // below does the work.
  t.controller->onQueryChanged("hello");
  t.searched("hello");
  // Columns count from 0 and the end is one past the hit: in {"hello": 1} the h is at 2, which
  // gives 2-7. The file readme.txt contains the word as well but fails the filter.
  EXPECT_EQ(findOutline(t.folder, t.controller->results()),
            (std::vector<std::string>{"data/items.json:0:2-7", "pages/home.tovik:2:8-13", "pages/home.tovik:2:14-19"}));
  EXPECT_EQ(t.controller->totalMatches(), 3);
  const auto& twice = t.controller->results()[1].matches;
  // Compares addresses: two hits in one line point to one string instead of two copies.
  EXPECT_EQ(twice[0].lineText.get(), twice[1].lineText.get());
  EXPECT_EQ(*twice[0].lineText, "  Text \"hello hello\"");
  const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  EXPECT_EQ(t.controller->statusText(*en), "3 matches in 2 files");

  // A toggle searches again at once, without the pause.
  t.controller->toggleMatchCase();
  EXPECT_TRUE(t.controller->searching());
  // Searching at once is what shows there is no pause; how long the search takes is the machine's.
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return !t.controller->searching(); }));
  // One more than before, because "Hello" in the second line of home.tovik now counts.
  EXPECT_EQ(t.controller->totalMatches(), 4);
}

TEST(FindInFiles, TypingWaits300MsAndAnEmptiedQuerySetsNothing) {
  FindFixture t;
  t.make(std::nullopt);
  // Each change starts the pause again.
  t.controller->onQueryChanged("Hel");
  t.clock.advance(FindInFilesController::kDebounce - 100ms);
  t.controller->onQueryChanged("Hello");
  // Two pauses less 101 ms have now gone by since "Hel", but 1 ms is still missing since "Hello".
  // A pause that did not start again would have begun a search already.
  t.clock.advance(FindInFilesController::kDebounce - 1ms);
  EXPECT_FALSE(t.controller->searching());
  t.clock.advance(1ms);
  EXPECT_TRUE(t.controller->searching());
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return t.controller->totalMatches() > 0; }));
  // Case still matters: "hello" in readme.txt and items.json is not listed, although no filter is
  // set.
  EXPECT_EQ(findOutline(t.folder, t.controller->results()),
            (std::vector<std::string>{"pages/home.tovik:1:8-13", "notes.md:0:0-5"}));

  // A search still running when the query is emptied leaves the list empty.
  base::Future<void> emptied = t.controller->search("hello");
  // The loop has not run since the search began, so it is still unfinished here. Its results must
  // be dropped, yet its future has to become ready.
  t.controller->onQueryChanged("");
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return emptied.isReady(); }));
  // Lets a full pause go by, to show that an emptied query does not start a search later either.
  t.clock.advance(FindInFilesController::kDebounce);
  EXPECT_TRUE(t.controller->results().empty());
  EXPECT_FALSE(t.controller->searching());
  EXPECT_EQ(t.controller->statusText(*editor_ui::lookupEditorLocalizationsByName("en")), std::nullopt);

  // Only the latest of two overlapping searches sets the results.
  t.controller->onQueryChanged("there");
  base::Future<void> superseded = t.controller->search("hello");
  t.searched("there");
  // The replaced search is waited for as well, so a late result for "hello" would have overwritten
  // the list by the time it is checked.
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return superseded.isReady(); }));
  EXPECT_EQ(findOutline(t.folder, t.controller->results()), std::vector<std::string>{"notes.md:0:6-11"});
}

TEST(FindInFiles, AnInvalidPatternShowsTheErrorAndTurningTheToggleOffSearchesTheLiteralText) {
  FindFixture t;
  t.folder.write("x.json", "a(b");
  t.controller->onQueryChanged("a(b");
  // The query has an unclosed parenthesis, so it is not a valid pattern. The error is expected at
  // once, without running the loop.
  t.controller->toggleRegex();
  EXPECT_TRUE(t.controller->error().has_value());
  EXPECT_TRUE(t.controller->results().empty());
  EXPECT_EQ(t.controller->statusText(*editor_ui::lookupEditorLocalizationsByName("ru")), "Ошибка regex");
  t.controller->toggleRegex();
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return !t.controller->searching(); }));
  EXPECT_FALSE(t.controller->error().has_value());
  EXPECT_EQ(findOutline(t.folder, t.controller->results()), std::vector<std::string>{"x.json:0:0-3"});

  // With no root there is nothing to search: the future is ready on return and the controller
  // never shows as searching.
  FindInFilesController rootless(t.files, std::nullopt, std::nullopt);
  EXPECT_TRUE(rootless.search("hello").isReady());
  EXPECT_FALSE(rootless.searching());
}

TEST(FindInFiles, MatchRowsDropTheIndentationAndCutLongLinesAroundTheHit) {
  auto line = [](std::string text) { return std::make_shared<const std::string>(std::move(text)); };
  // The two spaces of indentation are dropped, so the hit moves from 8-13 to 6-11.
  EXPECT_EQ(matchLineExcerpt({2, 8, 13, line("  Text \"hello\"")}), (MatchExcerpt{"Text \"hello\"", 6, 11}));
  const std::string longLine = std::string(300, 'a') + "needle" + std::string(300, 'b');
  const MatchExcerpt cut = matchLineExcerpt({0, 300, 306, line(longLine)}, 100);
  // The limit of 100 covers 25 characters before the hit, the 6 of the hit and 69 after it; the
  // marks for the two cut ends come on top.
  EXPECT_EQ(cut.text, "…" + std::string(25, 'a') + "needle" + std::string(69, 'b') + "…");
  EXPECT_EQ(cut.text.substr(std::size_t(cut.highlightStart) + 2, 6), "needle");  // "…" is 3 bytes, 1 column
  EXPECT_EQ(cut.highlightEnd - cut.highlightStart, 6);
  const MatchExcerpt atEnd = matchLineExcerpt({0, 597, 600, line(std::string(600, 'c'))}, 100);
  // The hit ends the line, so the highlight must end with the text and no mark may follow it. The
  // length is taken in UTF-16 units, because the leading mark has 3 bytes but is one unit.
  EXPECT_EQ(atEnd.highlightEnd, int(base::utf16Length(atEnd.text)));
}

}  // namespace find_in_files_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace find_in_files_view_test {

// Whether a text of the panel reads `text`.
bool panelShows(quillon::HeadlessHost& host, const std::string& text) {
  // Compares whole texts, so a label that merely contains the wanted words does not count.
  for (quillon::Element* e : quillon::testing::elementsOf<quillon::Text>(*host.binding().rootElement(host.viewId())))
    if (static_cast<const quillon::Text&>(e->view()).data == text) return true;
  return false;
}

TEST(SearchResultsWidget, TypingSearchesAfterThePauseAndAMatchReportsItsFileAndZeroBasedLine) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  file_tree_fixture::FileTreeFolder folder{};
  folder.write("pages/home.tovik", "Column\n    Text \"needle\"\n");
  EXPECT_EQ(searchResultRelativePath(folder.file("pages/home.tovik"), folder.path()), "pages/home.tovik");
  EXPECT_EQ(searchResultRelativePath("/elsewhere/x.tovik", folder.path()), "x.tovik");
  // This path begins with the folder's path but no slash follows it, so it lies in a neighbouring
  // folder and gets the bare file name, like the other outside path.
  EXPECT_EQ(searchResultRelativePath(folder.path() + "x/y.tovik", folder.path()), "y.tovik");

  quillon::HeadlessHost host({400, 300});
  auto panel = std::make_shared<SearchResultsWidget>(folder.path(), std::make_shared<LocalEditorFileSystem>());
  std::vector<std::string> chosen;
  panel->onResultSelected = [&](const std::string& path, int line) {
    chosen.push_back(searchResultRelativePath(path, folder.path()) + ":" + std::to_string(line));
  };
  int closed = 0;
  panel->onClose = [&] { ++closed; };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
  host.pump();
  host.tap({100, 40});  // the query field
  host.pump();
  host.typeText("needle");
  host.pump();
  clock.advance(FindInFilesController::kDebounce);
  ASSERT_TRUE(file_tree_fixture::runReadyWorkUntil(loop, [&] {
    // Drawn inside the condition, because the results reach the status line through a rebuild;
    // without a frame the awaited text would not appear.
    host.pump();
    return panelShows(host, "1 match in 1 file");
  }));
  // Header, query row, status line, then the group header and its one match.
  host.tap({200, 108});
  host.pump();
  EXPECT_EQ(chosen, std::vector<std::string>{"pages/home.tovik:1"});
  // The field keeps the keyboard through the typing and the rebuild with results: Escape closes.
  host.pressKey(quillon::keys::escape);
  host.pump();
  EXPECT_EQ(closed, 1);
  // The panel's callbacks refer to locals declared after host, which are gone before host is
  // destroyed, so the tree is dropped here while they still exist.
  host.setRootView(nullptr);
}

// The query row is 26 pixels high: the typed text lies wholly inside it, no letter cut.
TEST(SearchResultsWidget, TheQueryShowsWholeLetters) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  file_tree_fixture::FileTreeFolder folder{};
  quillon::HeadlessHost host({400, 300});
  auto panel = std::make_shared<SearchResultsWidget>(folder.path(), std::make_shared<LocalEditorFileSystem>());
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
  host.pump();
  host.tap({100, 40});
  host.pump();
  // A capital and two letters that reach below the baseline, so both the top and the bottom edge
  // are tested. The clock is not advanced, so no search starts.
  host.typeText("Agy");
  host.pump();
  quillon::Element& root = *host.binding().rootElement(host.viewId());
  const std::vector<quillon::Element*> fields = quillon::testing::elementsOf<quillon::TextField>(root);
  const std::vector<quillon::Element*> texts = quillon::testing::elementsOf<quillon::EditableText>(root);
  ASSERT_FALSE(fields.empty());
  ASSERT_FALSE(texts.empty());
  // The field's parent is taken as the query row. Both rectangles are in global coordinates and
  // can be compared directly, with half a pixel of tolerance.
  const quillon::Rect row = quillon::testing::globalRect(*fields.front()->parent());
  const quillon::Rect text = quillon::testing::globalRect(*texts.front());
  EXPECT_GE(text.top, row.top - 0.5);
  EXPECT_LE(text.bottom, row.bottom + 0.5) << "the query's letters are cut at the bottom";
  host.setRootView(nullptr);
}

}  // namespace find_in_files_view_test
}  // namespace tovik::editor
