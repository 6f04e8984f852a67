#include "web/compile/passes/hoist_styles.h"

#include "web/reactive/origin_model.h"
#include "web/reactive/style_hoister.h"

namespace tovik::web::passes {

void hoistStylesToVariables(WebCompileState& state, WebNode& root) {
  StyleHoister hoister(*state.origins, state.containerWidthVars);
  hoister.hoistPage(root);
  // A list the browser renders builds its rows from the template, so the template's styles
  // follow the same variables as the page's.
  for (ClientList& list : state.clientRecords.clientLists) {
    if (list.rowTemplate) hoister.hoistTemplate(*list.rowTemplate);
  }
  for (const auto& variable : hoister.numberStyleVars().items()) state.numberStyleVars.add(variable);
  for (const auto& variable : hoister.boolStyleVars().items()) state.boolStyleVars.add(variable);
  for (WebNode* node : hoister.containerNodes()) registerNode(state.containerNodes, node);
}

}  // namespace tovik::web::passes
