// The editor side of find and replace: opening and closing the bar, the matches it paints,
// selecting the current match and replacing.
#include "base/regex/js_regex.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/search_replace.h"

namespace tovik::editor {

// The selection is read before the bar takes over and becomes the query only if it is not empty
// and lies on one line. Otherwise the query kept by closeSearch is put back, but not over one
// already in the field.
void CodeEditorWidgetState::openSearch(bool replace) {
  if (context_.closeInputConnection) context_.closeInputConnection();
  const std::shared_ptr<EditorDocument> doc = document();
  std::optional<std::string> prefill;
  if (doc && doc->hasSelection()) prefill = doc->selectedText();
  searchOpen_ = true;
  // An open bar is reused, so its query and switches survive a second call.
  if (!searchBar_) {
    // The replace row is decided when the bar is first shown.
    replaceRow_ = replace;
    searchBar_ = std::make_unique<EditorSearchBarState>(
        EditorSearchBarCallbacks{
            [this](const std::vector<SearchMatch>& matches) { onSearchChanged(matches); },
            [this](int index) { onSearchNavigate(index); },
            [this](int index) { onCurrentMatchChanged(index); },
            [this](const std::string& query, const std::string& replacement, bool all) {
              onReplace(query, replacement, all);
            },
            [this] { closeSearch(); },
            [this] { rebuild(); }},
        replaceRow_);
  }
  rebuild();
  // The text goes in before the query, so that setQuery works on the current document.
  if (doc) searchBar_->updateContent(doc->text());
  if (prefill && !prefill->empty() && prefill->find('\n') == std::string::npos) {
    searchBar_->setQuery(*prefill);
  } else if (!rememberedQuery_.empty() && searchBar_->query().empty()) {
    searchBar_->setQuery(rememberedQuery_);
  }
}

void CodeEditorWidgetState::closeSearch() {
  // Saved first, because the bar that holds the query is destroyed below.
  rememberedQuery_ = searchBar_ ? searchBar_->query() : std::string();
  searchOpen_ = false;
  searchBar_.reset();
  searchMatches_.clear();
  currentMatchIndex_ = -1;
  rebuild();
  if (context_.requestFocus) context_.requestFocus();
  if (context_.openInputConnection) context_.openInputConnection();
}

void CodeEditorWidgetState::onSearchChanged(const std::vector<SearchMatch>& matches) {
  searchMatches_ = matches;
  rebuild();
}

void CodeEditorWidgetState::onCurrentMatchChanged(int index) {
  currentMatchIndex_ = index;
  rebuild();
}

void CodeEditorWidgetState::onSearchNavigate(int index) {
  // The index comes from the bar, while the list is the copy taken in onSearchChanged; an index
  // outside that copy is dropped.
  if (index < 0 || index >= static_cast<int>(searchMatches_.size())) return;
  const SearchMatch& match = searchMatches_[static_cast<std::size_t>(index)];
  if (const std::shared_ptr<EditorDocument> doc = document()) {
    doc->setSelection({{match.line, match.start}, {match.line, match.end}});
  }
}

// With all set, the whole text is replaced in one setText; otherwise only the current match
// changes. Both then hand the new text to the bar, since match positions shift: replacing ab with
// abcd moves the rest of the line by 2 columns.
void CodeEditorWidgetState::onReplace(const std::string& query, const std::string& replacement, bool all) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (query.empty() || !doc) return;
  if (all) {
    // What the bar found, with its switches; the replacement stays literal text.
    try {
      const CompiledSearch search = searchBar_ ? searchBar_->compiled() : CompiledSearch::literal(query);
      // Without a result the document is not touched.
      if (const auto text = replaceAllHits(doc->lines(), search, replacement)) doc->setText(*text);
    } catch (const SearchCompileException&) {
      // The bar already shows the pattern error; nothing is replaced.
    } catch (const base::JsRegexLimitError&) {
    }
  } else if (currentMatchIndex_ >= 0 && currentMatchIndex_ < static_cast<int>(searchMatches_.size())) {
    // A copy, so that the two document calls below do not depend on searchMatches_ staying as it
    // is.
    const SearchMatch match = searchMatches_[static_cast<std::size_t>(currentMatchIndex_)];
    doc->setSelection({{match.line, match.start}, {match.line, match.end}});
    doc->replaceSelection(replacement);
  } else {
    return;
  }
  syncSearchContent();
}

void CodeEditorWidgetState::syncSearchContent() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (searchOpen_ && doc) syncSearchContent(*doc->sharedText());
}

void CodeEditorWidgetState::syncSearchContent(const std::string& text) {
  if (searchOpen_ && searchBar_) searchBar_->updateContent(text);
}

}  // namespace tovik::editor
