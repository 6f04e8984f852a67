#pragma once

#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

// A square of 4-pixel white and light grey cells behind a colour, so that transparency shows;
// the child is drawn over it and the corners are rounded by 2.
class TovikCheckerboard : public quillon::StatelessView {
 public:
  TovikCheckerboard(double side, quillon::ViewRef child = nullptr, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), side(side), child(std::move(child)) {}
  double side;
  quillon::ViewRef child;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor_ui
