/*
 * Keeps the completion items with the selected index and tells listeners of changes. Items found
 * by the provider or handed in from elsewhere both go through `show`, which replaces the list,
 * selects the first item and makes it visible. While the list is visible it has at least one item.
 */
#include "editor/widgets/code_editor/autocomplete_controller.h"

#include "analysis/completion/completion_provider.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::editor {

AutocompleteController::AutocompleteController(std::shared_ptr<const analysis::CompletionProvider> provider)
    : provider_(std::move(provider)) {}

bool AutocompleteController::trigger(const analysis::AnalysisResult& result,
                                     const analysis::AnalysisResult* importScope, std::int64_t offset,
                                     std::string_view text) {
  std::vector<analysis::CompletionItem> answer;
  // Without a provider the answer stays empty, so `show` closes an open popup and returns false.
  if (provider_) answer = provider_->complete(result, text, offset, importScope);
  return show(std::move(answer));
}

bool AutocompleteController::show(std::vector<analysis::CompletionItem> items) {
  if (items.empty()) {
    dismiss();
    return false;
  }
  items_ = std::move(items);
  selectedIndex_ = 0;
  visible_ = true;
  notifyListeners();
  return true;
}

void AutocompleteController::moveNext() {
  if (!visible_ || items_.empty()) return;
  selectedIndex_ = (selectedIndex_ + 1) % static_cast<int>(items_.size());
  notifyListeners();
}

void AutocompleteController::movePrev() {
  if (!visible_ || items_.empty()) return;
  const int count = static_cast<int>(items_.size());
  // Adding count first keeps the remainder from going negative: with 3 items, index 0 gives (0 + 3
  // - 1) % 3 = 2, the last one.
  selectedIndex_ = (selectedIndex_ + count - 1) % count;
  notifyListeners();
}

std::optional<analysis::CompletionItem> AutocompleteController::current() const {
  if (!visible_ || items_.empty() || selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(items_.size())) {
    return std::nullopt;
  }
  // Returned as a copy, so it stays valid after `dismiss` clears the list.
  return items_[static_cast<std::size_t>(selectedIndex_)];
}

void AutocompleteController::dismiss() {
  // Dismissing a hidden popup notifies nobody, so repeated calls are harmless to listeners.
  if (!visible_) return;
  visible_ = false;
  items_.clear();
  notifyListeners();
}

}  // namespace tovik::editor
