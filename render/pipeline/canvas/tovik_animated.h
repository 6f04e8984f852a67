#pragma once

#include <vector>

#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/canvas/tovik_canvas_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// An `*Animated` node: animates its child by the value variable (or none) and its driver.
class TovikAnimated : public TovikSingleChildComponent {
 public:
  TovikAnimated(language::TovikSubscribeVariablePtr variable, TovikParamsPtr params,
                std::vector<TovikListenablePtr> dependencies)
      : variable_(std::move(variable)), params_(std::move(params)), dependencies_(std::move(dependencies)) {}

  const language::TovikSubscribeVariablePtr& variable() const { return variable_; }
  const TovikParamsPtr& params() const { return params_; }
  const std::vector<TovikListenablePtr>& dependencies() const { return dependencies_; }
  std::string typeName() const override { return "TovikAnimated"; }

 private:
  language::TovikSubscribeVariablePtr variable_;
  TovikParamsPtr params_;
  std::vector<TovikListenablePtr> dependencies_;
};

}  // namespace tovik::render
