/*
 * Walks the page tree for forms whose subtree holds a submitting click handler, gathers the field
 * names below them into a set, then looks up each name among the page variables. The set drops
 * repeated names before any variable is compared.
 */
#include "web/client/form_submit_targets.h"

#include <set>
#include <string>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

namespace form_submit_targets {

bool submitsForm(const WebNode& node) {
  if (const std::string* handler = node.attributes.find("onclick")) {
    // The search includes the single quotes, so a longer word such as `'form:submitted'` does not
    // match.
    if (handler->find("'form:submit'") != std::string::npos) return true;
  }
  for (const auto& child : node.children) {
    if (submitsForm(*child)) return true;
  }
  return false;
}

void fieldNames(const WebNode& node, std::set<std::string>& names) {
  if (node.tag == "input" || node.tag == "select" || node.tag == "textarea") {
    if (const std::string* name = node.attributes.find("name")) names.insert(*name);
  }
  for (const auto& child : node.children) fieldNames(*child, names);
}

void submittedNames(const WebNode& node, std::set<std::string>& names) {
  if (node.tag == "form") {
    if (submitsForm(node)) fieldNames(node, names);
    // The walk stops at the outermost form, whose subtree `submitsForm` and `fieldNames` cover by
    // themselves.
    return;
  }
  for (const auto& child : node.children) submittedNames(*child, names);
}

}  // namespace form_submit_targets

VariableSet formSubmitTargets(const WebNode& root, const OriginModel& origins) {
  std::set<std::string> names;
  form_submit_targets::submittedNames(root, names);
  VariableSet out;
  if (names.empty()) return out;
  for (const std::string& name : names) {
    VariablePtr only;
    int count = 0;
    for (const auto& variable : origins.pageVariables().items()) {
      const std::string* own = origins.nameOf(*variable);
      if (own && *own == name) {
        only = variable;
        ++count;
      }
    }
    // Two variables both named `email` give a count of 2 and neither is added, since the name
    // alone cannot tell them apart.
    if (count == 1) out.add(only);
  }
  return out;
}

}  // namespace tovik::web
