#include "editor/widgets/code_editor/hover_controller.h"

#include "analysis/hover/hover_resolver.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::editor {

HoverController::HoverController(std::shared_ptr<const analysis::HoverResolver> resolver)
    : resolver_(std::move(resolver)) {}

void HoverController::show(const analysis::AnalysisResult* result, int column, int line, std::int64_t offset,
                           std::string_view text) {
  if (!resolver_ || result == nullptr) return;
  info_ = resolver_->resolve(*result, text, offset);
  if (info_) {
    line_ = line;
    column_ = column;
  } else {
    line_.reset();
    column_.reset();
  }
  notifyListeners();
}

void HoverController::dismiss() {
  if (!info_) return;
  info_.reset();
  line_.reset();
  column_.reset();
  notifyListeners();
}

}  // namespace tovik::editor
