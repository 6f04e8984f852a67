// The editor's keys: the order in which a key event is looked at, and every key and chord.
#include <algorithm>
#include <string_view>

#include "analysis/navigation/definition_provider.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "base/text/utf8.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {

using quillon::KeyEvent;
using quillon::KeyEventKind;
using quillon::KeyEventResult;
namespace keys = quillon::keys;

namespace {

// The modifiers are read once per event, so that all rules in handleKeyEvent see the same state.
// primary and control come from the same key: primary picks the commands in handleMetaKey, control
// the completion chord.
struct CodeEditorModifiers {
  bool shift = false;
  bool primary = false;
  bool alt = false;
  bool control = false;
};

CodeEditorModifiers codeEditorModifiers(const quillon::HardwareKeyboard* keyboard) {
  if (keyboard == nullptr) return {};
  // The primary modifier is Control.
  return {keyboard->isShiftPressed(), keyboard->isControlPressed(), keyboard->isAltPressed(),
          keyboard->isControlPressed()};
}

// Openers to closers of the auto-closed pairs.
std::optional<char> codeEditorCloserOf(char opener) {
  // Both quotes are their own closer, so a typed quote can open a pair or step over one;
  // handleAutoClosePair tries the step first.
  switch (opener) {
    case '(': return ')';
    case '{': return '}';
    case '[': return ']';
    case '"': return '"';
    case '\'': return '\'';
    default: return std::nullopt;
  }
}

bool codeEditorIsCloser(std::string_view text) {
  return text == ")" || text == "}" || text == "]" || text == "\"" || text == "'";
}

// The UTF-16 unit at a column of a line, or 0 outside it.
char16_t codeEditorUnitAt(const std::string& line, int column) {
  if (column < 0) return 0;
  // The slice is UTF-8, so it is turned back to UTF-16 and counts only when it is exactly one
  // unit. The 0 given otherwise equals no closer and no word character.
  const std::string unit = lineSlice(line, column, column + 1);
  const std::u16string units = base::toUtf16(unit);
  return units.size() == 1 ? units[0] : 0;
}

// Tells an apostrophe from an opening quote: after the n of don the quote stays single. Only ASCII
// letters, digits, _ and $ count, so a quote after é still gets its pair.
bool codeEditorIsWordBeforeQuote(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
         unit == u'_' || unit == u'$';
}

// Looks at all cursors, because one of several may hold a selection while the primary one is
// collapsed.
bool codeEditorAnySelection(const EditorDocument& document) {
  for (const CursorState& cursor : document.cursors()) {
    if (!cursor.isCollapsed()) return true;
  }
  return false;
}

}  // namespace

bool CodeEditorWidgetState::isEditingKey(const KeyEvent& event) const {
  if (event.character && !event.character->empty()) return true;
  const auto& key = event.logicalKey;
  return key == keys::enter || key == keys::numpadEnter || key == keys::backspace || key == keys::deleteKey ||
         key == keys::tab;
}

