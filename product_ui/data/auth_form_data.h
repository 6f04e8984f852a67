#pragma once

#include <functional>
#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

class AuthFormController;

// "AuthFormData": the active sign-in form's mode, error, progress and countdown in "form", its
// e-mail in "email" (written only when the form's e-mail changes), and whether the window is wide.
class AuthFormDataBuilder : public render::TovikMultiWidgetBuilder,
                            public render::TovikNonVisualMixin,
                            public render::TovikVariantContainerMixin {
 public:
  using FormProvider = std::function<std::shared_ptr<AuthFormController>()>;
  explicit AuthFormDataBuilder(FormProvider provider);
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  FormProvider provider_;
};

// The window is wide from 900 logical pixels.
inline constexpr double kAuthFormWideWidth = 900;

}  // namespace tovik::product_ui
