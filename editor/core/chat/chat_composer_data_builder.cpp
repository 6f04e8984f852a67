/*
 * Turns a chat panel's composer state into a fixed list of values that are written into document
 * variables. Values flow out from the panel through chatComposerValues, whose order has to match
 * kOutputs because the shared base state pairs the two lists by index. Text flows back through a
 * listener on the first output, which hands what was typed to the panel's draft. Both directions
 * meet in that one variable, so the listener compares before it writes. Without a panel, the same
 * record shapes are built with empty or false members.
 */
#include "editor/core/chat/chat_composer_data_builder.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "editor/core/chat/chat_data_element.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

// An id other than the two known ones gives an empty text, so a model the localizations do not
// describe still gets its row in the picker.
std::string modelSublabel(const std::string& id, bool russian) {
  const auto texts = editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en");
  if (id == "deepseek-v4-flash") return texts->chatModelFlashSublabel();
  if (id == "deepseek-v4-pro") return texts->chatModelProSublabel();
  return "";
}

// Rows of texts as a list of maps, their keys in the given order; none gives an empty list.
template <typename Row>
TovikValue textRowList(const std::vector<Row>* rows,
                       std::initializer_list<std::pair<const char*, std::string Row::*>> fields) {
  // The list is made before the null test, so absent rows and an empty vector look the same to the
  // document. Each entry of `fields` pairs a map key with a member pointer, which lets one
  // template serve both chip types.
  auto list = std::make_shared<TovikList>();
  if (rows)
    for (const Row& row : *rows) {
      auto map = std::make_shared<TovikMap>();
      for (const auto& [key, member] : fields) map->set(key, row.*member);
      list->items.emplace_back(map);
    }
  return TovikValue(list);
}

// The option whose id equals the selected model is marked current; when the selected id is not
// among the models, no option is marked, yet `active` and `activeLabel` still name it.
TovikValue modelPicker(const ChatPanelModel* chat, bool russian) {
  const std::vector<std::string> models = chat ? chat->models() : std::vector<std::string>{};
  const std::string active = chat ? chat->selectedModel() : "";
  auto options = std::make_shared<TovikList>();
  for (const std::string& id : models) {
    auto option = std::make_shared<TovikMap>();
    option->set("id", id);
    option->set("label", agentModelLabel(id));
    option->set("sublabel", modelSublabel(id, russian));
    option->set("action", "chat:model:" + id);
    option->set("current", id == active);
    options->items.emplace_back(option);
  }
  auto picker = std::make_shared<TovikMap>();
  // One model leaves nothing to choose, so the picker shows from two upwards; no panel gives zero
  // models and hides it too.
  picker->set("visible", models.size() > 1);
  picker->set("active", active);
  picker->set("activeLabel", agentModelLabel(active));
  picker->set("responding", chat ? chat->respondingModel() : "");
  picker->set("options", TovikValue(options));
  return TovikValue(picker);
}

// Built like modelPicker, but without labels: a mode is published by its bare id, and choosing it
// sends that id back in the action, as in "chat:permission:" followed by the mode.
TovikValue permissionPicker(const ChatPanelModel* chat) {
  const std::vector<std::string> modes = chat ? chat->permissionModes() : std::vector<std::string>{};
  const std::string active = chat ? chat->permissionMode() : "";
  auto options = std::make_shared<TovikList>();
  for (const std::string& mode : modes) {
    auto option = std::make_shared<TovikMap>();
    option->set("id", mode);
    option->set("action", "chat:permission:" + mode);
    option->set("current", mode == active);
    options->items.emplace_back(option);
  }
  auto picker = std::make_shared<TovikMap>();
  picker->set("visible", modes.size() > 1);
  picker->set("active", active);
  picker->set("options", TovikValue(options));
  return TovikValue(picker);
}

// The prefix becomes part of the published text: "src/a.cpp" with "@" gives "@src/a.cpp". Order
// and duplicates are kept.
TovikValue prefixed(const std::vector<std::string>& names, const std::string& prefix) {
  auto list = std::make_shared<TovikList>();
  for (const std::string& name : names) list->items.emplace_back(prefix + name);
  return TovikValue(list);
}

TovikValue queuedRows(const std::vector<std::string>& queued) {
  auto rows = std::make_shared<TovikList>();
  for (std::size_t i = 0; i < queued.size(); ++i) {
    auto row = std::make_shared<TovikMap>();
    row->set("text", queued[i]);
    // The action names the message by its position, not its text, so two equal messages stay
    // distinct. For a queue of "a" and "b" the actions end in 0 and 1; once "a" is removed, "b"
    // needs a newly published row ending in 0.
    row->set("removeAction", "chat:queued:remove:" + std::to_string(i));
    rows->items.emplace_back(row);
  }
  return TovikValue(rows);
}

