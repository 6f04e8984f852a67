#include "render/register/tovik_placeholder_builder.h"

#include <stdexcept>

#include "quillon/views/flex_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/canvas/tovik_component.h"

#include "render/runtime/runtime_builders.h"

namespace tovik::render {
namespace {

class PlaceholderMarker {
 public:
  virtual ~PlaceholderMarker() = default;
};

quillon::ViewRef labelAbove(const std::string& name, quillon::ViewList children) {
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  // The label goes in at index 0: children [a, b] become [label, a, b], and an empty list still
  // gives the label alone.
  children.insert(children.begin(), tovikNotBuiltYetView(name));
  return std::make_shared<quillon::Column>(std::move(children), config);
}

template <class... Mixins>
class OneChildPlaceholder : public TovikWidgetBuilder, public PlaceholderMarker, public Mixins... {
 public:
  using TovikWidgetBuilder::TovikWidgetBuilder;
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef& child) const override {
    // A null child is left out of the list instead of going into the column as an empty entry.
    return labelAbove(elementName(), child ? quillon::ViewList{child} : quillon::ViewList{});
  }
};

template <class... Mixins>
class MultiChildPlaceholder : public TovikMultiWidgetBuilder, public PlaceholderMarker, public Mixins... {
 public:
  using TovikMultiWidgetBuilder::TovikMultiWidgetBuilder;
  quillon::ViewRef build(const TovikParamsPtr&, const std::vector<language::TovikElementPtr>& children) const override {
    return labelAbove(elementName(), tovikBuildChildren(children));
  }
};

// Canvas nodes keep their place in the tree, so children assemble as they will.
class PlaceholderSingleComponent : public TovikSingleChildComponent {
 public:
  explicit PlaceholderSingleComponent(std::string name) : name_(std::move(name)) {}
  std::string typeName() const override { return tovikNotBuiltYetText(name_); }

 private:
  std::string name_;
};

class PlaceholderMultiComponent : public TovikMultiChildrenComponent {
 public:
  explicit PlaceholderMultiComponent(std::string name) : name_(std::move(name)) {}
  std::string typeName() const override { return tovikNotBuiltYetText(name_); }

 private:
  std::string name_;
};

class ComponentPlaceholder : public TovikComponentBuilder, public PlaceholderMarker {
 public:
  ComponentPlaceholder(std::string name, bool multiChild)
      : TovikComponentBuilder(std::move(name)), multiChild_(multiChild) {}
  TovikComponentPtr build(const TovikParamsPtr&) const override {
    if (multiChild_) return std::make_shared<PlaceholderMultiComponent>(elementName());
    return std::make_shared<PlaceholderSingleComponent>(elementName());
  }
  // The flag that picks the component class in build() also decides this, so the two answers
  // cannot disagree.
  bool needsComponentTree() const override { return multiChild_; }

 private:
  bool multiChild_;
};

// Mixins are template arguments while the markers are known only at run time, so each supported
// combination has its own case. Markers 1 | 2 = 3, for example, give a class with both the
// non-visual and the variant-container mixin.
template <template <class...> class Placeholder>
TovikElementBuilderPtr withMarkers(std::string name, std::uint8_t markers) {
  switch (markers) {
    case kTovikNoMarker:
      return std::make_shared<Placeholder<>>(std::move(name));
    case kTovikNonVisualMarker:
      return std::make_shared<Placeholder<TovikNonVisualMixin>>(std::move(name));
    case kTovikVariantContainerMarker:
      return std::make_shared<Placeholder<TovikVariantContainerMixin>>(std::move(name));
    case kTovikNonVisualMarker | kTovikVariantContainerMarker:
      return std::make_shared<Placeholder<TovikNonVisualMixin, TovikVariantContainerMixin>>(std::move(name));
    case kTovikSliverMarker:
      return std::make_shared<Placeholder<TovikSliverMixin>>(std::move(name));
    case kTovikViewportMarker:
      return std::make_shared<Placeholder<TovikViewportMixin>>(std::move(name));
    case kTovikParentDataMarker:
      return std::make_shared<Placeholder<TovikParentDataMixin>>(std::move(name));
    // A combination with no case throws instead of silently losing a marker, so a new one needs
    // its case here first.
    default:
      throw std::logic_error("no placeholder for the markers of " + name);
  }
}

}  // namespace

std::string tovikNotBuiltYetText(const std::string& elementName) { return "Not built yet: " + elementName; }

quillon::ViewRef tovikNotBuiltYetView(const std::string& elementName) {
  return std::make_shared<quillon::Text>(tovikNotBuiltYetText(elementName));
}

TovikElementBuilderPtr makeTovikPlaceholderBuilder(const TovikBuiltinElement& entry) {
  std::string name(entry.name);
  switch (entry.kind) {
    case TovikBuilderKind::oneChild:
      return withMarkers<OneChildPlaceholder>(std::move(name), entry.markers);
    case TovikBuilderKind::multiChild:
      return withMarkers<MultiChildPlaceholder>(std::move(name), entry.markers);
    case TovikBuilderKind::component:
      return std::make_shared<ComponentPlaceholder>(std::move(name), entry.multiChildComponent);
    // Leads to the throw below, where name is still intact because the cases that move it also
    // return.
    case TovikBuilderKind::childSpec:
      break;
  }
  throw std::logic_error("no placeholder for the child-spec builder " + name);
}

bool isTovikPlaceholderBuilder(const TovikElementBuilder* builder) {
  return dynamic_cast<const PlaceholderMarker*>(builder) != nullptr;
}

}  // namespace tovik::render
