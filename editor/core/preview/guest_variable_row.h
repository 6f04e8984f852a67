#pragma once

#include <optional>
#include <string>

#include "base/json/json_box.h"

namespace tovik::editor {

// One reactive variable of the running application.
struct InspectorVarRow {
  std::string id;
  std::string name;
  // The value's run-time type name.
  std::optional<std::string> type;
  base::JsonBox value;

  bool operator==(const InspectorVarRow&) const = default;
};

}  // namespace tovik::editor
