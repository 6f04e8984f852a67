/*
 * Wraps a child view in an RForm, handing it what the attributes supply: the subscriptions, the
 * scope key and the widget key.
 */
#include "render/builders/widgets/forms/tovik_form_builder.h"

#include "render/builders/widgets/forms/r_form.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

quillon::ViewRef TovikFormBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // The child arrives already built, so this step neither inspects nor rebuilds it.
  return quillon::makeView<RForm>(child, params->getSubscriptions(), params->scopeKey(), params->getWidgetKey());
}

// The static table is made on the first call and lives on, so callers may keep the pointer but
// must not delete it.
const TovikParamTable* TovikFormBuilder::paramTable() const {
  static const TovikParamTable table{
      "Groups text form fields: validates, saves and clears them by the action texts \"form:submit\", "
      "\"form:save:<field>:<value>\" and \"form:clear:<field>\"; every attribute holding a variable is a form "
      "variable that the field of that name saves into.",
      {
          {"key", std::nullopt, "String?", std::nullopt, {}, {}, {},
           "The view's key: \"#name\" for a global key, else a value key."},
      },
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::render
