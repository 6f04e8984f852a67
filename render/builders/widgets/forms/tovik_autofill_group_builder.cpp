/*
 * Wraps the child in the toolkit's autofill group and chooses what happens to the autofill context
 * when the group is disposed. The attribute is read through the builder's own parameter table, and
 * only one word changes the outcome.
 */
#include "render/builders/widgets/forms/tovik_autofill_group_builder.h"

#include "quillon/widgets/autofill_group.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikAutofillGroupBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // With no child there are no fields to group, so the method returns before it reads any
  // attribute.
  if (!child) return nullptr;
  const auto onDisposeAction = tovikTableGet<std::optional<std::string>>(*params, *paramTable(), "onDisposeAction");
  // Comparing optionals lets an absent attribute take the same path as any other word: only
  // exactly "cancel" drops the context, and both nullopt and "commit" lead to commit.
  const quillon::AutofillContextAction action = onDisposeAction == std::optional<std::string>("cancel")
                                                    ? quillon::AutofillContextAction::cancel
                                                    : quillon::AutofillContextAction::commit;
  return quillon::makeView<quillon::AutofillGroup>(child, action, params->getWidgetKey());
}

const TovikParamTable* TovikAutofillGroupBuilder::paramTable() const {
  static const TovikParamTable table{
      "Groups the text fields below it for the platform's autofill; without a child it shows nothing.",
      {
          {"onDisposeAction", std::nullopt, "String?", std::nullopt, {"commit", "cancel"}, {}, {},
           "What happens to the autofill context when the group goes away: \"cancel\" drops it, anything else "
           "commits it."},
          {"key", std::nullopt, "String?", std::nullopt, {}, {}, {},
           "The view's key: \"#name\" for a global key, else a value key."},
      },
      {{std::nullopt, true}}};
  return &table;
}

}  // namespace tovik::render
