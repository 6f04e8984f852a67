#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class ChatPanelModel;

// "ChatComposerData": publishes the nearest chat panel's composer state (draft, queue, send
// state, pickers, mentions, chips, attachments, terminal toggle) into document variables, and
// carries what the user types into its `draft` variable back into the panel's draft.
class ChatComposerDataBuilder : public render::TovikMultiWidgetBuilder,
                                public render::TovikNonVisualMixin,
                                public render::TovikVariantContainerMixin {
 public:
  ChatComposerDataBuilder() : TovikMultiWidgetBuilder("ChatComposerData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"draft",         "queuedCount",  "queued",           "sendState",
                                             "blockedReason", "modelPicker",  "permissionPicker", "commands",
                                             "files",         "contextChips", "attachments",      "canAttach",
                                             "terminal",      "spendsCredits"};
};

// The published values in the order of `kOutputs`; the documented empty ones without a panel.
// `russian` picks the model sublabels' language.
std::vector<language::TovikValue> chatComposerValues(const ChatPanelModel* chat, bool russian);

}  // namespace tovik::editor
