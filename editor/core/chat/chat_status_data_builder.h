#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class ChatPanelModel;

// "ChatStatusData": publishes the nearest chat panel's phase, busy flag, model status, number
// of waiting permission requests and context usage into document variables.
class ChatStatusDataBuilder : public render::TovikMultiWidgetBuilder,
                              public render::TovikNonVisualMixin,
                              public render::TovikVariantContainerMixin {
 public:
  ChatStatusDataBuilder() : TovikMultiWidgetBuilder("ChatStatusData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"phase",           "busy",   "modelStatus",
                                             "permissionCount", "limits", "permission"};
};

// The published values in the order of `kOutputs`; the documented empty ones without a panel.
std::vector<language::TovikValue> chatStatusValues(const ChatPanelModel* chat);

}  // namespace tovik::editor
