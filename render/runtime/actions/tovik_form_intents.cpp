/*
 * Wraps the form events in intents and sends them through `tovikInvokeIntent`, starting above
 * `context`. The result is dropped, so a caller cannot tell whether a receiver was found.
 */
#include "render/runtime/actions/tovik_form_intents.h"

#include "render/runtime/actions/tovik_actions.h"

namespace tovik::render {

void TovikFormSaveActionIntent::invoke(quillon::BuildContext& context, const std::string& field,
                                       const std::string& value) {
  tovikInvokeIntent(context, quillon::Intent(TovikFormSaveActionIntent{field, value}));
}

void TovikFormClearActionIntent::invoke(quillon::BuildContext& context, const std::string& field) {
  tovikInvokeIntent(context, quillon::Intent(TovikFormClearActionIntent{field}));
}

void TovikFormSubmitActionIntent::invoke(quillon::BuildContext& context) {
  tovikInvokeIntent(context, quillon::Intent(TovikFormSubmitActionIntent{}));
}

}  // namespace tovik::render
