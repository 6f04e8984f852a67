#include "web/compile/passes/resolve_and_settle.h"

#include <algorithm>
#include <utility>

#include "web/compile/condition_settling.h"
#include "web/reactive/origin_model.h"

namespace tovik::web::passes {

namespace {

void forgetDropped(WebCompileState& state, const SettledConditions& settled) {
  const auto& dropped = settled.dropped;
  auto& lists = state.clientRecords.clientLists;
  lists.erase(std::remove_if(lists.begin(), lists.end(),
                             [&](const ClientList& list) { return dropped.contains(list.container); }),
              lists.end());
  std::erase_if(state.containerNodes, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(state.sizeClassNodes, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(state.clientListNodes, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(state.addressedNodes, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(state.switchers, [&](const SwitcherRecord& record) { return dropped.contains(record.node); });
  // Boxes the runtime measures or watches are gone with their branch; their records would dangle.
  auto gone = [&](const auto& record) { return dropped.contains(record.node); };
  auto& records = state.clientRecords;
  std::erase_if(records.sizeClients, gone);
  std::erase_if(records.elementScrolls, gone);
  std::erase_if(records.pointerClients, gone);
  std::erase_if(records.hoveredClients, gone);
  std::erase_if(records.inViewClients, gone);
  std::erase_if(state.animatedSizes, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(state.containerWidthVars, [&](const auto& entry) { return dropped.contains(entry.first); });
}

}  // namespace

void resolveAndSettle(WebCompileState& state, WebNode& pageRoot, SymbolicItemCompiler compileItem) {
  BuildTimeResolvers resolvers(*state.origins, state.clientRecords, state.switchers, state.clientValueExprs,
                               std::move(compileItem));
  resolvers.run();
  // Row templates compiled by the resolvers are trees of their own too.
  state.absorbInstantiatedTrees();

  SettledConditions settled = ConditionSettling::settle(pageRoot, *state.origins);
  // Settling removed nodes and emptied list containers, so what was memoised about them no longer holds.
  state.visibleCache.clear();
  if (settled.dropped.empty()) return;
  forgetDropped(state, settled);
}

}  // namespace tovik::web::passes
