#pragma once

#include <functional>

#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// Stands for a component whose parameters are reactive: the canvas render objects rebuild the
// component from freshly read parameters whenever a listener added here fires.
class TovikParametersComponentWrapper : public TovikSingleChildComponent {
 public:
  using BuildFunction = std::function<TovikComponentPtr(const TovikParamsPtr& params)>;
  TovikParametersComponentWrapper(TovikParamsPtr params, BuildFunction build)
      : params_(std::move(params)), build_(std::move(build)) {}

  const TovikParamsPtr& params() const { return params_; }
  // The component made from the current values of the parameters.
  TovikComponentPtr build() const { return build_(params_->getFinalParamsFromTovikParams()); }
  void addListener(const language::TovikListener& listener) const { params_->addListener(listener); }
  void removeListener(const language::TovikListener& listener) const { params_->removeListener(listener); }
  std::string typeName() const override { return "TovikParametersComponentWrapper"; }

 private:
  TovikParamsPtr params_;
  BuildFunction build_;
};

}  // namespace tovik::render