// Rules run from the most specific context to the most general: search field, value editor,
// completion list, Control commands, Alt commands, plain keys. The first match returns, so moving
// a block changes which rule wins; Escape, for example, has its own meaning in four of them.
KeyEventResult CodeEditorWidgetState::handleKeyEvent(const KeyEvent& event) {
  if (event.kind == KeyEventKind::up) return KeyEventResult::ignored;
  if (!anyTabOpen()) return KeyEventResult::ignored;
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return KeyEventResult::ignored;
  const CodeEditorModifiers mods = codeEditorModifiers(context_.keyboard);
  const auto& key = event.logicalKey;
  const bool enter = key == keys::enter || key == keys::numpadEnter;

  // The search bar has the keys when it is open and the editor's own node lacks primary focus.
  // Without the focus callback the keys count as the editor's.
  const bool searchFieldFocused =
      searchOpen_ && context_.editorHasPrimaryFocus && !context_.editorHasPrimaryFocus();
  if (searchFieldFocused) {
    if (key == keys::escape) {
      closeSearch();
      if (context_.requestFocus) context_.requestFocus();
      return KeyEventResult::handled;
    }
    if (mods.primary && key == keys::letter('f')) {
      openSearch(mods.shift);
      return KeyEventResult::handled;
    }
    if (mods.primary && key == keys::letter('g')) {
      if (searchBar_) mods.shift ? searchBar_->navigatePrev() : searchBar_->navigateNext();
      return KeyEventResult::handled;
    }
    // The remaining keys are left to the field; without this return a typed query would also be
    // inserted into the document.
    return KeyEventResult::ignored;
  }

  if (openAffordance_ && key == keys::escape) {
    dismissAffordanceEditor();
    return KeyEventResult::handled;
  }
  if (mods.control && key == keys::space) {
    triggerCompletion();
    return KeyEventResult::handled;
  }
  if (autocomplete_.visible()) {
    if (key == keys::arrowDown) {
      autocomplete_.moveNext();
      previewSelectedCompletion();
      return KeyEventResult::handled;
    }
    if (key == keys::arrowUp) {
      autocomplete_.movePrev();
      previewSelectedCompletion();
      return KeyEventResult::handled;
    }
    // Enter and Tab are consumed while the list shows, even with no current item, so neither also
    // adds a line break or an indent.
    if (enter || key == keys::tab) {
      if (const auto item = autocomplete_.current()) acceptCompletion(*item);
      return KeyEventResult::handled;
    }
    if (key == keys::escape) {
      dismissCompletion();
      return KeyEventResult::handled;
    }
    // Any other key drops the preview before it acts. The list is not dismissed here, and the
    // Backspace rule below checks whether it still shows.
    clearPreviewOverride();
  }
  if (context_.readOnly && isEditingKey(event)) return KeyEventResult::ignored;
  // Returns for each Control chord, known or not, so none reaches characterRule and is typed as
  // text. Control with Alt ends here too.
  if (mods.primary) return handleMetaKey(event, mods.shift);

  // An Alt key not listed here falls through to the plain rules, so Alt with Home still moves to
  // the line start.
  if (mods.alt) {
    resetCursorBlink();
    if (key == keys::arrowLeft || key == keys::arrowRight) {
      key == keys::arrowLeft ? doc->moveCursorWordLeft(mods.shift) : doc->moveCursorWordRight(mods.shift);
      dismissCompletion();
      return KeyEventResult::handled;
    }
    if (key == keys::arrowUp) return doc->moveLineUp(), KeyEventResult::handled;
    if (key == keys::arrowDown) return doc->moveLineDown(), KeyEventResult::handled;
    if (key == keys::backspace) return doc->deleteWordBackward(), KeyEventResult::handled;
    if (key == keys::deleteKey) return doc->deleteWordForward(), KeyEventResult::handled;
  }

  // One press undoes one thing: the extra cursors first, then the search bar, and only then the
  // popups.
  if (key == keys::escape) {
    if (doc->hasMultipleCursors()) {
      doc->reduceToPrimaryCursor();
    } else if (searchOpen_) {
      closeSearch();
    } else {
      dismissCompletion();
      dismissHover();
    }
    return KeyEventResult::handled;
  }

  resetCursorBlink();
  if (key == keys::arrowLeft || key == keys::arrowRight) {
    key == keys::arrowLeft ? doc->moveCursorLeft(mods.shift) : doc->moveCursorRight(mods.shift);
    dismissCompletion();
    return KeyEventResult::handled;
  }
  if (key == keys::arrowUp || key == keys::arrowDown) {
    key == keys::arrowUp ? doc->moveCursorUp(mods.shift) : doc->moveCursorDown(mods.shift);
    dismissCompletion();
    return KeyEventResult::handled;
  }
  if (key == keys::home) return doc->moveCursorToLineStart(mods.shift), KeyEventResult::handled;
  if (key == keys::end) return doc->moveCursorToLineEnd(mods.shift), KeyEventResult::handled;
  if (key == keys::pageUp || key == keys::pageDown) {
    // A page is the lines the viewport shows, less one kept for context.
    constexpr int kFallbackPage = 20;
    const int shown = context_.pageLines ? context_.pageLines() : 0;
    // With 30 rows shown the caret moves 29 lines; with 0, as before the first layout, it moves
    // 19; with 1 the max still gives one step.
    const int lines = std::max(1, (shown > 0 ? shown : kFallbackPage) - 1);
    for (int step = 0; step < lines; ++step)
      key == keys::pageUp ? doc->moveCursorUp(mods.shift) : doc->moveCursorDown(mods.shift);
    dismissCompletion();
    return KeyEventResult::handled;
  }
  if (enter) {
    doc->insertAtCursor("\n");
    dismissCompletion();
    return KeyEventResult::handled;
  }
  if (key == keys::backspace) {
    deleteWithPairAwareness();
    // The text before the caret has changed, so a list that still shows is asked for again.
    if (autocomplete_.visible()) triggerCompletion();
    return KeyEventResult::handled;
  }
  if (key == keys::deleteKey) {
    doc->deleteForward();
    dismissCompletion();
    return KeyEventResult::handled;
  }
  if (key == keys::tab) {
    handleTab(mods.shift);
    return KeyEventResult::handled;
  }
  return characterRule(event) ? KeyEventResult::handled : KeyEventResult::ignored;
}