// Both flags are false without a panel, while the action text is the same in every state because
// it toggles.
TovikValue terminalRecord(const ChatPanelModel* chat) {
  auto terminal = std::make_shared<TovikMap>();
  terminal->set("available", chat && chat->hasTerminal());
  terminal->set("showing", chat && chat->terminalOpen());
  terminal->set("action", "chat:terminal:toggle");
  return TovikValue(terminal);
}

class ChatComposerDataView : public ChatDataElementView {
 public:
  using ChatDataElementView::ChatDataElementView;
  std::unique_ptr<quillon::State> createState() const override;
};

// Besides publishing, it listens to its `draft` variable: typing there sets the panel's draft.
class ChatComposerDataState : public ChatDataElementState {
 public:
  void initState() override {
    // Index 0 is `draft`, the first name in kOutputs; moving it there would attach the listener to
    // another variable. With no variable bound, the element only publishes.
    draftVariable_ =
        view().outputs.empty() ? nullptr : view().outputs[0].objectAs<language::TovikSubscribeVariable>();
    if (!draftVariable_) return;
    draftListener_ = language::makeTovikListener([this] { onDraftTyped_(); });
    draftVariable_->addListener(draftListener_);
  }
  void dispose() override {
    // The listener captures this state, so it has to leave the variable before the state goes
    // away. The base dispose then drops the panel's listener.
    if (draftVariable_ && draftListener_) draftVariable_->removeListener(draftListener_);
    draftListener_.reset();
    ChatDataElementState::dispose();
  }

 protected:
  std::vector<language::TovikValue> values() override { return chatComposerValues(model(), isRussian()); }

 private:
  // The panel is looked up at each change rather than captured, since the scope may hand over
  // another panel after the listener was attached.
  void onDraftTyped_() {
    ChatPanelModel* chat = model();
    if (!chat) return;
    const TovikValue typed = draftVariable_->value();
    // The comparison ends the round trip: setDraft notifies, the panel's new draft is published
    // into this variable, and the listener then finds both texts equal. Values that are not text
    // are ignored.
    if (typed.isText() && typed.asText() != chat->draft()) chat->setDraft(typed.asText());
  }

  // The variable the listener went on at the start, where it is taken off again.
  language::TovikSubscribeVariablePtr draftVariable_;
  language::TovikListener draftListener_;
};

std::unique_ptr<quillon::State> ChatComposerDataView::createState() const {
  return std::make_unique<ChatComposerDataState>();
}

}  // namespace

// Adding, removing or moving a value here needs the same change in kOutputs, or later values land
// in the wrong variables.
std::vector<TovikValue> chatComposerValues(const ChatPanelModel* chat, bool russian) {
  const std::vector<std::string> queued = chat ? chat->queued() : std::vector<std::string>{};
  const std::optional<agents::AgentBillingIssue> issue = chat ? chat->billingIssue() : std::nullopt;
  // A named empty vector lets the conditionals below yield a reference; a temporary in its place
  // would copy the panel's whole command or file list on each publish.
  static const std::vector<std::string> kNone;
  return {TovikValue(chat ? chat->draft() : ""),
          TovikValue(static_cast<std::int64_t>(queued.size())),
          queuedRows(queued),
          TovikValue(chat ? chat->sendState() : "send"),
          TovikValue(issue ? billingIssueName(*issue) : ""),
          modelPicker(chat, russian),
          permissionPicker(chat),
          prefixed(chat ? chat->slashCommands() : kNone, "/"),
          prefixed(chat ? chat->projectFiles() : kNone, "@"),
          textRowList(chat ? &chat->contextChips() : nullptr, {{"kind", &ChatContextChip::kind},
                                                               {"label", &ChatContextChip::label},
                                                               {"dismissAction", &ChatContextChip::dismissAction}}),
          textRowList(chat ? &chat->attachments() : nullptr,
                      {{"name", &ChatAttachmentChip::name}, {"removeAction", &ChatAttachmentChip::removeAction}}),
          TovikValue(chat && chat->canAttach()),
          terminalRecord(chat),
          TovikValue(chat && chat->spendsCredits())};
}

quillon::ViewRef ChatComposerDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<ChatComposerDataView>(readChatOutputs(*params, elementName(), kOutputs),
                                                 render::TovikLifecycleSlots::fromChildren(children),
                                                 params->getWidgetKey());
}

const render::TovikParamTable* ChatComposerDataBuilder::paramTable() const {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid.
  static const render::TovikParamTable table = chatOutputTable(
      "Publishes the chat composer's state into document variables; typing into `draft` "
      "sets the chat's draft.",
      kOutputs);
  return &table;
}

}  // namespace tovik::editor
