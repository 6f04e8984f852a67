/*
 * Turns one action string into at most one call on the targets; a known prefix counts as handled
 * even when its target is empty.
 */
#include "product_ui/screens/brand_kits_actions.h"

#include "base/text/whitespace.h"

namespace tovik::product_ui {
namespace {

// Writes `rest` only on a match, so the caller can reuse one string: "open-kit:7" leaves "7"
// there.
bool kitsCut(const std::string& action, const char* prefix, std::string& rest) {
  const std::string text(prefix);
  if (action.rfind(text, 0) != 0) return false;
  rest = action.substr(text.size());
  return true;
}

}  // namespace

bool handleBrandKitsAction(const std::string& action, const BrandKitsActionTargets& targets) {
  std::string rest;
  if (kitsCut(action, "open-kit:", rest)) {
    if (targets.navigate) targets.navigate("/brand-kit/" + rest);
    return true;
  }
  if (kitsCut(action, "create-kit:", rest)) {
    const std::string name(base::trim(rest));
    if (!name.empty() && targets.create) targets.create(name);
    return true;
  }
  if (kitsCut(action, "delete-kit:", rest)) {
    if (targets.remove) targets.remove(rest);
    return true;
  }
  return false;
}

}  // namespace tovik::product_ui
