#include "render/builders/widgets/data/tovik_app_update_builder.h"

#include "render/builders/widgets/data/tovik_app_update_widget.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_app_update_interface.h"

namespace tovik::render {
namespace {

// An attribute that is no variable cannot receive its value: the element fails as a whole, as
// one the pipeline could not build does, and the rest of the document still renders.
quillon::ViewRef failedAppUpdateView(const TovikParams& p, const std::string& name) {
  TovikErrorInfo info;
  info.elementName = "AppUpdate";
  info.message = "AppUpdate: " + name + " must be a variable";
  info.sourceFile = p.sourceFile();
  info.sourceOffset = p.sourceOffset();
  if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(info);
  quillon::ViewRef view =
      tovikRenderHost().build.errorViewBuilder ? tovikRenderHost().build.errorViewBuilder(info) : nullptr;
  return view ? view : tovikEmptyBox();
}

}  // namespace

quillon::ViewRef TovikAppUpdateBuilder::build(const TovikParamsPtr& params,
                                              const std::vector<language::TovikElementPtr>& children) const {
  TovikAppUpdateWidget::Variables variables;
  for (const std::string& name : tovikAppUpdateNames()) {
    const language::TovikValue raw = (*params)[name];
    if (!tovikIsVariableOrNone(raw)) return failedAppUpdateView(*params, name);
    variables.emplace_back(name, raw.objectAs<language::TovikSubscribeVariable>());
  }
  return std::make_shared<TovikAppUpdateWidget>(source_ ? source_() : nullptr, TovikLifecycleSlots::fromChildren(children),
                                                std::move(variables), params->getWidgetKey());
}

const TovikParamTable* TovikAppUpdateBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes the state of the running application's content updates and actions to check for and apply them.",
      {
          tovikParamSpec("revision", "dynamic", std::nullopt, "Variable that receives the current revision's number."),
          tovikParamSpec("revisionId", "dynamic", std::nullopt, "Variable that receives the current revision's id."),
          tovikParamSpec("installedAt", "dynamic", std::nullopt, "Variable that receives when it was stored (ISO-8601)."),
          tovikParamSpec("pending", "dynamic", std::nullopt, "Variable that receives whether a revision waits to be applied."),
          tovikParamSpec("pendingRevision", "dynamic", std::nullopt, "Variable that receives the waiting revision's number."),
          tovikParamSpec("pendingRevisionId", "dynamic", std::nullopt, "Variable that receives the waiting revision's id."),
          tovikParamSpec("state", "dynamic", std::nullopt, "Variable that receives what the last check gave."),
          tovikParamSpec("checkedAt", "dynamic", std::nullopt, "Variable that receives when updates were last looked for."),
          tovikParamSpec("apply", "dynamic", std::nullopt, "Variable that receives the apply action while one can run."),
          tovikParamSpec("check", "dynamic", std::nullopt, "Variable that receives the check action."),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"loading", false}, {"error", false}, {"ready", false}},
      false};
  return &table;
}

}  // namespace tovik::render
