#pragma once

#include "quillon/views/stateful_view.h"
#include "render/pipeline/build/tovik_params_wrapper_spec.h"

namespace tovik::render {

// The rebuilding wrapper the build pipeline puts around an element with reactive inputs: it
// listens to the parameters and the extra listenables, builds the element's view again on
// every change, and turns a failing builder into an error view.
class ParamsWrapperBuilder : public quillon::StatefulView {
 public:
  explicit ParamsWrapperBuilder(TovikParamsWrapperSpec spec) : spec_(std::move(spec)) {}
  const TovikParamsWrapperSpec& spec() const { return spec_; }
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "_ParamsWrapperBuilder"; }

 private:
  TovikParamsWrapperSpec spec_;
};

quillon::ViewRef makeTovikParamsWrapper(TovikParamsWrapperSpec spec);

// The text shown when a wrapped builder gives no view.
inline constexpr const char* kTovikBuilderReturnedNoWidget = "the builder returned no widget";

}  // namespace tovik::render
