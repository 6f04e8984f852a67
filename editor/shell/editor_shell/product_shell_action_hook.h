#pragma once

#include <functional>
#include <string>

#include "quillon/views/element.h"

namespace tovik::editor {

// Where the product window's dispatcher offers itself to the studio's top bar, which sends it
// the actions that its own dispatchers left; empty until the product interface is registered.
struct ProductShellActionHook {
  static inline std::function<bool(quillon::BuildContext& context, const std::string& action)> handle;
};

}  // namespace tovik::editor
