#pragma once

#include <optional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The studio's status bar: the open file, the caret, the problem counts, the product word and
// the version. The `StatusBar` markup element hands in the values; the texts follow the editor
// texts in force.
class StatusBarWidget : public quillon::StatelessView {
 public:
  static constexpr double kHeight = 24;

  StatusBarWidget(quillon::KeyRef key = nullptr) : StatelessView(std::move(key)) {}

  // Both count from 0.
  int line = 0;
  int column = 0;
  std::optional<std::string> fileName;
  bool dirty = false;
  int errorCount = 0;
  int warningCount = 0;
  std::optional<std::string> version;
  std::optional<std::string> buildNumber;
  project::TovikColors colors = project::TovikColors::dark;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "StatusBarWidget"; }
};

}  // namespace tovik::editor
