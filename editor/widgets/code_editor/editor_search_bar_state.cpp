/*
 * Runs the query over the stored content and keeps the matches and the current index in step with
 * what the callbacks have been told. Changes to the query, the switches or the content all end in
 * performSearch, which replaces the match list, lets chooseCurrent pick an index and then reports
 * both. A position hint left by replaceCurrent steers the next search that finds something and is
 * then dropped. An empty query or a failed pattern goes through clearWithError instead, leaving no
 * matches and index -1.
 */
#include "editor/widgets/code_editor/editor_search_bar_state.h"

#include <utility>

#include "base/regex/js_regex.h"
#include "base/text/utf8.h"
#include "editor/widgets/code_editor/compiled_search.h"

namespace tovik::editor {

namespace {

// A trailing newline yields a last empty line and empty text yields one empty line: "a\nb\n" gives
// "a", "b" and "".
std::vector<std::string> searchBarSplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

EditorSearchBarState::EditorSearchBarState(EditorSearchBarCallbacks callbacks, bool replaceRow)
    : callbacks_(std::move(callbacks)), replaceRow_(replaceRow) {}

void EditorSearchBarState::setQuery(const std::string& text) {
  query_ = text;
  querySelected_ = true;
  performSearch(true);
}

void EditorSearchBarState::editQuery(const std::string& text) {
  query_ = text;
  querySelected_ = false;
  // Typing starts the search over from its first match, not from a replacement's place.
  positionHint_.reset();
  performSearch(true);
}

void EditorSearchBarState::setRegularExpression(bool on) {
  regularExpression_ = on;
  performSearch(true);
}

void EditorSearchBarState::setIgnoreCase(bool on) {
  ignoreCase_ = on;
  performSearch(true);
}

// Compiles anew on each call. performSearch calls it inside its try block; other callers have to
// handle the exception themselves.
CompiledSearch EditorSearchBarState::compiled() const {
  return compileSearch(query_, !ignoreCase_, regularExpression_);
}

void EditorSearchBarState::updateContent(const std::string& text) {
  content_ = text;
  performSearch(false);
}

void EditorSearchBarState::performSearch(bool navigate) {
  if (query_.empty()) {
    clearWithError(std::nullopt);
    return;
  }
  // Matches are gathered in a local list, so matches_ is not touched until both compiling and
  // searching have succeeded.
  std::vector<SearchMatch> found;
  try {
    const CompiledSearch search = compiled();
    const std::vector<std::string> lines = searchBarSplitLines(content_);
    for (const SearchHit& hit : search.findInLines(lines)) found.push_back({hit.line, hit.start, hit.end});
  } catch (const SearchCompileException& error) {
    clearWithError(error.what());
    return;
  } catch (const base::JsRegexLimitError& error) {
    // A pattern too costly for the engine's limits shows as a pattern error, never a hang.
    clearWithError(error.what());
    return;
  }
  errorText_.reset();
  matches_ = std::move(found);
  currentIndex_ = chooseCurrent(navigate);
  // The list is reported before the index, because the index only has meaning within the new list.
  // onNavigate is called only when navigate is set, so a content update does not report a move.
  if (callbacks_.onSearchChanged) callbacks_.onSearchChanged(matches_);
  if (currentIndex_ == -1) {
    if (callbacks_.onCurrentMatchChanged) callbacks_.onCurrentMatchChanged(-1);
  } else {
    if (navigate && callbacks_.onNavigate) callbacks_.onNavigate(currentIndex_);
    if (callbacks_.onCurrentMatchChanged) callbacks_.onCurrentMatchChanged(currentIndex_);
  }
  rebuild();
}

int EditorSearchBarState::chooseCurrent(bool navigate) {
  // Returning here leaves the hint in place for a later search that does find something.
  if (matches_.empty()) return -1;
  if (positionHint_) {
    const DocPositionHint hint = *positionHint_;
    positionHint_.reset();
    for (std::size_t i = 0; i < matches_.size(); ++i) {
      const SearchMatch& match = matches_[i];
      if (match.line > hint.line || (match.line == hint.line && match.start >= hint.column)) {
        return static_cast<int>(i);
      }
    }
    return 0;
  }
  if (navigate) return 0;
  // A content update keeps the index, not the place in the text, and falls back to 0 when the list
  // has become too short.
  if (currentIndex_ >= 0 && currentIndex_ < static_cast<int>(matches_.size())) return currentIndex_;
  return 0;
}

// A missing error means there is simply nothing to search for. Listeners still get the empty list
// and -1, so they can drop earlier matches.
void EditorSearchBarState::clearWithError(std::optional<std::string> error) {
  errorText_ = std::move(error);
  matches_.clear();
  currentIndex_ = -1;
  if (callbacks_.onSearchChanged) callbacks_.onSearchChanged(matches_);
  if (callbacks_.onCurrentMatchChanged) callbacks_.onCurrentMatchChanged(-1);
  rebuild();
}

void EditorSearchBarState::navigateNext() {
  if (matches_.empty()) return;
  const int count = static_cast<int>(matches_.size());
  currentIndex_ = (currentIndex_ + 1) % count;
  announceStep();
}

void EditorSearchBarState::navigatePrev() {
  if (matches_.empty()) return;
  const int count = static_cast<int>(matches_.size());
  // Adding count first keeps the remainder from being negative: from index 0 of 5, (0 - 1 + 5) % 5
  // gives 4.
  currentIndex_ = (currentIndex_ - 1 + count) % count;
  announceStep();
}

void EditorSearchBarState::announceStep() {
  if (callbacks_.onNavigate) callbacks_.onNavigate(currentIndex_);
  if (callbacks_.onCurrentMatchChanged) callbacks_.onCurrentMatchChanged(currentIndex_);
  rebuild();
}

void EditorSearchBarState::replaceCurrent() {
  if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(matches_.size())) return;
  const SearchMatch& match = matches_[currentIndex_];
  // Set before onReplace, since the callback may bring in the new text and search at once.
  // Replacing a match at column 4 with "foo" puts the hint at column 7, past the inserted text.
  // The length is in UTF-16 units, as columns are.
  positionHint_ = DocPositionHint{match.line, match.start + static_cast<int>(base::utf16Length(replacement_))};
  if (callbacks_.onReplace) callbacks_.onReplace(query_, replacement_, false);
}

void EditorSearchBarState::replaceAll() {
  if (callbacks_.onReplace) callbacks_.onReplace(query_, replacement_, true);
}

void EditorSearchBarState::rebuild() const {
  if (callbacks_.onRebuild) callbacks_.onRebuild();
}

}  // namespace tovik::editor
