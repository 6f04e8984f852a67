#pragma once

#include "quillon/views/stateful_view.h"
#include "render/pipeline/build/tovik_params_wrapper_options.h"

namespace tovik::render {

// The rebuilding wrapper the build pipeline puts around an element with reactive inputs: it
// listens to the parameters and the extra listenables, builds the element's view again on
// every change, and turns a failing builder into an error view.
class ParamsWrapperBuilder : public quillon::StatefulView {
 public:
  explicit ParamsWrapperBuilder(TovikParamsWrapperOptions options) : options_(std::move(options)) {}
  const TovikParamsWrapperOptions& options() const { return options_; }
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "_ParamsWrapperBuilder"; }

 private:
  TovikParamsWrapperOptions options_;
};

quillon::ViewRef makeTovikParamsWrapper(TovikParamsWrapperOptions options);

// The text shown when a wrapped builder gives no view.
inline constexpr const char* kTovikBuilderReturnedNoWidget = "the builder returned no widget";

}  // namespace tovik::render
