#include "render/builders/widgets/dialogs/tovik_cupertino_dialog_builders.h"

#include "language/variables/tovik_callback_variable.h"
#include "quillon/cupertino/cupertino_action_sheet.h"
#include "quillon/cupertino/cupertino_alert_dialog.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

std::vector<TovikParamSpec> actionRows(const std::string& absentPress) {
  return {tovikParamSpec("onPressed", "Function?", std::nullopt,
                         "A callback called when pressed; " + absentPress),
          tovikParamSpec("isDefaultAction", "bool", "false", "Drawn bold, as the expected choice."),
          tovikParamSpec("isDestructiveAction", "bool", "false",
                         "Drawn red, as a choice that destroys something.")};
}

// Only a callback variable counts; it is called with an empty argument map.
std::function<void()> pressOf(const TovikParams& params) {
  return params.getCallback<std::function<void()>>(
      "onPressed", [](const language::TovikCallbackVariablePtr& callback) -> std::function<void()> {
        return [callback] { callback->call(std::make_shared<language::TovikMap>()); };
      });
}

}  // namespace

const TovikParamTable* TovikCupertinoAlertDialogBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style alert drawn in place: title, content and actions.",
      {},
      {{std::string("title"), false}, {std::string("content"), false}, {std::string("action"), false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoAlertDialogBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  auto dialog = std::make_shared<quillon::CupertinoAlertDialog>(params->getWidgetKey());
  dialog->title = tovikBuildSlot(children, "title");
  dialog->content = tovikBuildSlot(children, "content");
  dialog->actions = tovikBuildSlotChildren(children, "action");
  return dialog;
}

const TovikParamTable* TovikCupertinoActionSheetBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style action sheet drawn in place: title, message, actions and a cancel button.",
      {},
      {{std::string("title"), false},
       {std::string("message"), false},
       {std::string("cancel"), false},
       {std::string("action"), false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoActionSheetBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  auto sheet = std::make_shared<quillon::CupertinoActionSheet>(params->getWidgetKey());
  sheet->title = tovikBuildSlot(children, "title");
  sheet->message = tovikBuildSlot(children, "message");
  sheet->cancelButton = tovikBuildSlot(children, "cancel");
  sheet->actions = tovikBuildSlotChildren(children, "action");
  return sheet;
}

const TovikParamTable* TovikCupertinoDialogActionBuilder::paramTable() const {
  static const TovikParamTable table{"One iOS-style alert button; its child is the label.",
                                     actionRows("absent: the button is disabled."),
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoDialogActionBuilder::build(const TovikParamsPtr& params,
                                                          const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto action = std::make_shared<quillon::CupertinoDialogAction>(tovikChildOrEmpty(child), p.getWidgetKey());
  action->onPressed = pressOf(p);
  action->isDefaultAction = tovikTableGet<bool>(p, *paramTable(), "isDefaultAction");
  action->isDestructiveAction = tovikTableGet<bool>(p, *paramTable(), "isDestructiveAction");
  return action;
}

const TovikParamTable* TovikCupertinoActionSheetActionBuilder::paramTable() const {
  static const TovikParamTable table{"One iOS-style action sheet button; its child is the label.",
                                     actionRows("absent: pressing it does nothing."),
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoActionSheetActionBuilder::build(const TovikParamsPtr& params,
                                                               const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto action =
      std::make_shared<quillon::CupertinoActionSheetAction>(tovikChildOrEmpty(child), p.getWidgetKey());
  action->onPressed = pressOf(p);
  if (!action->onPressed) action->onPressed = [] {};
  action->isDefaultAction = tovikTableGet<bool>(p, *paramTable(), "isDefaultAction");
  action->isDestructiveAction = tovikTableGet<bool>(p, *paramTable(), "isDestructiveAction");
  return action;
}

}  // namespace tovik::render
