/*
 * Declares a stateless chip that holds its label, selected flag and tap callback as they were
 * given. Which chip is selected is the owner's decision, passed in through the constructor.
 */
#pragma once

#include <functional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// One unit choice ("ms" or "s") of the duration popup.
class UnitChip : public quillon::StatelessView {
 public:
  UnitChip(std::string label, bool selected, std::function<void()> onTap, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), label(std::move(label)), selected(selected), onTap(std::move(onTap)) {}
  std::string label;
  bool selected;
  std::function<void()> onTap;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "UnitChip"; }
};

}  // namespace tovik::editor
