/*
 * Publishes a chat panel's activity and context usage as six values in the order of kOutputs. The
 * shared base state finds the panel and calls values() on each publish, which passes the possibly
 * null panel to chatStatusValues. That function builds the whole list afresh, so no status is held
 * between publishes.
 */
#include "editor/core/chat/chat_status_data_builder.h"

#include "agents/interface/agent_log_entry.h"
#include "editor/core/chat/chat_data_element.h"
#include "editor/core/chat/chat_panel_model.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikMap;
using language::TovikValue;

// Context usage; figures only while the panel shows the conversation.
TovikValue limitsRecord(const ChatPanelModel* chat) {
  // A hidden conversation, a missing panel and missing limits all end as null here, which gives
  // zero figures and the state "none".
  const agents::AgentLimitsPtr limits = chat && chat->showsConversation() ? chat->limits() : nullptr;
  const std::int64_t tokens = limits ? limits->contextTokens : 0;
  const std::int64_t size = limits ? limits->contextMax.value_or(0) : 0;
  const double cost = 0.0;
  // An unknown maximum counts as 0 and is kept out of the division. The fraction then stays 0, so
  // 500 tokens without a maximum report "ok".
  const double fraction = size > 0 ? static_cast<double>(tokens) / static_cast<double>(size) : 0.0;
  std::string state = "ok";
  if (!limits || (tokens <= 0 && cost <= 0)) {
    // The higher threshold is tested first, because a fraction of 0.95 also passes the test for
    // 0.8. With 170000 of 200000 tokens the fraction is 0.85 and the state is "warning"; 190000
    // gives 0.95 and "exhausted".
    state = "none";
  } else if (fraction >= 0.95) {
    state = "exhausted";
  } else if (fraction >= 0.8) {
    state = "warning";
  }
  auto record = std::make_shared<TovikMap>();
  record->set("costUsd", cost);
  record->set("contextTokens", tokens);
  record->set("contextMax", size);
  record->set("contextFraction", fraction);
  record->set("state", state);
  return TovikValue(record);
}

// The request itself is answered on its own card; the record keeps its keys empty.
TovikValue permissionRecord() {
  auto record = std::make_shared<TovikMap>();
  for (const char* key : {"id", "tool", "summary", "allowAction", "denyAction", "alwaysAction"})
    record->set(key, "");
  return TovikValue(record);
}

class ChatStatusDataView : public ChatDataElementView {
 public:
  using ChatDataElementView::ChatDataElementView;
  std::unique_ptr<quillon::State> createState() const override;
};

class ChatStatusDataState : public ChatDataElementState {
 protected:
  std::vector<TovikValue> values() override { return chatStatusValues(model()); }
};

std::unique_ptr<quillon::State> ChatStatusDataView::createState() const {
  return std::make_unique<ChatStatusDataState>();
}

}  // namespace

// Busy follows from the phase being present, not from its text, so an empty phase still counts as
// busy. Without a panel the model counts as not loaded.
std::vector<TovikValue> chatStatusValues(const ChatPanelModel* chat) {
  const std::optional<std::string> phase = chat ? chat->phase() : std::nullopt;
  return {
      TovikValue(phase.value_or("")),
      TovikValue(phase.has_value()),
      TovikValue(agents::modelStatusName(chat ? chat->modelStatus() : agents::AgentModelStatus::notLoaded)),
      TovikValue(static_cast<std::int64_t>(chat ? chat->pendingPermissionCount() : 0)),
      limitsRecord(chat),
      permissionRecord()};
}

quillon::ViewRef ChatStatusDataBuilder::build(const render::TovikParamsPtr& params,
                                              const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<ChatStatusDataView>(readChatOutputs(*params, elementName(), kOutputs),
                                               render::TovikLifecycleSlots::fromChildren(children),
                                               params->getWidgetKey());
}

const render::TovikParamTable* ChatStatusDataBuilder::paramTable() const {
  static const render::TovikParamTable table = chatOutputTable(
      "Publishes the chat's phase, model status and context usage into document variables.", kOutputs);
  return &table;
}

}  // namespace tovik::editor
