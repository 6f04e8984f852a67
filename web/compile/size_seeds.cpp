/*
 * Keeps the value a variable had when it was first recorded and writes it back on restore.
 */
#include "web/compile/size_seeds.h"

#include <algorithm>

#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::web {

void SizeSeeds::record(const VariablePtr& variable) {
  if (!variable) return;
  auto seen = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& entry) { return entry.first == variable; });
  if (seen != entries_.end()) return;
  entries_.emplace_back(variable, variable->value());
}

void SizeSeeds::restore() {
  // The list is moved out and emptied before the setters run, so a listener that records a
  // variable adds to a fresh list and not to the one being walked.
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& [variable, value] : entries) variable->setValue(std::move(value));
}

}  // namespace tovik::web
