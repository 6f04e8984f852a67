#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/completion/completion_item.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::analysis {
class AnalysisResult;
class CompletionProvider;
}  // namespace tovik::analysis

namespace tovik::editor {

// The completion popup's list: its items, the selected one and whether it shows.
class AutocompleteController : public quillon::ChangeNotifier {
 public:
  explicit AutocompleteController(std::shared_ptr<const analysis::CompletionProvider> provider = nullptr);

  void setProvider(std::shared_ptr<const analysis::CompletionProvider> provider) { provider_ = std::move(provider); }
  // Asks the provider; shows the answer when it is not empty. True when the popup shows.
  bool trigger(const analysis::AnalysisResult& result, const analysis::AnalysisResult* importScope,
               std::int64_t offset, std::string_view text);
  // Shows items found elsewhere (off the loop) as `trigger` shows the provider's answer.
  bool show(std::vector<analysis::CompletionItem> items);
  void moveNext();
  void movePrev();
  std::optional<analysis::CompletionItem> current() const;
  void dismiss();

  bool visible() const { return visible_; }
  const std::vector<analysis::CompletionItem>& items() const { return items_; }
  int selectedIndex() const { return selectedIndex_; }

 private:
  std::shared_ptr<const analysis::CompletionProvider> provider_;
  std::vector<analysis::CompletionItem> items_;
  int selectedIndex_ = 0;
  bool visible_ = false;
};

}  // namespace tovik::editor