// Shift removes indentation even without a selection. The selection is read before the edit to
// choose between indenting lines and inserting a tab, and again after it for the completion check.
void CodeEditorWidgetState::handleTab(bool shift) {
  const std::shared_ptr<EditorDocument> doc = document();
  const bool selected = codeEditorAnySelection(*doc);
  if (shift) {
    doc->dedentLines();
  } else if (selected) {
    doc->indentLines();
  } else {
    doc->insertTab();
  }
  if (!codeEditorAnySelection(*doc) && trailingContentEnd(doc->lineAt(doc->cursor().line)) == 0) {
    triggerCompletion();
  }
}

bool CodeEditorWidgetState::characterRule(const KeyEvent& event) {
  if (!event.character || event.character->empty()) return false;
  const std::string& text = *event.character;
  // The byte is made unsigned first: é starts with 0xC3, which as a signed char is -61 and would
  // be refused as a control character.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first < 0x20 && first != '\n') return false;
  // When handleAutoClosePair takes the text it has inserted it or stepped over it; inserting here
  // as well would double it.
  if (!handleAutoClosePair(text)) {
    document()->insertAtCursor(text);
    maybeTriggerCompletion(text);
  }
  return true;
}

// Most branches use the comma operator: the action runs first, and the value after the comma is
// returned. An unknown chord gives ignored, so that others can still act on it.
KeyEventResult CodeEditorWidgetState::handleMetaKey(const KeyEvent& event, bool shift) {
  resetCursorBlink();
  const std::shared_ptr<EditorDocument> doc = document();
  const auto& key = event.logicalKey;
  const auto handled = KeyEventResult::handled;
  if (key == keys::letter('z')) return shift ? doc->redo() : doc->undo(), handled;
  if (key == keys::letter('c')) return copySelection(), handled;
  if (key == keys::letter('x')) return cutSelection(), handled;
  if (key == keys::letter('v')) return paste(), handled;
  if (key == keys::letter('a')) return selectAll(), handled;
  if (key == keys::letter('s')) return save(), handled;
  if (key == keys::letter('f')) {
    // Shift turns the chord into a search over files, which is left to the host; without its
    // callback the chord is still consumed.
    if (!shift) {
      openSearch(false);
    } else if (context_.onFindInFiles) {
      context_.onFindInFiles();
    }
    return handled;
  }
  if (key == keys::letter('h')) return openSearch(true), handled;
  // The chord steps through the matches while the search bar is open and goes to the definition
  // otherwise.
  if (key == keys::letter('g')) {
    if (searchOpen_) {
      if (searchBar_) shift ? searchBar_->navigatePrev() : searchBar_->navigateNext();
    } else {
      goToDefinition();
    }
    return handled;
  }
  if (key == keys::letter('w')) {
    context_.closeCurrentTab ? context_.closeCurrentTab() : handleCloseTabRequest();
    return handled;
  }
  if (key == keys::letter('d')) return doc->duplicateLine(), handled;
  if (key == keys::letter('y')) return doc->deleteLine(), handled;
  if (key == keys::letter('k')) {
    if (!shift) return KeyEventResult::ignored;
    return doc->deleteLine(), handled;
  }
  if (key == keys::letter('l')) return shift ? doc->selectAllOccurrences() : openGoToLine(), handled;
  if (key == keys::space) return triggerCompletion(), handled;
  if (key == keys::arrowLeft) return doc->moveCursorToSmartLineStart(shift), handled;
  if (key == keys::arrowRight) return doc->moveCursorToSmartLineEnd(shift), handled;
  if (key == keys::arrowUp || key == keys::home) return doc->moveCursorToDocStart(shift), handled;
  if (key == keys::arrowDown || key == keys::end) return doc->moveCursorToDocEnd(shift), handled;
  if (key == keys::backspace) return doc->deleteLine(), handled;
  if (key == keys::deleteKey) return doc->deleteToLineEnd(), handled;
  // Compared by character and not by logical key, so it works wherever the layout puts the slash.
  if (event.character && *event.character == "/") return doc->toggleComment(), handled;
  return KeyEventResult::ignored;
}

