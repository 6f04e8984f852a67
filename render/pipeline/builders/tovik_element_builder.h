#pragma once

// The four kinds of builders every markup element is built by. A builder is found in a register
// by its element name; what it can do follows from the kind it extends.

#include <memory>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_child_description.h"

namespace tovik::render {

class TovikComponent;
class TovikParams;
class TovikRegister;
struct TovikParamTable;
using TovikParamsPtr = std::shared_ptr<TovikParams>;
using TovikComponentPtr = std::shared_ptr<TovikComponent>;

class TovikElementBuilder {
 public:
  explicit TovikElementBuilder(std::string elementName) : elementName_(std::move(elementName)) {}
  virtual ~TovikElementBuilder() = default;
  TovikElementBuilder(const TovikElementBuilder&) = delete;
  TovikElementBuilder& operator=(const TovikElementBuilder&) = delete;

  // Also the builder's key in a register.
  const std::string& elementName() const { return elementName_; }
  // The element's parameters, child slots and summary; null for an element whose builder has
  // not landed, which the analyzer then reports as not built.
  virtual const TovikParamTable* paramTable() const { return nullptr; }

 private:
  std::string elementName_;
};

using TovikElementBuilderPtr = std::shared_ptr<TovikElementBuilder>;

// One child: gets the built view of the element's first included child (or null).
class TovikWidgetBuilder : public TovikElementBuilder {
 public:
  using TovikElementBuilder::TovikElementBuilder;
  // A view, or null.
  virtual quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const = 0;
};

// A one-child builder that may build from its child's element rather than from the child's view
// (a long column in a scroll view, built as it comes into view).
class TovikBuildsChildElementMixin {
 public:
  virtual ~TovikBuildsChildElementMixin() = default;
  // The view, or null when the child is to be built as usual.
  virtual quillon::ViewRef buildFromChildElement(const TovikParamsPtr& params,
                                                 const language::TovikElementPtr& child,
                                                 TovikRegister& tovikRegister) const = 0;
};

// Many children: gets the included child elements unbuilt and builds the ones it wants
// (`tovikBuildChildren`, `buildWidgetFromTovikElement`, or by slot with `tovikGetChildById`).
class TovikMultiWidgetBuilder : public TovikElementBuilder {
 public:
  using TovikElementBuilder::TovikElementBuilder;
  virtual quillon::ViewRef build(const TovikParamsPtr& params,
                                 const std::vector<language::TovikElementPtr>& children) const = 0;
};

// A canvas component.
class TovikComponentBuilder : public TovikElementBuilder {
 public:
  using TovikElementBuilder::TovikElementBuilder;
  virtual TovikComponentPtr build(const TovikParamsPtr& params) const = 0;
  // Yes: the run goes to the tree render box, and the component is built directly, never wrapped.
  virtual bool needsComponentTree() const = 0;
};

// Logic: gets the already built child specs of the included children.
class TovikChildSpecBuilder : public TovikElementBuilder {
 public:
  using TovikElementBuilder::TovikElementBuilder;
  virtual TovikChildSpecPtr build(const TovikParamsPtr& params, const std::vector<TovikChildSpecPtr>& children) const = 0;
};

template <class Mixin>
bool tovikBuilderHas(const TovikElementBuilder* builder) {
  return dynamic_cast<const Mixin*>(builder) != nullptr;
}

}  // namespace tovik::render
