/*
 * Makes the canvas components and registers a builder for each element name. Most elements share a
 * template that takes the component type, the tree flag and the parameter table, and hands the
 * element's parameters to the component's constructor; four others write their own build because
 * their components take different arguments. A builder is added to the register once, and each
 * later build call makes a new component, so the builders themselves keep nothing about a single
 * element.
 */
#include "render/builders/components/tovik_component_builders.h"

#include <memory>

#include "render/builders/components/tovik_area_painters.h"
#include "render/builders/components/tovik_component_param_tables.h"
#include "render/builders/components/tovik_effect_components.h"
#include "render/builders/components/tovik_padding.h"
#include "render/builders/components/tovik_primitive_shapes.h"
#include "render/builders/components/tovik_stack.h"
#include "render/builders/components/tovik_state.h"
#include "render/builders/components/tovik_text.h"
#include "render/pipeline/canvas/tovik_animated.h"
#include "render/pipeline/canvas/tovik_canvas_repeat.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

// A builder whose component is made over the element's params.
template <class Component, bool NeedsTree, const TovikParamTable& (*Table)()>
class ComponentOverParamsBuilder : public TovikComponentBuilder {
 public:
  using TovikComponentBuilder::TovikComponentBuilder;
  // The component gets the pointer, not a copy of the parameters, so it can read them later, at
  // paint, as TovikColored does. Component needs a constructor that takes a TovikParamsPtr alone.
  TovikComponentPtr build(const TovikParamsPtr& params) const override { return std::make_shared<Component>(params); }
  bool needsComponentTree() const override { return NeedsTree; }
  // Table returns a reference to a static inside the table function, so this address stays valid
  // after the call. The table functions all have the same type, so a builder given another
  // element's table still compiles; check the pair by hand.
  const TovikParamTable* paramTable() const override { return &Table(); }
};

class TovikPaddingComponentBuilder : public ComponentOverParamsBuilder<TovikPadding, false, tovikPaddingComponentTable> {
 public:
  TovikPaddingComponentBuilder() : ComponentOverParamsBuilder("*Padding") {}
};
class TovikColoredComponentBuilder : public ComponentOverParamsBuilder<TovikColored, false, tovikColoredComponentTable> {
 public:
  TovikColoredComponentBuilder() : ComponentOverParamsBuilder("*Colored") {}
};
class TovikGradientComponentBuilder : public ComponentOverParamsBuilder<TovikGradientComponent, false, tovikGradientComponentTable> {
 public:
  TovikGradientComponentBuilder() : ComponentOverParamsBuilder("*Gradient") {}
};
// The tree flag is true here and for the next two builders, whose tables describe work on the
// painting of a child. The padding, the area painters, the shapes and the text pass false.
class TovikClipComponentBuilder : public ComponentOverParamsBuilder<TovikClip, true, tovikClipComponentTable> {
 public:
  TovikClipComponentBuilder() : ComponentOverParamsBuilder("*Clip") {}
};
class TovikTransformComponentBuilder : public ComponentOverParamsBuilder<TovikTransform, true, tovikTransformComponentTable> {
 public:
  TovikTransformComponentBuilder() : ComponentOverParamsBuilder("*Transform") {}
};
class TovikOpacityComponentBuilder : public ComponentOverParamsBuilder<TovikOpacity, true, tovikOpacityComponentTable> {
 public:
  TovikOpacityComponentBuilder() : ComponentOverParamsBuilder("*Opacity") {}
};
class TovikLineComponentBuilder : public ComponentOverParamsBuilder<TovikLine, false, tovikLineComponentTable> {
 public:
  TovikLineComponentBuilder() : ComponentOverParamsBuilder("*Line") {}
};
class TovikRectComponentBuilder : public ComponentOverParamsBuilder<TovikRect, false, tovikRectComponentTable> {
 public:
  TovikRectComponentBuilder() : ComponentOverParamsBuilder("*Rect") {}
};
class TovikCircleComponentBuilder : public ComponentOverParamsBuilder<TovikCircle, false, tovikCircleComponentTable> {
 public:
  TovikCircleComponentBuilder() : ComponentOverParamsBuilder("*Circle") {}
};
class TovikArcComponentBuilder : public ComponentOverParamsBuilder<TovikArc, false, tovikArcComponentTable> {
 public:
  TovikArcComponentBuilder() : ComponentOverParamsBuilder("*Arc") {}
};
class TovikPolygonComponentBuilder : public ComponentOverParamsBuilder<TovikPolygon, false, tovikPolygonComponentTable> {
 public:
  TovikPolygonComponentBuilder() : ComponentOverParamsBuilder("*Polygon") {}
};
class TovikPointsComponentBuilder : public ComponentOverParamsBuilder<TovikPoints, false, tovikPointsComponentTable> {
 public:
  TovikPointsComponentBuilder() : ComponentOverParamsBuilder("*Points") {}
};
class TovikPathComponentBuilder : public ComponentOverParamsBuilder<TovikPathComponent, false, tovikPathComponentTable> {
 public:
  TovikPathComponentBuilder() : ComponentOverParamsBuilder("*Path") {}
};
class TovikTextComponentBuilder : public ComponentOverParamsBuilder<TovikText, false, tovikTextComponentTable> {
 public:
  TovikTextComponentBuilder() : ComponentOverParamsBuilder("*Text") {}
};

