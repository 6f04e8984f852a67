#pragma once

// `*Padding`: insets what lies inside it; it has no size of its own.

#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

class TovikPadding : public TovikSingleChildComponent, public TovikLayoutMixin {
 public:
  explicit TovikPadding(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikPadding"; }
  // "all" on every side; else "left", "right", "top", "bottom"; else "horizontal"/"vertical".
  TovikLayoutResult layout(const quillon::BoxConstraints& constraints) override;

 private:
  TovikParamsPtr params_;
};

}  // namespace tovik::render
