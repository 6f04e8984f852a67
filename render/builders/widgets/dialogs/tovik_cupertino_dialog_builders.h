#pragma once

// The iOS-style alert, action sheet and their buttons, drawn where they stand.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikCupertinoAlertDialogBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoAlertDialogBuilder() : TovikMultiWidgetBuilder("CupertinoAlertDialog") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoActionSheetBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoActionSheetBuilder() : TovikMultiWidgetBuilder("CupertinoActionSheet") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoDialogActionBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoDialogActionBuilder() : TovikWidgetBuilder("CupertinoDialogAction") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoActionSheetActionBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoActionSheetActionBuilder() : TovikWidgetBuilder("CupertinoActionSheetAction") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
