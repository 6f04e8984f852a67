#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "analysis/hover/hover_info.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::analysis {
class AnalysisResult;
class HoverResolver;
}  // namespace tovik::analysis

namespace tovik::editor {

// What the hover tooltip shows, and the line and column it belongs to.
class HoverController : public quillon::ChangeNotifier {
 public:
  explicit HoverController(std::shared_ptr<const analysis::HoverResolver> resolver = nullptr);

  void setResolver(std::shared_ptr<const analysis::HoverResolver> resolver) { resolver_ = std::move(resolver); }
  void show(const analysis::AnalysisResult* result, int column, int line, std::int64_t offset, std::string_view text);
  void dismiss();

  const std::optional<analysis::HoverInfo>& info() const { return info_; }
  std::optional<int> line() const { return line_; }
  std::optional<int> column() const { return column_; }

 private:
  std::shared_ptr<const analysis::HoverResolver> resolver_;
  std::optional<analysis::HoverInfo> info_;
  std::optional<int> line_;
  std::optional<int> column_;
};

}  // namespace tovik::editor