// True means that characterRule must not insert the text. Stepping over comes first: with the
// caret between ( and ), typing ) only moves past it, so the line keeps one closer.
bool CodeEditorWidgetState::handleAutoClosePair(const std::string& text) {
  const std::shared_ptr<EditorDocument> doc = document();
  const DocPosition cursor = doc->cursor();
  const std::string line = doc->lineAt(cursor.line);
  if (codeEditorIsCloser(text) && cursor.column < lineLength(line) &&
      codeEditorUnitAt(line, cursor.column) == static_cast<char16_t>(text[0])) {
    doc->moveCursorRight(false);
    return true;
  }
  if (text.size() != 1) return false;
  const std::optional<char> closer = codeEditorCloserOf(text[0]);
  if (!closer) return false;
  if ((text == "\"" || text == "'") && cursor.column > 0 &&
      codeEditorIsWordBeforeQuote(codeEditorUnitAt(line, cursor.column - 1))) {
    return false;
  }
  // Both characters go in with one insertion and the caret steps back between them: ( typed at
  // column 5 gives a pair from 5 to 7 and the caret at 6.
  doc->insertAtCursor(text + *closer);
  doc->moveCursorLeft(false);
  maybeTriggerCompletion(text);
  return true;
}

// Deletes an empty pair as a whole when a single caret stands inside it: in foo() with the caret
// at 4, columns 3 to 5 go and foo is left. A selection, several cursors or a caret at either end
// of the line take the ordinary deletion.
void CodeEditorWidgetState::deleteWithPairAwareness() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!codeEditorAnySelection(*doc) && doc->cursorCount() <= 1) {
    const DocPosition cursor = doc->cursor();
    const std::string line = doc->lineAt(cursor.line);
    if (cursor.column > 0 && cursor.column < lineLength(line)) {
      const char16_t before = codeEditorUnitAt(line, cursor.column - 1);
      const char16_t at = codeEditorUnitAt(line, cursor.column);
      // The narrowing to char is done only below 0x80; a wider unit could be cut down to a
      // bracket, as U+0128 would become 0x28, the opening parenthesis.
      const std::optional<char> closer = before < 0x80 ? codeEditorCloserOf(static_cast<char>(before)) : std::nullopt;
      if (closer && static_cast<char16_t>(*closer) == at) {
        doc->setSelection({{cursor.line, cursor.column - 1}, {cursor.line, cursor.column + 1}});
        doc->deleteSelection();
        return;
      }
    }
  }
  doc->deleteBackward();
}

void CodeEditorWidgetState::copySelection() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!codeEditorAnySelection(*doc)) return;
  if (context_.setClipboardText) context_.setClipboardText(doc->selectedText());
}

void CodeEditorWidgetState::cutSelection() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!codeEditorAnySelection(*doc)) return;
  if (context_.setClipboardText) context_.setClipboardText(doc->selectedText());
  doc->deleteSelection();
}

void CodeEditorWidgetState::paste() {
  if (!context_.clipboardText) return;
  const std::optional<std::string> text = context_.clipboardText();
  // An empty optional means there is nothing to paste, and the selection is then kept.
  if (text) document()->replaceSelection(*text);
}

// The end is the length of the last line: three lines, the last being ab, give 0,0 to 2,2.
void CodeEditorWidgetState::selectAll() {
  const std::shared_ptr<EditorDocument> doc = document();
  const int last = doc->lineCount() - 1;
  doc->setSelection({{0, 0}, {last, lineLength(doc->lineAt(last))}});
}

// Uses the analysis the document already has and starts none; without a result or a match the
// caret stays where it is.
void CodeEditorWidgetState::goToDefinition() {
  const std::shared_ptr<EditorDocument> doc = document();
  const auto result = doc->analysisResult();
  if (!result) return;
  const auto range =
      analysis::DefinitionProvider().findDefinition(*result, doc->text(), offsetFromPosition(doc->cursor()));
  if (!range) return;
  doc->setCursor({static_cast<int>(range->start.line), static_cast<int>(range->start.column)});
}

void CodeEditorWidgetState::resetCursorBlink() {
  cursorBlink_.restart(context_.now ? context_.now() : base::TimePoint{});
  if (context_.restartCaretBlink) context_.restartCaretBlink();
}

void CodeEditorWidgetState::save() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || !doc->path()) return;
  // Not awaited: a failed write shows in the save status and when the tab closes.
  (void)doc->saveFile();
}

void CodeEditorWidgetState::handleCloseTabRequest() {
  if (context_.tabs == nullptr || context_.tabs->activeIndex() < 0) return;
  context_.tabs->closeTab(context_.tabs->activeIndex());
}

}  // namespace tovik::editor
