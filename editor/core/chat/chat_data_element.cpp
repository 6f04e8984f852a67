/*
 * Connects a document element to the nearest chat panel and copies the panel's values into the
 * element's output variables. A dependency change finds the panel and subscribes to it; each
 * notification then publishes and rebuilds. The subclass supplies the values through values(), and
 * outputs and values are matched purely by position.
 */
#include "editor/core/chat/chat_data_element.h"

#include "editor/builders/editor_output_write.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

void ChatDataElementState::didChangeDependencies() {
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context());
  russian_ = texts && texts->isRussian();
  ChatPanelModel* found = ChatPanelScope::of(context());
  // Staying on the same panel keeps the existing subscription. Before any panel is found both
  // pointers are null, so nothing is published yet.
  if (found == model_) return;
  // The old panel's subscription ends before the new one is taken, so two panels never publish
  // into the same variables.
  listener_.reset();
  model_ = found;
  if (model_)
    listener_ = model_->addListener([this] {
      if (!mounted()) return;
      publish_(false);
      setState();
    });
  // Also runs when the panel has gone: values() then sees a null model and its empty values
  // replace the old panel's.
  publish_(true);
}

void ChatDataElementState::dispose() { listener_.reset(); }

quillon::ViewRef ChatDataElementState::build(quillon::BuildContext&) {
  return render::buildLifecycleSlot(
      view().slots, model_ ? render::TovikAsyncState::ready : render::TovikAsyncState::loading);
}

void ChatDataElementState::publish_(bool quiet) {
  const std::vector<language::TovikValue> published = values();
  const std::vector<language::TovikValue>& outputs = view().outputs;
  // Stops at the shorter list, so neither side is read past its end.
  for (std::size_t i = 0; i < outputs.size() && i < published.size(); ++i)
    writeEditorOutput(outputs[i], published[i], quiet);
}

std::vector<language::TovikValue> readChatOutputs(const render::TovikParams& params, const std::string& element,
                                                  std::span<const char* const> names) {
  std::vector<language::TovikValue> outputs;
  for (const char* name : names) outputs.push_back(editorOutputParam(params, element, name));
  return outputs;
}

render::TovikParamTable chatOutputTable(const std::string& summary, std::span<const char* const> names) {
  std::vector<render::TovikParamSpec> specs;
  for (const char* name : names)
    specs.push_back(
        render::tovikOutputParamSpec(name, "Variable the chat publishes into."));
  specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
  return render::TovikParamTable{summary, std::move(specs), {{std::nullopt, false}}, false};
}


}  // namespace tovik::editor
