/*
 * Declares four builders that differ in how their children arrive. The bottom sheet and the ribbon
 * wrap one child that is already built, so they take a view. The snack bar and the material banner
 * place several children by slot, so they take the unbuilt elements and build them themselves.
 */
#pragma once

// Sheets, snack bars and banners, each drawn where it stands in the document.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikBottomSheetBuilder : public TovikWidgetBuilder {
 public:
  TovikBottomSheetBuilder() : TovikWidgetBuilder("BottomSheet") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// The view it returns is a Builder around the bar, not the bar itself, and the widget key goes to
// the inner bar.
class TovikSnackBarBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikSnackBarBuilder() : TovikMultiWidgetBuilder("SnackBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikMaterialBannerBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikMaterialBannerBuilder() : TovikMultiWidgetBuilder("MaterialBanner") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// This is the ribbon across a corner; the message strip with actions is the MaterialBanner above.
class TovikBannerBuilder : public TovikWidgetBuilder {
 public:
  TovikBannerBuilder() : TovikWidgetBuilder("Banner") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
