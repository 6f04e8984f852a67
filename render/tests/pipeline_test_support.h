#pragma once

// Shared pieces of the pipeline, register and scaling tests: parsing, hook reset, small builders
// that record what the pipeline hands them, and a probe view that shows it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/stateless_view.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/screen_facts/element_tag_registry.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/tovik_element_tag.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"

namespace tovik::render::testing {

inline language::TovikRootElementPtr parse(const std::string& text) {
  return language::TovikElementParser::fromString(text);
}

// The element at the path of child indexes below the root.
inline language::TovikElementPtr at(const language::TovikRootElementPtr& root, std::vector<std::size_t> path) {
  language::TovikElementPtr element = root->children.at(path.at(0));
  for (std::size_t i = 1; i < path.size(); ++i) element = element->childElements().at(path[i]);
  return element;
}

// Every test starts and ends with the process-wide hooks and switches unset.
class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    tovikRenderHost().build.current = nullptr;
    tovikRenderHost().build.lenient = false;
    tovikRenderHost().build.inspectorRegistry = nullptr;
    tovikRenderHost().build.errorViewBuilder = nullptr;
    tovikRenderHost().build.onError = nullptr;
    tovikRenderHost().build.onParamCoerced = nullptr;
  }
  void recordCoercions() {
    tovikRenderHost().build.onParamCoerced = [this](const TovikParamCoercion& c) { coercions.push_back(c); };
  }
  std::vector<TovikParamCoercion> coercions;
};

// A view that carries a label and the views it was given.
class ProbeView : public quillon::StatelessView {
 public:
  ProbeView(std::string label, quillon::ViewList children = {}) : label(std::move(label)), children(std::move(children)) {}
  quillon::ViewRef build(quillon::BuildContext&) const override {
    return std::make_shared<quillon::Column>(children);
  }
  std::string label;
  quillon::ViewList children;
};

inline const ProbeView* probe(const quillon::ViewRef& view) { return dynamic_cast<const ProbeView*>(view.get()); }

// One child: a probe labelled with the element name holding the child's view.
class ProbeOneChildBuilder : public TovikWidgetBuilder {
 public:
  using TovikWidgetBuilder::TovikWidgetBuilder;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override {
    ++builds;
    lastParams = params;
    if (returnsNothing) return nullptr;
    return std::make_shared<ProbeView>(elementName(), child ? quillon::ViewList{child} : quillon::ViewList{});
  }
  mutable int builds = 0;
  mutable TovikParamsPtr lastParams;
  bool returnsNothing = false;
};

// Many children: a probe over the children it builds itself; remembers the register it saw.
class ProbeMultiBuilder : public TovikMultiWidgetBuilder {
 public:
  using TovikMultiWidgetBuilder::TovikMultiWidgetBuilder;
  quillon::ViewRef build(const TovikParamsPtr&, const std::vector<language::TovikElementPtr>& children) const override {
    ++builds;
    seenCurrent = tovikRenderHost().build.current;
    seenChildren = children;
    if (throws) throw std::runtime_error("builder failed");
    quillon::ViewList views;
    for (const auto& child : children) {
      if (auto view = buildWidgetFromTovikElement(child)) views.push_back(view);
    }
    return std::make_shared<ProbeView>(elementName(), views);
  }
  mutable int builds = 0;
  mutable TovikRegister* seenCurrent = nullptr;
  mutable std::vector<language::TovikElementPtr> seenChildren;
  bool throws = false;
};

class RecordingInspectorRegistry : public InspectorRegistry {
 public:
  void registerTag(RenderInspectorTag& tag) override { tags.push_back(&tag); }
  void unregisterTag(RenderInspectorTag& tag) override { std::erase(tags, &tag); }
  bool shouldHighlight(const language::TovikElement&) override { return false; }
  std::uint32_t highlightColorFor(const language::TovikElement&) override { return 0; }
  std::vector<RenderInspectorTag*> tags;
};

}  // namespace tovik::render::testing
