#pragma once

#include <memory>

#include "product_ui/shell/product_shell_services.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

// "AiAppShell": the product window's shell around its child, for the route of the route scope
// above it ("/home" outside any).
class AiAppShellBuilder : public render::TovikWidgetBuilder {
 public:
  explicit AiAppShellBuilder(std::shared_ptr<const ProductShellServices> services)
      : TovikWidgetBuilder("AiAppShell"), services_(std::move(services)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<const ProductShellServices> services_;
};

}  // namespace tovik::product_ui
