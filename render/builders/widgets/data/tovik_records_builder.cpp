#include "render/builders/widgets/data/tovik_records_builder.h"

#include "render/builders/widgets/data/tovik_records_widget.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

quillon::ViewRef TovikRecordsBuilder::build(const TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  std::optional<std::string> collection = params->get<std::optional<std::string>>("collection");
  if (!collection) collection = params->get<std::optional<std::string>>("name");
  TovikLifecycleSlots slots = TovikLifecycleSlots::fromChildren(children);
  std::shared_ptr<TovikRecordsController> controller = TovikRegister::recordsControllerFor(params->scopeKey());
  if (!controller) controller = controller_;
  if (!collection || collection->empty() || !controller) return buildLifecycleSlot(slots, TovikAsyncState::ready);
  TovikRecordsOutputs outputs{(*params)["data"], (*params)["count"], (*params)["loaded"], (*params)["error"]};
  return std::make_shared<TovikRecordsWidget>(*collection, std::move(controller),
                                              params->get<bool>("includeDeleted", false), std::move(outputs),
                                              std::move(slots), params->getWidgetKey());
}

const TovikParamTable* TovikRecordsBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes one record collection into document variables and shows the loading, error or ready child.",
      {
          tovikParamSpec("collection", "String?", std::nullopt, "The collection's name."),
          tovikParamSpec("name", "String?", std::nullopt, "The collection's name when `collection` is absent."),
          tovikParamSpec("includeDeleted", "bool", "false", "Publish soft-deleted records too."),
          tovikParamSpec("data", "dynamic", std::nullopt, "Variable that receives the list of records."),
          tovikParamSpec("count", "dynamic", std::nullopt, "Variable that receives the number of records."),
          tovikParamSpec("loaded", "dynamic", std::nullopt, "Variable that receives false while loading, then true."),
          tovikParamSpec("error", "dynamic", std::nullopt, "Variable that receives the error text, or null."),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"loading", false}, {"error", false}, {"ready", false}},
      false};
  return &table;
}

}  // namespace tovik::render
