#pragma once

#include <functional>
#include <memory>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

// The structure of the active document: every named element, nested as written, with its kind,
// its first text value and its line. The `FileOutline` markup element rebuilds it for each new
// analysis result and turns `onLineTap` (0-based) into the code editor's go-to-line (1-based).
class FileOutlineWidget : public quillon::StatelessView {
 public:
  explicit FileOutlineWidget(std::shared_ptr<const analysis::AnalysisResult> result, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), result(std::move(result)) {}

  // None before the first analysis.
  std::shared_ptr<const analysis::AnalysisResult> result;
  std::function<void(int line)> onLineTap;
  project::TovikColors colors = project::TovikColors::dark;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "FileOutlineWidget"; }
};

}  // namespace tovik::editor
