#pragma once

#include <functional>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The "Cancel" and "OK" buttons at the end of a value popup; the texts follow the editor texts
// in force.
class AffordanceActions : public quillon::StatelessView {
 public:
  AffordanceActions(std::function<void()> onOk, std::function<void()> onCancel, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), onOk(std::move(onOk)), onCancel(std::move(onCancel)) {}
  std::function<void()> onOk;
  std::function<void()> onCancel;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "AffordanceActions"; }
};

}  // namespace tovik::editor
