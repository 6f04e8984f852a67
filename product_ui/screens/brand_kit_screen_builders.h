#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "product_ui/screens/brand_kit_edit_session.h"
#include "product_ui/screens/brand_kit_host_operations.h"
#include "product_ui/screens/brand_kits_screen.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

// "AiBrandKits": the brand kits screen. Its attributes have no effect.
class BrandKitsScreenBuilder : public render::TovikWidgetBuilder {
 public:
  explicit BrandKitsScreenBuilder(BrandKitsScreenInputs inputs)
      : TovikWidgetBuilder("AiBrandKits"), inputs_(std::move(inputs)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  BrandKitsScreenInputs inputs_;
};

// "AiBrandKitDetail": the kit editor; the kit comes from the route.
class BrandKitEditScreenBuilder : public render::TovikWidgetBuilder {
 public:
  explicit BrandKitEditScreenBuilder(BrandKitEditInputs inputs)
      : TovikWidgetBuilder("AiBrandKitDetail"), inputs_(std::move(inputs)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  BrandKitEditInputs inputs_;
};

// The two screens' inputs over the host's operations; `revision` is raised after each change of
// the library and is what the kit list follows.
BrandKitsScreenInputs brandKitsScreenInputs(
    const BrandKitHostOperations& host, std::function<base::Future<std::vector<BrandKitSummary>>()> catalog,
    quillon::ChangeNotifier* revision, MarkupLoader loadMarkup);
BrandKitEditInputs brandKitEditInputs(const BrandKitHostOperations& host, quillon::ChangeNotifier* revision,
                                      MarkupLoader loadMarkup);

}  // namespace tovik::product_ui
