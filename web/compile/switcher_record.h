#pragma once

// What the compile of a Switcher or an IndexedStack leaves for the later passes.

#include <optional>
#include <string>
#include <vector>

#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::web {

// A Switcher shows one case; an IndexedStack keeps every child and only fades the inactive ones.
enum class SwitcherCases { selectOne, keepAll };

struct SwitcherRecord {
  // The active case value; none when the driving value is null.
  std::optional<std::string> active;
  // The number that "data-tovik-switch" carries on the wrapper and on every case.
  int group = 0;
  SwitcherCases cases = SwitcherCases::selectOne;
  // The wrapper; its children are the cases, each with "data-tovik-case".
  WebNode* node = nullptr;
  VariablePtr variable;
  bool operator==(const SwitcherRecord&) const = default;
};

// A Switcher on the size class: the style sheet switches it, not the script.
struct MediaSwitcher {
  std::vector<std::string> caseDisplays;
  std::vector<std::string> caseValues;
  int group = 0;
  bool operator==(const MediaSwitcher&) const = default;
};

}  // namespace tovik::web
