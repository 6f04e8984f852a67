#pragma once

// Web builders: constant objects that turn one element into its node. They keep no state, so
// the compiler may call one several times for the same element.

#include <string>
#include <utility>
#include <vector>

#include "web/web_node.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

class WebBuilder {
 public:
  explicit WebBuilder(std::string name) : name_(std::move(name)) {}
  virtual ~WebBuilder() = default;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Builds from the element and the compiled node of its first child element (or none).
class WebWidgetBuilder : public WebBuilder {
 public:
  using WebBuilder::WebBuilder;
  virtual WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const = 0;
};

// Builds from the element and the compiled nodes of its child elements, in order.
class WebMultiBuilder : public WebBuilder {
 public:
  using WebBuilder::WebBuilder;
  virtual WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const = 0;
};

// Renders as its first child: the element's own parameters do not change the node.
class PassthroughWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement&, WebNodePtr child) const override { return child; }
};

}  // namespace tovik::web
