#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/code_editor/search_match.h"

namespace tovik::editor {

class CompiledSearch;

// What the search bar tells the editor.
struct EditorSearchBarCallbacks {
  std::function<void(const std::vector<SearchMatch>&)> onSearchChanged;
  std::function<void(int index)> onNavigate;
  std::function<void(int index)> onCurrentMatchChanged;
  std::function<void(const std::string& query, const std::string& replacement, bool all)> onReplace;
  std::function<void()> onClose;
  // The bar's look changed (matches, error, fields).
  std::function<void()> onRebuild;
};

// The search bar's logic: the query and replace fields, the two switches, the matches over the
// searched content and the current one. Made when the bar is first shown.
class EditorSearchBarState {
 public:
  explicit EditorSearchBarState(EditorSearchBarCallbacks callbacks, bool replaceRow = false);

  const std::string& query() const { return query_; }
  // Puts the text in the query field (all of it selected) and searches, moving to a match.
  void setQuery(const std::string& text);
  // The query field was edited by the user.
  void editQuery(const std::string& text);
  const std::string& replacement() const { return replacement_; }
  void setReplacement(const std::string& text) { replacement_ = text; }
  bool replaceRow() const { return replaceRow_; }
  bool querySelected() const { return querySelected_; }

  bool regularExpression() const { return regularExpression_; }
  bool ignoreCase() const { return ignoreCase_; }
  bool matchCase() const { return !ignoreCase_; }
  void setRegularExpression(bool on);
  void setIgnoreCase(bool on);
  // The search the current fields and switches make; throws SearchCompileException.
  CompiledSearch compiled() const;

  // Replaces the searched text and searches again without moving the current match.
  void updateContent(const std::string& text);
  const std::string& content() const { return content_; }

  void performSearch(bool navigate = true);
  void navigateNext();
  void navigatePrev();

  // The bar's replace buttons: one replacement asks the next search to continue after it.
  void replaceCurrent();
  void replaceAll();
  void setPositionHint(DocPositionHint hint) { positionHint_ = hint; }

  const std::optional<std::string>& errorText() const { return errorText_; }
  const std::vector<SearchMatch>& matches() const { return matches_; }
  int currentIndex() const { return currentIndex_; }

 private:
  void clearWithError(std::optional<std::string> error);
  int chooseCurrent(bool navigate);
  void announceStep();
  void rebuild() const;

  EditorSearchBarCallbacks callbacks_;
  bool replaceRow_ = false;
  std::string query_;
  bool querySelected_ = false;
  std::string replacement_;
  bool regularExpression_ = false;
  bool ignoreCase_ = false;
  std::optional<std::string> errorText_;
  std::vector<SearchMatch> matches_;
  int currentIndex_ = -1;
  std::string content_;
  std::optional<DocPositionHint> positionHint_;
};

}  // namespace tovik::editor
