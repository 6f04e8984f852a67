#pragma once

#include <optional>

#include "quillon/views/stateful_view.h"

namespace tovik::render {

// Sets the design width of the view it is in, and gives the views below it the media data as
// seen at that width. Leaving the tree keeps the width on the view.
class DesignScaleScope : public quillon::StatefulView {
 public:
  DesignScaleScope(std::optional<double> designWidth, quillon::ViewRef child)
      : designWidth_(designWidth), child_(std::move(child)) {}
  const std::optional<double>& designWidth() const { return designWidth_; }
  const quillon::ViewRef& child() const { return child_; }
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "DesignScaleScope"; }

 private:
  std::optional<double> designWidth_;
  quillon::ViewRef child_;
};

}  // namespace tovik::render
