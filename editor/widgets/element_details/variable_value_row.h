#pragma once

#include <memory>
#include <string>

#include "base/json/json_fwd.h"
#include "editor/core/preview/guest_variable_row.h"
#include "editor/core/preview/preview_node_records.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class GuestInspectorBus;

// A variable's value as its field shows it: "null" for none, a text as it stands, anything else
// as JSON.
[[nodiscard]] std::string formatVariableValue(const base::Json& value);

// One variable of the running app: its name and a value field. The field commits its text on
// Enter and whenever it loses the focus; a new value from the app replaces the text only while
// the field does not have the focus, so typing is never overwritten.
class VariableValueRow : public quillon::StatefulView {
 public:
  // Keyed by the variable's id, so an edited row keeps its field while the variable stays listed.
  VariableValueRow(InspectorVarRow row, GuestInspectorBus& bus);

  InspectorVarRow row;
  GuestInspectorBus* bus;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "VariableValueRow"; }
};

}  // namespace tovik::editor
