#pragma once

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The frame every value popup sits in: a dark rounded card with a border and a shadow.
class AffordancePopup : public quillon::StatelessView {
 public:
  AffordancePopup(quillon::ViewRef content, double width, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), content(std::move(content)), width(width) {}
  quillon::ViewRef content;
  double width;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "AffordancePopup"; }
};

}  // namespace tovik::editor
