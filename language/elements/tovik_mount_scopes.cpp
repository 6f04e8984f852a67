/*
 * Finds which ancestor holds a name, by a plain climb over the parent links or by one that stops
 * at answers stored on elements between their open and close calls.
 */
#include "language/elements/tovik_mount_scopes.h"

#include <vector>

#include "language/elements/tovik_element.h"

namespace tovik::language {

bool tovikHoldsVariable(const TovikElement& element, const std::string& name) {
  return element.params.contains(name) && element.preparingKey() != name;
}

TovikLookupReach tovikWalkUp(const TovikElement& start, const std::string& name) {
  const TovikElement* element = &start;
  while (true) {
    if (tovikHoldsVariable(*element, name)) return {element, nullptr};
    if (!element->parent) return {nullptr, element};
    element = element->parent;
  }
}

void TovikMountScopes::open(const TovikElement& element) { open_.try_emplace(&element); }

void TovikMountScopes::close(const TovikElement& element) { open_.erase(&element); }

TovikLookupReach TovikMountScopes::reach(const TovikElement& start, const std::string& name) {
  // Open elements passed without a stored answer; the result goes to each of them below, a miss
  // included. With C under B under A, all open, and the name held by A, a lookup from C stores A
  // on all three, so a later one from B ends at its first step.
  std::vector<Found*> passed;
  TovikLookupReach reach;
  const TovikElement* element = &start;
  while (true) {
    const auto open = open_.find(element);
    if (open != open_.end()) {
      if (const auto known = open->second.find(name); known != open->second.end()) {
        reach = known->second;
        break;
      }
      passed.push_back(&open->second);
    }
    if (tovikHoldsVariable(*element, name)) {
      reach = {element, nullptr};
      break;
    }
    if (!element->parent) {
      reach = {nullptr, element};
      break;
    }
    element = element->parent;
  }
  for (Found* found : passed) found->emplace(name, reach);
  return reach;
}

}  // namespace tovik::language
