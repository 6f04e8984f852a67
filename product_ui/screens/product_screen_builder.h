#pragma once

#include <optional>
#include <string>

#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/screen_surface.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

// A product screen element ("AiHome", "AiSettings", ...): shows its interface document
// ("chrome/home") and, when that cannot be shown, its native view (a line saying the interface
// did not load for a screen without one). Its attributes have no effect.
class ProductScreenBuilder : public render::TovikWidgetBuilder {
 public:
  // A screen that works with the studio's services makes its own view, surface and all.
  using ScreenFactory = std::function<quillon::ViewRef()>;

  ProductScreenBuilder(std::string elementName, std::string document, MarkupLoader markupLoader,
                       NativeView native = nullptr, ScreenFactory screen = nullptr)
      : TovikWidgetBuilder(std::move(elementName)),
        document_(std::move(document)),
        markupLoader_(std::move(markupLoader)),
        native_(std::move(native)),
        screen_(std::move(screen)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
  const std::string& document() const { return document_; }

 private:
  std::string document_;
  MarkupLoader markupLoader_;
  NativeView native_;
  ScreenFactory screen_;
};

// The native line of a screen whose document cannot be shown.
quillon::ViewRef productInterfaceMissing(quillon::BuildContext& context);

}  // namespace tovik::product_ui