// Written without the template because TovikState is made without arguments. The star in the name
// keeps it apart from "State", the view element whose builder is registered below.
class TovikStateComponentBuilder : public TovikComponentBuilder {
 public:
  TovikStateComponentBuilder() : TovikComponentBuilder("*State") {}
  const TovikParamTable* paramTable() const override { return &tovikStateComponentTable(); }
  TovikComponentPtr build(const TovikParamsPtr&) const override { return std::make_shared<TovikState>(); }
  bool needsComponentTree() const override { return false; }
};

// Drops the parameters as the "*State" builder does, but asks for the component tree.
class TovikStackComponentBuilder : public TovikComponentBuilder {
 public:
  TovikStackComponentBuilder() : TovikComponentBuilder("*Stack") {}
  const TovikParamTable* paramTable() const override { return &tovikStackComponentTable(); }
  TovikComponentPtr build(const TovikParamsPtr&) const override { return std::make_shared<TovikStack>(); }
  bool needsComponentTree() const override { return true; }
};

// The run builder makes repeats itself; this one gives a repeat without a template.
class TovikRepeatComponentBuilder : public TovikComponentBuilder {
 public:
  TovikRepeatComponentBuilder() : TovikComponentBuilder("*Repeat") {}
  const TovikParamTable* paramTable() const override { return &tovikRepeatComponentTable(); }
  TovikComponentPtr build(const TovikParamsPtr& params) const override {
    // Both lists are empty, so no listenables and no child components are handed over here. The
    // argument scope is new on each call, so two repeats built this way do not share one. The
    // parameters still go in, inside the data.
    return std::make_shared<TovikRepeat>(TovikRepeatData{params, 0}, std::vector<TovikListenablePtr>{},
                                         std::make_shared<language::TovikArgumentScope>(),
                                         std::vector<TovikComponentPtr>{});
  }
  bool needsComponentTree() const override { return true; }
};

// The run builder makes animated components itself; this one drives no variable.
class TovikAnimatedComponentBuilder : public TovikComponentBuilder {
 public:
  TovikAnimatedComponentBuilder() : TovikComponentBuilder("*Animated") {}
  const TovikParamTable* paramTable() const override { return &tovikAnimatedComponentTable(); }
  TovikComponentPtr build(const TovikParamsPtr& params) const override {
    // The parameters go in as they are, but the list of listenables is empty, so no source to
    // listen to is handed over from here.
    return std::make_shared<TovikAnimated>(nullptr, params, std::vector<TovikListenablePtr>{});
  }
  bool needsComponentTree() const override { return true; }
};

}  // namespace

// Defined here and not in the header, so that the header need not include the table declarations.
const TovikParamTable* TovikStateBuilder::paramTable() const { return &tovikStateViewTable(); }

// A canvas builder has no effect until it is listed here, as the classes above are local to this
// file. The starred elements come first and the "State" view last. One instance of each serves all
// its elements, which works because build is const and keeps what it makes out of the builder.
void addComponentBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikPaddingComponentBuilder>(),  std::make_shared<TovikColoredComponentBuilder>(),
      std::make_shared<TovikGradientComponentBuilder>(), std::make_shared<TovikStateComponentBuilder>(),
      std::make_shared<TovikStackComponentBuilder>(),    std::make_shared<TovikClipComponentBuilder>(),
      std::make_shared<TovikTransformComponentBuilder>(), std::make_shared<TovikOpacityComponentBuilder>(),
      std::make_shared<TovikLineComponentBuilder>(),     std::make_shared<TovikRectComponentBuilder>(),
      std::make_shared<TovikCircleComponentBuilder>(),   std::make_shared<TovikArcComponentBuilder>(),
      std::make_shared<TovikPolygonComponentBuilder>(),  std::make_shared<TovikPointsComponentBuilder>(),
      std::make_shared<TovikPathComponentBuilder>(),     std::make_shared<TovikRepeatComponentBuilder>(),
      std::make_shared<TovikAnimatedComponentBuilder>(), std::make_shared<TovikTextComponentBuilder>(),
      std::make_shared<TovikStateBuilder>(),
  });
}

}  // namespace tovik::render
