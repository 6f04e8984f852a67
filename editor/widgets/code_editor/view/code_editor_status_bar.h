#pragma once

#include <functional>
#include <memory>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

class DiagnosticsHub;
class EditorDocument;

// The one-line status under the text: the file name (with "● " while unsaved), the caret or
// the cursor count, the hub's problem counts (a tap reports to `onProblemsTap`) and "TOVIK".
class CodeEditorStatusBar : public quillon::StatelessView {
 public:
  static constexpr double kHeight = 24;

  CodeEditorStatusBar(std::shared_ptr<const EditorDocument> document, const DiagnosticsHub* hub,
                      std::function<void()> onProblemsTap, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), document(std::move(document)), hub(hub), onProblemsTap(std::move(onProblemsTap)) {}

  std::shared_ptr<const EditorDocument> document;
  const DiagnosticsHub* hub;
  std::function<void()> onProblemsTap;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "CodeEditorStatusBar"; }
};

}  // namespace tovik::editor
