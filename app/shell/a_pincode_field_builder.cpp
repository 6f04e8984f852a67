#include "app/shell/a_pincode_field_builder.h"

#include <algorithm>

#include "app/shell/a_pincode_field.h"
#include "language/elements/tovik_single_child_element.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::app {

quillon::ViewRef APincodeFieldBuilder::build(const render::TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const std::string name = params->get<std::string>("name", std::string("pincode"));
  const int length = std::max(params->get<int>("length", 6), 0);
  const bool enabled = params->get<bool>("enabled", true);
  for (const language::TovikElementPtr& child : children) {
    if (auto cell = std::dynamic_pointer_cast<language::TovikMacrosElement>(child)) {
      return quillon::makeView<APincodeField>(name, length, enabled, std::move(cell), params->getWidgetKey());
    }
  }
  return render::tovikEmptyBox();
}

const render::TovikParamTable* APincodeFieldBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "A numeric code field of a fixed length; its first macro child draws each cell.",
      {
          render::tovikParamSpec("name", "String", "pincode", "The form field's name."),
          render::tovikParamSpec("length", "int", "6", "How many digits the code has."),
          render::tovikParamSpec("enabled", "bool", "true", "Whether it takes input."),
          render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::app
