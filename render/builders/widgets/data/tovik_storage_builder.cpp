#include "render/builders/widgets/data/tovik_storage_builder.h"

#include "render/builders/widgets/data/tovik_storage_widget.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

quillon::ViewRef TovikStorageBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const bool session = params->get<std::optional<std::string>>("scope") == std::optional<std::string>("session");
  std::shared_ptr<TovikStorageInterface> storage =
      session ? std::static_pointer_cast<TovikStorageInterface>(TovikSessionStorage::instance()) : storage_;
  TovikStorageBound bound;
  for (auto& [name, variable] : params->getSubscriptions()) {
    if (name == "scope" || name == "key") continue;
    bound.emplace_back(name, variable);
  }
  return std::make_shared<TovikStorageWidget>(child, std::move(storage), controller_, params->scopeKey(),
                                              std::move(bound), params->getWidgetKey());
}

const TovikParamTable* TovikStorageBuilder::paramTable() const {
  static const TovikParamTable table{
      "Keeps the variables of its attributes in storage under the attribute names, across runs (or, with scope "
      "\"session\", while the process lives).",
      {
          tovikParamSpec("scope", "String?", "device", "Where values are kept.", {"device", "session"}),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::render
