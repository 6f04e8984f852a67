/*
 * Drives a CodeEditorWidgetState with key events and checks the document, the completion popup,
 * the search and go-to-line bars and the callbacks to the host. The fixture wires the editor to a
 * real document and tabs, while focus, clipboard and time are plain members that a test sets or
 * reads. Modifiers go through the keyboard object and the key itself through handleKeyEvent, so
 * press has to report them in that order. Delayed work runs only when a test moves the fake clock
 * or runs the loop. The last test feeds trackpad movements to PanAxisLock, without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/completion/completion_provider.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {
namespace code_editor_input_test {

using quillon::KeyEvent;
using quillon::KeyEventKind;
using quillon::KeyEventResult;
using quillon::LogicalKeyboardKey;
namespace keys = quillon::keys;
using std::chrono::milliseconds;

// The completion tests count on these names: typing C offers Card first, align has a fixed set of
// values to chain into, and nothing matches Zzzq.
constexpr const char* kVocabulary =
    "Builder Row type: multiWidget\n"
    "  Param spacing orvoType: \"double\"\n"
    "  Param align orvoType: \"String\"\n"
    "    #allowedValues \"start\" \"end\" \"center\"\n"
    "Builder Card\n"
    "  Param title orvoType: \"String\"\n";

// Bits to be joined with |, as in ctrl | shift, which is why the helpers take a plain unsigned.
enum Mod : unsigned { none = 0, shift = 1, ctrl = 2, alt = 4 };

// The order of the members matters. The loop refers to the clock, and the editor holds pointers
// and callbacks into the members above it, so it stands last and is destroyed first.
struct InputFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kVocabulary));
  // The provider reads the registry member when it is called, and no file system is given, so this
  // document lives in memory only.
  std::shared_ptr<EditorDocument> doc =
      EditorDocument::create({nullptr, AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr}, {}});
  EditorTabsController tabs;
  quillon::HardwareKeyboard keyboard;
  // The text of every onChanged call in order, previews included, so the last entry is what the
  // host was told most recently.
  std::vector<std::string> changed;
  std::optional<std::string> clipboard;
  // Read through a callback at the time of the key, so a test can change it halfway. The readOnly
  // flag and themeCatalog are copied into the context instead and need another makeEditor.
  bool editorFocused = true;
  int closeTabCalls = 0;
  int findInFilesCalls = 0;
  bool readOnly = false;
  analysis::ThemeCatalogSource themeCatalog;
  std::unique_ptr<CodeEditorWidgetState> editor;

  void SetUp() override {
    // Keys are ignored while no tab is open, so every test starts with one.
    tabs.openFile("/p/main.tovik");
    makeEditor();
  }

  // Can be called again to take over changed settings; the document, tabs and keyboard stay the
  // same objects. The new editor is built before the old one is destroyed.
  void makeEditor() {
    CodeEditorWidgetContext context;
    // Asked for anew by the editor, so a test may put another document into doc without making a
    // new editor.
    context.activeDocument = [this] { return doc; };
    context.tabs = &tabs;
    context.keyboard = &keyboard;
    context.registry = [this] { return registry; };
    context.themeCatalog = themeCatalog;
    context.readOnly = readOnly;
    context.onFindInFiles = [this] { ++findInFilesCalls; };
    context.onChanged = [this](const std::shared_ptr<const std::string>& text, const TextChange&) { changed.push_back(*text); };
    context.editorHasPrimaryFocus = [this] { return editorFocused; };
    context.closeCurrentTab = [this] { ++closeTabCalls; };
    context.setClipboardText = [this](const std::string& text) { clipboard = text; };
    context.clipboardText = [this] { return clipboard; };
    context.now = [this] { return clock.now(); };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }

  // "|" marks the cursor; the text around it becomes the document.
  void setMarked(std::string marked) {
    // The text has to contain a "|": without one, find returns npos and erase throws. Only the
    // first one is taken as the cursor.
    const std::size_t at = marked.find('|');
    marked.erase(at, 1);
    doc->setText(marked);
    const std::string before = marked.substr(0, at);
    const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // The column is counted from the last line break before the cursor: in "a\nb|" the mark is at
    // 3 and the break at 1, which gives 3 - 1 - 1 = 1. On the first line the offset itself is the
    // column.
    const int column = static_cast<int>(lineStart == std::string::npos ? at : at - lineStart - 1);
    doc->setCursor({line, column});
  }

  // Shows only the main cursor, without selections or further cursors. The mark goes into a copy
  // of the line, so the document is not touched.
  std::string marked() const {
    std::string out;
    const DocPosition cursor = doc->cursor();
    for (int i = 0; i < doc->lineCount(); ++i) {
      if (i > 0) out += '\n';
      std::string line = doc->lineAt(i);
      if (i == cursor.line) line.insert(static_cast<std::size_t>(cursor.column), "|");
      out += line;
    }
    return out;
  }

  void hold(unsigned mods, KeyEventKind kind) {
    const std::pair<unsigned, LogicalKeyboardKey> modifierKeys[] = {
        {shift, keys::shiftLeft}, {ctrl, keys::controlLeft}, {alt, keys::altLeft}};
    std::uint32_t usage = 0xE0;
    for (const auto& [bit, key] : modifierKeys) {
      // Counted up for modifiers that are not held as well, so that a modifier has the same
      // physical key on its way down and up: 0xE1 for shift, 0xE2 for control, 0xE3 for alt.
      ++usage;
      if (mods & bit) keyboard.handleKeyEvent({kind, {usage}, key, std::nullopt});
    }
  }

  KeyEventResult press(const LogicalKeyboardKey& key, unsigned mods = none,
                       std::optional<std::string> character = std::nullopt) {
    // The modifiers must be down before the editor sees the key, and are let go afterwards so that
    // the next press starts with none held. The key itself is not reported to the keyboard, and no
    // key up follows.
    hold(mods, KeyEventKind::down);
    const KeyEventResult result = editor->handleKeyEvent({KeyEventKind::down, {0x04}, key, std::move(character)});
    hold(mods, KeyEventKind::up);
    return result;
  }

  KeyEventResult type(const std::string& character) { return press({0x10000, character}, none, character); }

  void advance(int ms) {
    clock.advance(milliseconds(ms));
    // Moving the clock only makes timers due; the loop has to run for them to fire.
    loop.runUntilIdle();
  }
};

struct KeyCase {
  const char* name;
  const char* before;
  LogicalKeyboardKey key;
  unsigned mods;
  std::optional<std::string> character;
  // With "|": text and cursor; without: the text alone.
  const char* after;
  KeyEventResult result;
  bool popupVisible;
};

TEST_F(InputFixture, KeysChangeTheDocumentAndThePopupAsTheKeyMapSays) {
  const LogicalKeyboardKey charKey{0x10000, ""};
  // The cases come in pairs that mark a border: a quote is doubled after a blank but not after a
  // letter, control K does nothing without shift, and Tab on a blank line both indents and opens
  // the popup, while "{" opens it and "(" does not.
  const std::vector<KeyCase> cases = {
      {"opener is closed", "|", charKey, none, "(", "(|)", KeyEventResult::handled, false},
      {"closer steps over", "(|)", charKey, none, ")", "()|", KeyEventResult::handled, false},
      {"quote after a letter", "a|", charKey, none, "\"", "a\"|", KeyEventResult::handled, false},
      {"quote after a blank", "a |", charKey, none, "\"", "a \"|\"", KeyEventResult::handled, false},
      {"brace asks for completion", "Row |", charKey, none, "{", "Row {|}", KeyEventResult::handled, true},
      {"pair-aware backspace", "x(|)", keys::backspace, none, std::nullopt, "x|", KeyEventResult::handled, false},
      {"plain backspace", "ab|c", keys::backspace, none, std::nullopt, "a|c", KeyEventResult::handled, false},
      {"control below space ignored", "a|", charKey, none, "\x01", "a|", KeyEventResult::ignored, false},
      {"enter keeps indentation", "  a|", keys::enter, none, std::nullopt, "  a\n  |", KeyEventResult::handled, false},
      {"tab on a blank line opens completion", "|", keys::tab, none, std::nullopt, "  |", KeyEventResult::handled,
       true},
      {"shift tab dedents", "    a|", keys::tab, shift, std::nullopt, "  a|", KeyEventResult::handled, false},
      {"control K alone is ignored", "a\nb|", keys::letter('k'), ctrl, std::nullopt, "a\nb|", KeyEventResult::ignored,
       false},
      {"control shift K deletes the line", "a\nb|\nc", keys::letter('k'), ctrl | shift, std::nullopt, "a\nc",
       KeyEventResult::handled, false},
      {"control Y deletes the line", "a\nb|\nc", keys::letter('y'), ctrl, std::nullopt, "a\nc",
       KeyEventResult::handled, false},
      {"control D duplicates", "ab|", keys::letter('d'), ctrl, std::nullopt, "ab\nab", KeyEventResult::handled, false},
      {"control slash comments", "a|", charKey, ctrl, "/", "// a", KeyEventResult::handled, false},
      {"control delete to line end", "a|bc", keys::deleteKey, ctrl, std::nullopt, "a|", KeyEventResult::handled,
       false},
      {"alt backspace deletes a word", "foo bar|", keys::backspace, alt, std::nullopt, "foo |",
       KeyEventResult::handled, false},
      {"alt down moves the line", "a|\nb", keys::arrowDown, alt, std::nullopt, "b\na", KeyEventResult::handled, false},
      {"control up to the start", "a\nb|", keys::arrowUp, ctrl, std::nullopt, "|a\nb", KeyEventResult::handled,
       false},
      {"control home to the start", "a\nb|c", keys::home, ctrl, std::nullopt, "|a\nbc", KeyEventResult::handled,
       false},
      {"control end to the end", "a|\nbc", keys::end, ctrl, std::nullopt, "a\nbc|", KeyEventResult::handled, false},
      {"page down moves a page of lines", "|a\nb\nc", keys::pageDown, none, std::nullopt, "a\nb\n|c",
       KeyEventResult::handled, false},
      {"page up keeps the column", "a\nb\nc|", keys::pageUp, none, std::nullopt, "a|\nb\nc",
       KeyEventResult::handled, false},
      {"unknown chord ignored", "a|", keys::letter('q'), ctrl, std::nullopt, "a|", KeyEventResult::ignored, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A popup left open by the case before would take keys such as Enter, Tab and the arrows.
    editor->dismissCompletion();
    setMarked(c.before);
    EXPECT_EQ(press(c.key, c.mods, c.character), c.result);
    const std::string after = c.after;
    // Without a mark in the expected text, only the text is compared and the cursor may be
    // anywhere.
    EXPECT_EQ(after.find('|') == std::string::npos ? doc->text() : marked(), after);
    EXPECT_EQ(editor->autocomplete().visible(), c.popupVisible);
  }
}

TEST_F(InputFixture, KeyUpAndKeysWithoutATabAreIgnored) {
  setMarked("a|");
  EXPECT_EQ(editor->handleKeyEvent({KeyEventKind::up, {4}, keys::letter('b'), std::string("b")}),
            KeyEventResult::ignored);
  // The document is still there, but with its only tab closed even control Z is passed on instead
  // of handled.
  tabs.closeTab(0);
  EXPECT_EQ(type("b"), KeyEventResult::ignored);
  EXPECT_EQ(press(keys::letter('z'), ctrl), KeyEventResult::ignored);
  EXPECT_EQ(marked(), "a|");
}

TEST_F(InputFixture, ReadOnlyIgnoresEditingKeysBeforeTheChordsButStillMoves) {
  readOnly = true;
  // The editor made in SetUp copied readOnly as false, so it has to be made again.
  makeEditor();
  setMarked("ab|");
  EXPECT_EQ(type("x"), KeyEventResult::ignored);
  EXPECT_EQ(press(keys::backspace), KeyEventResult::ignored);
  EXPECT_EQ(press(keys::enter), KeyEventResult::ignored);
  EXPECT_EQ(press(keys::tab), KeyEventResult::ignored);
  // Control with Delete is a chord that edits, and is turned away like the plain editing keys.
  EXPECT_EQ(press(keys::deleteKey, ctrl), KeyEventResult::ignored);
  EXPECT_EQ(press(keys::arrowLeft), KeyEventResult::handled);
  EXPECT_EQ(press(keys::home), KeyEventResult::handled);
  EXPECT_EQ(marked(), "|ab");
}

TEST_F(InputFixture, BackspaceBetweenAPairWithTwoCursorsDeletesOneCharacterEach) {
  doc->setText("()\n()");
  // A single cursor between the brackets would delete both, as in the key table. With two cursors
  // that rule is off, and each takes only the "(" before it.
  doc->setCursors({CursorState::collapsed({0, 1}), CursorState::collapsed({1, 1})});
  press(keys::backspace);
  EXPECT_EQ(doc->text(), ")\n)");
}

// Each Escape undoes one layer: first the popup, then the second cursor, then the search bar. The
// fourth finds nothing left to close and is still handled.
TEST_F(InputFixture, EscapeFirstDropsExtraCursorsThenClosesSearchThenCompletion) {
  doc->setText("Row\nRow");
  doc->setCursors({CursorState::collapsed({0, 3}), CursorState::collapsed({1, 3})});
  editor->openSearch();
  editor->triggerCompletion();
  ASSERT_TRUE(editor->autocomplete().visible());
  press(keys::escape);  // the popup takes the first Escape
  EXPECT_FALSE(editor->autocomplete().visible());
  EXPECT_EQ(doc->cursorCount(), 2);
  press(keys::escape);
  EXPECT_EQ(doc->cursorCount(), 1);
  EXPECT_TRUE(editor->searchOpen());
  press(keys::escape);
  EXPECT_FALSE(editor->searchOpen());
  EXPECT_EQ(press(keys::escape), KeyEventResult::handled);
}

TEST_F(InputFixture, WithTheSearchFieldFocusedOnlyItsChordsAreTaken) {
  setMarked("foo foo|");
  editor->openSearch();
  editor->searchBar()->editQuery("foo");
  // From here on keys arrive as if the caret were in the search field: letters are left to the
  // field, while control G and Escape still work on the search.
  editorFocused = false;
  EXPECT_EQ(type("x"), KeyEventResult::ignored);
  EXPECT_EQ(doc->text(), "foo foo");
  EXPECT_EQ(editor->currentMatchIndex(), 0);
  EXPECT_EQ(press(keys::letter('g'), ctrl), KeyEventResult::handled);
  EXPECT_EQ(editor->currentMatchIndex(), 1);
  EXPECT_EQ(press(keys::letter('g'), ctrl | shift), KeyEventResult::handled);
  EXPECT_EQ(editor->currentMatchIndex(), 0);
  EXPECT_EQ(press(keys::escape), KeyEventResult::handled);
  EXPECT_FALSE(editor->searchOpen());
}

TEST_F(InputFixture, ControlGStepsTheSearchWhileOpenAndOtherwiseLooksForADefinition) {
  setMarked("ab ab ab|");
  // Handled even though no definition is found, so the key does not go on to anyone else.
  EXPECT_EQ(press(keys::letter('g'), ctrl), KeyEventResult::handled);
  EXPECT_EQ(marked(), "ab ab ab|");  // no analysis, no definition: nothing moves
  editor->openSearch();
  editor->searchBar()->editQuery("ab");
  EXPECT_EQ(editor->currentMatchIndex(), 0);
  // The matches start at columns 0, 3 and 6. One step back from the first wraps to the last, index
  // 2, and selects columns 6 to 8.
  press(keys::letter('g'), ctrl | shift);
  EXPECT_EQ(editor->currentMatchIndex(), 2);
  EXPECT_EQ(doc->selection(), (DocSelection{{0, 6}, {0, 8}}));
}

TEST_F(InputFixture, ChordsReachTheStudioAndTheClipboard) {
  setMarked("hello|");
  press(keys::letter('a'), ctrl);
  press(keys::letter('c'), ctrl);
  EXPECT_EQ(clipboard, "hello");
  press(keys::letter('x'), ctrl);
  EXPECT_EQ(doc->text(), "");
  press(keys::letter('v'), ctrl);
  press(keys::letter('v'), ctrl);
  EXPECT_EQ(doc->text(), "hellohello");
  // Each paste is an undo step of its own, so one undo takes back the second "hello" and leaves
  // the first.
  press(keys::letter('z'), ctrl);
  EXPECT_EQ(doc->text(), "hello");
  press(keys::letter('z'), ctrl | shift);
  EXPECT_EQ(doc->text(), "hellohello");
  press(keys::letter('w'), ctrl);
  EXPECT_EQ(closeTabCalls, 1);
  press(keys::letter('f'), ctrl | shift);
  EXPECT_EQ(findInFilesCalls, 1);
  press(keys::letter('l'), ctrl);
  EXPECT_TRUE(editor->goToLineOpen());
  press(keys::letter('h'), ctrl);
  EXPECT_TRUE(editor->searchOpen());
  EXPECT_TRUE(editor->replaceRowRequested());
}

TEST_F(InputFixture, CopyAndCutWithoutASelectionDoNothing) {
  setMarked("abc|");
  press(keys::letter('c'), ctrl);
  press(keys::letter('x'), ctrl);
  // Still empty rather than an empty string: copying nothing must not overwrite what the clipboard
  // holds, and cutting does not fall back to the whole line.
  EXPECT_FALSE(clipboard);
  EXPECT_EQ(doc->text(), "abc");
}

TEST_F(InputFixture, AKeyShowsTheCursorFullyAgain) {
  advance(265);
  EXPECT_LT(editor->cursorBlink().opacityAt(clock.now()), 0.6);
  press(keys::arrowLeft);
  // The clock stands still between the key and this reading, so the blink is at its very start and
  // exactly 1.0 can be expected.
  EXPECT_DOUBLE_EQ(editor->cursorBlink().opacityAt(clock.now()), 1.0);
}

TEST_F(InputFixture, TypingALetterOpensCompletionAndEnterAcceptsWithoutABreak) {
  setMarked("|");
  type("C");
  ASSERT_TRUE(editor->autocomplete().visible());
  ASSERT_EQ(editor->autocomplete().current()->label, "Card");
  // While the popup is open Enter belongs to it: the "C" is replaced by the item and no line break
  // is added.
  EXPECT_EQ(press(keys::enter), KeyEventResult::handled);
  EXPECT_EQ(marked(), "Card|");
  EXPECT_FALSE(editor->autocomplete().visible());
  // Accepting is an undo step apart from the typing, so the typed letter remains.
  press(keys::letter('z'), ctrl);
  EXPECT_EQ(doc->text(), "C");
}

TEST_F(InputFixture, ALongDocumentCompletesFromTheCursorsLinesAndKeepsItsAnalysis) {
  std::string lines;
  for (int i = 0; i < 600; ++i) lines += "  Card title: \"" + std::to_string(i) + "\"\n";
  setMarked("Row spacing: 2\n" + lines + "  Ca|\n" + lines + "Row\n  Card title: \"x\"\n");
  const auto stored = doc->analyzeNow();
  doc->setCursor({601, 4});
  type("r");
  ASSERT_TRUE(editor->autocomplete().visible());
  EXPECT_EQ(editor->autocomplete().current()->label, "Card");
  // The text ends with a line break, so the last line is empty and the one before it is the final
  // Card. Column 8 is just after the "t" of title, which makes the typed word "ti".
  doc->setCursor({doc->lineCount() - 2, 8});
  type("i");
  ASSERT_TRUE(editor->autocomplete().visible());
  EXPECT_EQ(editor->autocomplete().current()->label, "title");
  // The whole document's result stays the one the affordances were found in.
  EXPECT_EQ(doc->analysisResult(), stored);
}

TEST_F(InputFixture, ParenthesisDoesNotAskAndAnEmptyAnswerStaysClosed) {
  // The same place would give items if asked, as other tests show; typing a parenthesis just does
  // not ask.
  setMarked("Row |");
  type("(");
  EXPECT_FALSE(editor->autocomplete().visible());
  setMarked("Zzz|");
  type("q");
  EXPECT_FALSE(editor->autocomplete().visible());
}

TEST_F(InputFixture, ASpaceAsksHalfASecondLaterUnlessSomethingCancelsIt) {
  setMarked("Row|");
  type(" ");
  // The delay is 500 milliseconds: nothing at 499, the popup at 500.
  advance(499);
  EXPECT_FALSE(editor->autocomplete().visible());
  advance(1);
  EXPECT_TRUE(editor->autocomplete().visible());

  editor->dismissCompletion();
  setMarked("Row|");
  type(" ");
  advance(300);
  // A move of the caret drops the pending request, so nothing opens even 800 milliseconds after
  // the space.
  press(keys::arrowLeft);
  advance(500);
  EXPECT_FALSE(editor->autocomplete().visible());

  setMarked("Row|");
  type(" ");
  advance(300);
  // The second space starts the wait again. At 600 milliseconds after the first one only 300 have
  // passed since the second, and the popup comes 200 later.
  type(" ");
  advance(300);
  EXPECT_FALSE(editor->autocomplete().visible());
  advance(200);
  EXPECT_TRUE(editor->autocomplete().visible());
}

TEST_F(InputFixture, CompletionOffersTheProjectsThemeTokens) {
  auto catalog = std::make_shared<analysis::TovikThemeCatalog>();
  catalog->addToken("mode", {"light", "project"});
  themeCatalog = [catalog] { return catalog; };
  // The catalog source is copied when the editor is made, so it has to be set before this call.
  makeEditor();
  setMarked("Card title: $theme.mo|");
  editor->triggerCompletion();
  ASSERT_EQ(editor->autocomplete().items().size(), 1u);
  EXPECT_EQ(editor->autocomplete().items()[0].label, "mode");
}

// The head line of an element that wraps a large document: its scope is analysed off the loop,
// and the items are those of the whole document's analysis; a letter typed before the answer
// drops it.
TEST_F(InputFixture, CompletionOnTheHeadOfALargeScopeOffersTheWholeDocumentsItemsOffTheLoop) {
  // An analysis that was asked for but not yet run, together with the promise its asker waits on.
  // Holding both lets the test choose when, and in which order, answers arrive.
  struct HeldRun {
    std::function<OffLoopAnalysis()> work;
    base::Promise<OffLoopAnalysis> answer;
  };
  // Held through pointers so that a run passed to release stays in place if the loop asks for
  // another one and the vector grows.
  std::vector<std::shared_ptr<HeldRun>> held;
  doc->analysisScheduler().setOffLoopRunner([&held](std::function<OffLoopAnalysis()> work) {
    held.push_back(std::make_shared<HeldRun>(HeldRun{std::move(work), {}}));
    return held.back()->answer.future();
  });
  const auto release = [&](HeldRun& run) {
    // The work runs right here; the loop then has to run for the answer to reach the editor.
    run.answer.setValue(run.work());
    loop.runUntilIdle();
  };
  std::string children;
  for (int i = 0; i < 3000; ++i) children += "  Row spacing: " + std::to_string(i) + " align: \"start\"\n";
  // The first Row owns the 3000 lines below it, and the Card at the end lies outside its scope.
  setMarked("Row align: \"end\" |\n" + children + "Card title: \"last\"");
  // The lines come to about 104,000 bytes against a bound of 65,536. The check keeps the test from
  // passing on a document that is too small for the case it is about.
  ASSERT_GT(doc->sharedText()->size(), 64u * 1024);

  editor->triggerCompletion();
  EXPECT_FALSE(editor->autocomplete().visible());
  ASSERT_EQ(held.size(), 1u);
  release(*held[0]);
  ASSERT_TRUE(editor->autocomplete().visible());

  const std::string whole = doc->text();
  const analysis::AnalysisResult full = analysis::TovikDocumentAnalyzer({registry}).analyze(whole);
  // The expected items come straight from the provider with an analysis of the whole text, so the
  // editor's way of analysing less must not change the answer.
  const std::vector<analysis::CompletionItem> expected =
      analysis::CompletionProvider(registry, {}, nullptr).complete(full, whole, editor->offsetFromPosition(doc->cursor()), nullptr);
  const auto labels = [](const std::vector<analysis::CompletionItem>& items) {
    std::vector<std::string> out;
    // Label and inserted text are compared together, since two items can look alike and insert
    // different text.
    for (const analysis::CompletionItem& item : items) out.push_back(item.label + "/" + item.insertText.value_or(""));
    return out;
  };
  const std::vector<std::string> offered = labels(expected);
  EXPECT_EQ(labels(editor->autocomplete().items()), offered);
  // Makes sure that the comparison above was not between two lists that both lack the parameters
  // of Row.
  EXPECT_NE(std::find(offered.begin(), offered.end(), "spacing/spacing:"), offered.end());
  ASSERT_TRUE(editor->completionAnchor());
  EXPECT_EQ(editor->completionAnchor()->line, 0);

  // Letters while the analysis runs: the first letter's answer is dropped, the last one's shows.
  type("s");
  type("p");
  // One run from the first request and one for each letter: index 1 belongs to "s" and index 2 to
  // "sp".
  ASSERT_EQ(held.size(), 3u);
  release(*held[1]);
  EXPECT_FALSE(editor->autocomplete().visible());
  release(*held[2]);
  ASSERT_TRUE(editor->autocomplete().visible());
  for (const analysis::CompletionItem& item : editor->autocomplete().items())
    EXPECT_EQ(item.label.rfind("sp", 0), 0u) << item.label;

  // A move of the caret before the answer: nothing shows.
  editor->triggerCompletion();
  ASSERT_EQ(held.size(), 4u);
  press(keys::arrowLeft);
  release(*held[3]);
  EXPECT_FALSE(editor->autocomplete().visible());
}

TEST_F(InputFixture, SelectionWrapsAndHomeEndKeepThePopup) {
  setMarked("Row |");
  editor->triggerCompletion();
  const int count = static_cast<int>(editor->autocomplete().items().size());
  // With fewer items, wrapping round could not be told from an ordinary step.
  ASSERT_GT(count, 2);
  press(keys::arrowUp);
  // The selection starts at 0, so one step up goes round to the last item and one step down comes
  // back.
  EXPECT_EQ(editor->autocomplete().selectedIndex(), count - 1);
  press(keys::arrowDown);
  EXPECT_EQ(editor->autocomplete().selectedIndex(), 0);
  press(keys::home);
  EXPECT_TRUE(editor->autocomplete().visible());
  press(keys::end);
  EXPECT_TRUE(editor->autocomplete().visible());
  press(keys::arrowLeft);
  EXPECT_FALSE(editor->autocomplete().visible());
}

TEST_F(InputFixture, ANestedElementGoesOnANewLineTwoSpacesDeeper) {
  setMarked("  Row   |");
  editor->triggerCompletion();
  const auto& items = editor->autocomplete().items();
  const auto card = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.label == "Card"; });
  ASSERT_NE(card, items.end());
  ASSERT_TRUE(card->nested);
  editor->acceptCompletion(*card);
  // The three blanks after Row are dropped, and the new line gets Row's two spaces plus two more.
  EXPECT_EQ(marked(), "  Row\n    Card|");
}

TEST_F(InputFixture, AParameterNameChainsIntoItsValuesWithAPreviewThatEscapeTakesBack) {
  setMarked("Row |");
  editor->triggerCompletion();
  // A copy, because accepting an item fills the popup with the parameter's values and would change
  // a list held by reference.
  const auto items = editor->autocomplete().items();
  const auto align = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.label == "align"; });
  ASSERT_NE(align, items.end());
  editor->acceptCompletion(*align);
  ASSERT_TRUE(editor->autocomplete().visible());
  const auto first = editor->autocomplete().current();
  ASSERT_EQ(first->kind, analysis::CompletionKind::paramValue);
  ASSERT_TRUE(editor->previewOverride());
  // The host is shown the text with the selected value already in it, while the document itself
  // still ends at the colon. Moving the selection replaces the preview, and Escape reports the
  // real text again.
  EXPECT_EQ(changed.back(), "Row align:" + first->insertText.value_or(first->label));
  EXPECT_EQ(doc->text(), "Row align:");
  press(keys::arrowDown);
  const auto second = editor->autocomplete().current();
  EXPECT_EQ(changed.back(), "Row align:" + second->insertText.value_or(second->label));
  press(keys::escape);
  EXPECT_FALSE(editor->previewOverride());
  EXPECT_EQ(changed.back(), "Row align:");
  EXPECT_EQ(doc->text(), "Row align:");
}

TEST_F(InputFixture, CompletionStaysClosedOutsideTovikDocuments) {
  base::TempDir dir{"code-editor-input"};
  const std::string path = dir.file("data.json");
  std::ofstream(path) << "";
  LocalEditorFileSystem files;
  doc = EditorDocument::create({&files, AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr}, {}});
  auto load = doc->loadFile(path);
  // The load finishes on the loop, so the loop has to run before get, which also rethrows a failed
  // load.
  loop.runUntilIdle();
  load.get();
  setMarked("|");
  // The same letter opens the popup in the fixture's own document. The open tab is still called
  // main.tovik, so it is the document's path that decides.
  type("C");
  EXPECT_FALSE(editor->autocomplete().visible());
  // The document watches through `files`: let it go first.
  doc->dispose();
  doc.reset();
}

TEST_F(InputFixture, OffsetsCountUtf16UnitsAndStopAtTheLineEnd) {
  doc->setText("ab\n\xC3\xA9\xF0\x9F\x98\x80x\nz");
  EXPECT_EQ(editor->offsetFromPosition({1, 0}), 3);
  EXPECT_EQ(editor->offsetFromPosition({1, 99}), 3 + 4);
  EXPECT_EQ(editor->offsetFromPosition({9, 1}), 3 + 5 + 1);
  EXPECT_EQ(editor->offsetFromPosition({0, -4}), 0);
}

TEST_F(InputFixture, GoToLineClampsAndTheBarOnlyTakesLinesInTheDocument) {
  doc->setText(std::string(29, '\n'));
  setMarked(std::string(11, '\n') + "|" + std::string(18, '\n'));
  editor->openGoToLine();
  // The text has 29 line breaks and so 30 lines. A number outside them closes the bar without
  // moving the cursor.
  editor->submitGoToLine("40");
  EXPECT_FALSE(editor->goToLineOpen());
  EXPECT_EQ(doc->cursor().line, 11);
  editor->openGoToLine();
  editor->submitGoToLine("");
  EXPECT_EQ(doc->cursor().line, 11);
  // The bar counts from 1, so 30 is the last line, index 29. Called directly, handleGoToLine pulls
  // 0 and 1000 to the nearest line instead of refusing them.
  editor->submitGoToLine("30");
  EXPECT_EQ(doc->cursor(), (DocPosition{29, 0}));
  editor->handleGoToLine(0);
  EXPECT_EQ(doc->cursor(), (DocPosition{0, 0}));
  editor->handleGoToLine(1000);
  EXPECT_EQ(doc->cursor(), (DocPosition{29, 0}));
}

}  // namespace code_editor_input_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace code_editor_input_test {

// The window host reports no trackpad gesture phases, so the lock is driven with synthetic ones.
TEST(PanAxisLock, LocksToTheFirstAxisPastSixPixelsKeepingTheMovementBefore) {
  std::vector<double> scrolled;
  PanAxisLock lock([&](double dx) { scrolled.push_back(dx); });
  auto update = [&](double dx, double dy) {
    lock.handle({quillon::PointerPanZoomPhase::update, 0, 0, {}, {dx, dy}, {}, 1.0, 0.0});
  };
  lock.handle({quillon::PointerPanZoomPhase::start});
  update(3, 2);
  EXPECT_FALSE(lock.locked());
  EXPECT_TRUE(scrolled.empty());
  // The totals are now 4 across and 2 down. Together they reach 6, where the 5 of the first update
  // did not, and the larger one picks the axis. The 4 withheld so far goes out in one call, with
  // its sign turned.
  update(1, 0);
  EXPECT_TRUE(lock.lockedHorizontal());
  EXPECT_EQ(scrolled, (std::vector<double>{-4}));
  update(2, 30);
  EXPECT_EQ(scrolled.back(), -2);
  // While locked sideways the vertical movement is swallowed, both in the updates and here.
  EXPECT_EQ(lock.filterVerticalOffset(30), 0);
  lock.handle({quillon::PointerPanZoomPhase::end});
  EXPECT_FALSE(lock.locked());

  // The end of the gesture cleared the totals, so counting starts from zero: 4, then 7 with the
  // vertical part ahead.
  update(0, 4);
  update(-1, 2);
  EXPECT_TRUE(lock.lockedVertical());
  update(50, 0);
  // Still the two calls of the first gesture: the 50 pixels sideways are dropped under a vertical
  // lock.
  EXPECT_EQ(scrolled.size(), 2u);
  EXPECT_EQ(lock.filterVerticalOffset(30), 30);

  // Does the work of an end event: without it the vertical lock would still hold for the next
  // movement.
  lock.reset();
  update(3, -3);  // a tie locks sideways
  EXPECT_TRUE(lock.lockedHorizontal());
}

}  // namespace code_editor_input_test
}  // namespace tovik::editor
