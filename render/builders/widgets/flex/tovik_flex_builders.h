#pragma once

#include <optional>

#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_flex.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// What a Row, Column or Flex element reads of its layout, its spacing left out (it may need the
// constraints).
struct TovikFlexAttributes {
  quillon::FlexConfig config;
  std::optional<quillon::TextDirection> textDirection;
};

// Row, Column and Flex read the same attributes; only their direction differs.
class TovikFlexBuilderBase : public TovikMultiWidgetBuilder {
 public:
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  TovikFlexAttributes readAttributes(const TovikParams& params) const;

 protected:
  using TovikMultiWidgetBuilder::TovikMultiWidgetBuilder;
  // Fixed for Row and Column; read from `direction` for Flex.
  virtual quillon::Axis direction(const TovikParams& params) const = 0;
};

class TovikRowBuilder : public TovikFlexBuilderBase {
 public:
  TovikRowBuilder() : TovikFlexBuilderBase("Row") {}
  const TovikParamTable* paramTable() const override;

 protected:
  quillon::Axis direction(const TovikParams&) const override { return quillon::Axis::horizontal; }
};

class TovikColumnBuilder : public TovikFlexBuilderBase {
 public:
  TovikColumnBuilder() : TovikFlexBuilderBase("Column") {}
  const TovikParamTable* paramTable() const override;

 protected:
  quillon::Axis direction(const TovikParams&) const override { return quillon::Axis::vertical; }
};

class TovikFlexBuilder : public TovikFlexBuilderBase {
 public:
  TovikFlexBuilder() : TovikFlexBuilderBase("Flex") {}
  const TovikParamTable* paramTable() const override;

 protected:
  quillon::Axis direction(const TovikParams& params) const override;
};

class TovikWrapBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikWrapBuilder() : TovikMultiWidgetBuilder("Wrap") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
