/*
 * Connects the outline panel to the rest of the editor: analysis results flow in through a
 * notifier, and taps flow out to the nearest editor state controller. Each new result makes a
 * fresh panel, with colours and controller looked up from the context at that moment.
 */
#include "editor/widgets/file_outline/tovik_file_outline_builder.h"

#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/widgets/file_outline/file_outline_widget.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/value_listenable_builder.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using AnalysisValue = std::shared_ptr<const analysis::AnalysisResult>;

// A null result is passed on as it is; the panel answers it with its message for missing data.
quillon::ViewRef outlineOf(quillon::BuildContext& context, const AnalysisValue& result) {
  auto outline = std::make_shared<FileOutlineWidget>(result);
  outline->colors = project::TovikEditorTheme::of(context).colors;
  // The outline counts lines from 0, the code editor from 1; without an EditorState the tap goes nowhere.
  if (EditorStateController* editorState = EditorStateProvider::of(context))
    outline->onLineTap = [editorState](int line) {
      // The handler is looked at when the tap comes, so one installed after the outline was built
      // still works.
      if (editorState->goToLine) editorState->goToLine(line + 1);
    };
  return outline;
}

}  // namespace

quillon::ViewRef TovikFileOutlineBuilder::build(const render::TovikParamsPtr& params,
                                                const quillon::ViewRef&) const {
  // With no notifier there is nothing to listen to; the plain Builder still supplies the context
  // that outlineOf needs.
  if (!analysis_)
    return quillon::makeView<quillon::Builder>(
        [](quillon::BuildContext& context) { return outlineOf(context, nullptr); });
  return quillon::makeView<quillon::ValueListenableBuilder<AnalysisValue>>(
      analysis_,
      [](quillon::BuildContext& context, const AnalysisValue& result) { return outlineOf(context, result); },
      params->getWidgetKey());
}

const render::TovikParamTable* TovikFileOutlineBuilder::paramTable() const {
  // Static because its address is returned, so the table has to outlive the call.
  static const render::TovikParamTable table{
      "The outline of the current document: its named elements, nested as written; a tap goes to the line.",
      {render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
