/*
 * Declares the builders of three dialog elements, each giving its element name to the base class.
 * The alert and simple dialogs derive from the multi-child base, whose build gets unbuilt elements
 * to sort into slots. The plain dialog derives from the single-child base, whose build gets one
 * view already made.
 */
#pragma once

// The material-style dialog surfaces, drawn where they stand; a `Dialog` with an `id` declares a
// named dialog instead.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikAlertDialogBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikAlertDialogBuilder() : TovikMultiWidgetBuilder("AlertDialog") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikSimpleDialogBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikSimpleDialogBuilder() : TovikMultiWidgetBuilder("SimpleDialog") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// Which of its two results comes out depends on the id alone, not on the child or the look
// attributes.
class TovikDialogBuilder : public TovikWidgetBuilder {
 public:
  TovikDialogBuilder() : TovikWidgetBuilder("Dialog") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
