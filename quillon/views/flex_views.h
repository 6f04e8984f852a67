/*
 * Describes children laid out along one axis, and the wrappers that give a child its share of the
 * free space. Row and Column add only a fixed axis to Flex, and Expanded only a tight fit to
 * Flexible, so creation, updates and the resolving of the text direction stay in the base classes.
 * Flexible passes its values on by writing to the render object it is handed in applyParentData.
 */
#pragma once

#include <optional>

#include "quillon/rendering/render_flex.h"
#include "quillon/views/parent_data_view.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// A row or column; without a text direction it reads the enclosing Directionality.
class Flex : public MultiChildRenderObjectView {
 public:
  Flex(FlexConfig config, ViewList children, std::optional<TextDirection> textDirection = {}, KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)), config(config), textDirection(textDirection) {}
  FlexConfig config;
  std::optional<TextDirection> textDirection;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;

 private:
  FlexConfig resolved(BuildContext& context) const;
};

class Row : public Flex {
 public:
  // The axis replaces whatever direction the caller set in `config`; the other settings pass
  // through.
  explicit Row(ViewList children, FlexConfig config = {}, KeyRef key = nullptr)
      : Flex(withAxis(config, Axis::horizontal), std::move(children), std::nullopt, std::move(key)) {}
  // Public because Column, which derives from Flex and not from Row, calls it too; `c` is a copy,
  // so the caller's config stays as it was.
  static FlexConfig withAxis(FlexConfig c, Axis a) {
    c.direction = a;
    return c;
  }
};

class Column : public Flex {
 public:
  explicit Column(ViewList children, FlexConfig config = {}, KeyRef key = nullptr)
      : Flex(Row::withAxis(config, Axis::vertical), std::move(children), std::nullopt, std::move(key)) {}
};

class Flexible : public ParentDataView {
 public:
  Flexible(ViewRef child, int flex = 1, FlexFit fit = FlexFit::loose, KeyRef key = nullptr)
      : ParentDataView(std::move(child), std::move(key)), flex(flex), fit(fit) {}
  int flex;
  FlexFit fit;
  void applyParentData(RenderObject& renderObject) const override;
};

class Expanded : public Flexible {
 public:
  explicit Expanded(ViewRef child, int flex = 1, KeyRef key = nullptr)
      : Flexible(std::move(child), flex, FlexFit::tight, std::move(key)) {}
};

// Empty space that takes a share of a flex's free space.
ViewRef spacer(int flex = 1);

}  // namespace quillon
