/*
 * Settles what can be known while the page is built and leaves the rest to the browser. run() goes
 * through the page's records, and add() enters their variables into the origin model together with
 * the value each one starts with. A select-one switcher on a constant is cut down to its active
 * case, while a list that reads client variables gets a row template in place of its built rows.
 * Later steps ask the origin model about variables that earlier ones entered, so the order
 * matters. The results stay in the shared records, switchers and value expressions.
 */
#include "web/compile/build_time_resolvers.h"

#include <algorithm>
#include <set>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/element_read.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/subscript_visitors.h"

namespace tovik::web {

using language::TovikValue;

namespace {

void collectSubtree(const WebNode& node, std::set<const WebNode*>& out) {
  out.insert(&node);
  for (const auto& child : node.children) collectSubtree(*child, out);
}

// Walks the row and its descendants. Reads come from the bindings' variables and expressions,
// writes only from the statements of event callbacks. What a callback merely reads is not added to
// the reads.
void collectUsage(const WebNode& node, VariableSet& reads, VariableSet& writes) {
  for (const Binding& binding : node.bindings) {
    if (binding.variable) reads.add(binding.variable);
    if (binding.expression) {
      VariableSet expressionReads = readsOf(*binding.expression);
      for (const auto& variable : expressionReads.items()) reads.add(variable);
    }
    if (binding.target == BindTarget::event && binding.callback) {
      auto* body = dynamic_cast<language::TovikExpressionContext*>(binding.callback->expression().get());
      if (!body) continue;
      ExprUsage usage;
      for (const language::ExprNode* statement : body->statements()) language::acceptExpression(statement, usage);
      for (const auto& variable : usage.writes.items()) writes.add(variable);
    }
  }
  for (const auto& child : node.children) collectUsage(*child, reads, writes);
}

// The first client variable that a binding, in document order, subscripts by the row index.
VariablePtr subscriptedByIndex(const WebNode& node, const VariablePtr& index,
                               const std::vector<VariablePtr>& candidates) {
  for (const Binding& binding : node.bindings) {
    if (!binding.expression) continue;
    SubscriptByIndex search(index, candidates);
    if (auto found = search.search(*binding.expression)) return found;
  }
  for (const auto& child : node.children) {
    if (auto found = subscriptedByIndex(*child, index, candidates)) return found;
  }
  return nullptr;
}

}  // namespace

BuildTimeResolvers::BuildTimeResolvers(OriginModel& origins, ClientRecords& records,
                                       std::vector<SwitcherRecord>& switchers, ClientValueExprs& clientValueExprs,
                                       SymbolicItemCompiler compileItem)
    : origins_(origins),
      records_(records),
      switchers_(switchers),
      clientValueExprs_(clientValueExprs),
      compileItem_(std::move(compileItem)) {}

// Switchers go first, so lists inside removed cases are gone before any row is compiled for them.
// Client lists come after the steps that enter browser data, because they ask isClient about every
// variable a row reads.
void BuildTimeResolvers::run() {
  resolveSwitchers();
  resolveHttpData();
  resolveRecords();
  resolveSessions();
  resolveMapValues();
  resolveInView();
  resolveHovered();
  resolveScrollData();
  resolveElementScroll();
  resolvePointerData();
  resolveSizeClients();
  resolveClientLists();
  resolveAnimatedNumbers();
}

// A null variable is passed over, so the resolvers can hand in each output of a record without
// checking whether it is connected.
void BuildTimeResolvers::add(const VariablePtr& variable, const TovikValue& initial) {
  if (variable) origins_.addClientData(variable, initial);
}

bool BuildTimeResolvers::isClient(const language::TovikSubscribeVariable& variable) const {
  return origins_.originOf(variable) != VarOrigin::constant;
}

void BuildTimeResolvers::resolveSwitchers() {
  std::vector<SwitcherRecord> kept;
  // Cases left out stay alive until no record or list can point into them.
  std::vector<WebNodePtr> removed;
  for (SwitcherRecord& record : switchers_) {
    // A value the browser keeps (storage) is only known when the page loads, like one the page writes.
    if (record.variable && origins_.originOf(*record.variable) != VarOrigin::constant) {
      kept.push_back(record);
      continue;
    }
    // The variable is constant here, so the choice is final and the record is not kept. A switcher
    // nested in a case removed earlier in this loop can still be handled, since `removed` owns its
    // nodes.
    if (record.cases == SwitcherCases::selectOne && record.node) {
      for (auto& node : takeCase(*record.node, record.active)) removed.push_back(std::move(node));
    }
  }
  switchers_ = std::move(kept);
  if (removed.empty()) return;
  std::set<const WebNode*> gone;
  for (const auto& node : removed) collectSubtree(*node, gone);
  // Records inside the removed cases hold plain pointers to nodes that are destroyed when this
  // method returns, so they have to go before that.
  std::erase_if(switchers_, [&](const SwitcherRecord& record) { return gone.contains(record.node); });
  std::erase_if(records_.clientLists, [&](const ClientList& list) { return gone.contains(list.container); });
}

// The cases left out are destroyed on return, so the caller must hold no pointers into them.
void BuildTimeResolvers::selectCase(WebNode& wrapper, const std::optional<std::string>& active) {
  auto removed = takeCase(wrapper, active);
}

std::vector<WebNodePtr> BuildTimeResolvers::takeCase(WebNode& wrapper, const std::optional<std::string>& active) {
  std::vector<WebNodePtr> kept;
  std::vector<WebNodePtr> removed;
  for (auto& child : wrapper.children) {
    const std::string* value = child->attributes.find("data-tovik-case");
    // Without an active value every child is removed, and so is a child that carries no case
    // attribute. With children "a" and "b" and active "b", "a" is returned to the caller and "b"
    // stays.
    if (!active || !value || *value != *active) {
      removed.push_back(std::move(child));
      continue;
    }
    // The remaining case may still be styled as hidden, so it is made visible and able to take
    // pointer input.
    child->styles.set("opacity", "1");
    child->styles.erase("pointer-events");
    kept.push_back(std::move(child));
  }
  wrapper.children = std::move(kept);
  return removed;
}

void BuildTimeResolvers::resolveHttpData() {
  for (const HttpClient& client : records_.httpClients) {
    add(client.data, nullptr);
    add(client.loaded, false);
    add(client.error, nullptr);
    add(client.errorData, nullptr);
    add(client.status, nullptr);
    // The other starting values are fixed, but whether a request is pending at first depends on
    // the record.
    add(client.pending, client.immediate);
    add(client.refresh, nullptr);
  }
  for (const ClipboardOnPage& clipboard : records_.clipboards) add(clipboard.copy, nullptr);
}

void BuildTimeResolvers::resolveRecords() {
  for (const RecordsClient& client : records_.recordsClients) {
    add(client.data, nullptr);
    add(client.count, 0);
    add(client.loaded, true);
    add(client.error, nullptr);
    std::string read = "_recGet(" + jsLiteral(TovikValue(client.collection)) + ", " +
                       (client.deleted == DeletedRecords::include ? "true" : "false") + ")";
    // add() ignores a null variable, but the map would accept a null key, hence the checks. The
    // count is the length of the same read as the data, so both follow one source.
    if (client.data) clientValueExprs_[client.data.get()] = read;
    if (client.count) clientValueExprs_[client.count.get()] = read + ".length";
  }
}

void BuildTimeResolvers::resolveSessions() {
  for (const SessionOnPage& session : records_.sessions) {
    add(session.user, nullptr);
    add(session.signedIn, false);
    // Until the browser has found out more, the session is neither signed in nor settled: no user,
    // no error, status "checking".
    add(session.status, "checking");
    add(session.error, nullptr);
    add(session.accessToken, nullptr);
    add(session.csrfToken, nullptr);
    add(session.pending, false);
    add(session.signIn, nullptr);
    add(session.signOut, nullptr);
    add(session.refresh, nullptr);
    add(session.acceptPair, nullptr);
  }
  // These start as an empty map rather than null.
  for (const VariablePtr& query : records_.queryVariables) add(query, TovikValue::map());
}

void BuildTimeResolvers::resolveMapValues() {
  for (MapValueClient& client : records_.mapValueClients) {
    VariableSet sources;
    // The variable takes precedence, and the expression is looked at only without one.
    if (client.valueVariable) {
      sources.add(client.valueVariable);
    } else if (client.valueExpression) {
      sources = readsOf(*client.valueExpression);
    }
    bool anyClient = false;
    for (const auto& source : sources.items()) {
      if (!isClient(*source)) continue;
      anyClient = true;
      client.clientSources.add(source);
    }
    // One client source is enough. With one constant and one client source, only the latter is
    // recorded and `to` becomes client data. With constants alone `to` is not entered.
    if (anyClient) add(client.to, client.initial);
  }
}

void BuildTimeResolvers::resolveInView() {
  for (const InViewClient& client : records_.inViewClients) {
    add(client.visible, false);
    add(client.amount, 0);
  }
}

void BuildTimeResolvers::resolveHovered() {
  for (const HoveredClient& client : records_.hoveredClients) add(client.hovered, false);
}

void BuildTimeResolvers::resolveScrollData() {
  for (const ScrollDataClient& client : records_.scrollDataClients) {
    add(client.progress, 0);
    add(client.offset, 0);
  }
}

void BuildTimeResolvers::resolveElementScroll() {
  for (const ElementScroll& scroll : records_.elementScrolls) add(scroll.offset, 0);
}

void BuildTimeResolvers::resolvePointerData() {
  for (const PointerClient& client : records_.pointerClients) {
    add(client.x, 0);
    add(client.y, 0);
  }
}

void BuildTimeResolvers::resolveSizeClients() {
  for (const SizeClient& client : records_.sizeClients) {
    // Each output starts from the same seed width, whatever its name.
    for (const auto& [name, variable] : client.outputs) add(variable, client.seedWidth);
  }
}

void BuildTimeResolvers::resolveClientLists() {
  std::vector<ClientList> kept;
  for (ClientList& list : records_.clientLists) {
    // A list that is turned down leaves the records, while its container keeps the children it
    // has. resolveClientList touches the container only once it is sure to succeed.
    if (resolveClientList(list)) kept.push_back(std::move(list));
  }
  records_.clientLists = std::move(kept);
}

bool BuildTimeResolvers::resolveClientList(ClientList& list) {
  if (!list.itemTemplate || !list.container || !compileItem_) return false;
  // The row is compiled once against this variable in place of a fixed row number, so the one
  // template can serve every index.
  auto index = std::make_shared<language::TovikSubscribeVariable>(TovikValue(0));
  WebNodePtr row = compileItem_(*list.itemTemplate, index);
  if (!row) return false;

  VariableSet reads;
  VariableSet writes;
  collectUsage(*row, reads, writes);
  // The count may depend on a client variable that the row itself never reads, and that alone
  // makes the list a client list.
  if (auto count = list.itemCount.objectAs<language::TovikExpressionContext>()) {
    VariableSet countReads = readsOf(*count);
    for (const auto& variable : countReads.items()) reads.add(variable);
  }
  // Must come before the isClient checks below, so that a variable the row's own callbacks write
  // is marked when they ask. The marks remain even if the list is then turned down.
  origins_.markClientMutated(writes);

  std::vector<VariablePtr> clientVariables;
  for (const auto& variable : reads.items()) {
    // The index is left out, as it belongs to the template and would otherwise be able to pass for
    // page data.
    if (variable != index && isClient(*variable)) clientVariables.push_back(variable);
  }
  if (clientVariables.empty()) return false;

  list.container->children.clear();
  list.container->attributes.set("data-tovik-list", std::to_string(list.number));

  // Has to be searched before `row` is moved into the template below.
  VariablePtr array = subscriptedByIndex(*row, index, clientVariables);
  if (row->tag == "div") {
    row->tag = "li";
    list.rowTemplate = std::move(row);
  } else {
    // A root other than a div keeps its own tag, so `a` becomes an `a` inside an `li`. With
    // `display: contents` that `li` makes no box of its own and does not disturb the layout.
    auto item = makeNode("li");
    item->styles.set("display", "contents");
    item->children.push_back(std::move(row));
    list.rowTemplate = std::move(item);
  }
  list.indexVariable = index;
  // If nothing is subscripted by the index, the first client variable stands in. There is one,
  // since an empty set returned above, but it must be read before the move on the next statement.
  list.arrayVariable = array ? array : clientVariables.front();
  list.clientVariables = std::move(clientVariables);
  return true;
}

void BuildTimeResolvers::resolveAnimatedNumbers() {
  for (const AnimatedNumber& number : records_.animatedNumbers) {
    // The start is not a fixed value here but whatever buildTimeValue gives for the variable
    // itself.
    if (number.value) add(number.value, buildTimeValue(TovikValue(number.value)));
  }
}

}  // namespace tovik::web
