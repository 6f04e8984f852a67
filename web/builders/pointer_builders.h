#pragma once

// Builders that change how their child meets the pointer, and the CSS-drawn activity indicators.

#include <string>

#include "web/web_builder.h"

namespace tovik::web {

// InkWell and InkResponse: a click handler and the page's ink feedback on the child itself.
class InkWellWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class MouseRegionWebBuilder : public WebWidgetBuilder {
 public:
  MouseRegionWebBuilder() : WebWidgetBuilder("MouseRegion") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  static std::string cssCursor(const std::string& name);
};

// The compiler binds the wrapper's pointer events when `ignoring` can change in the browser.
class IgnorePointerWebBuilder : public WebWidgetBuilder {
 public:
  IgnorePointerWebBuilder() : WebWidgetBuilder("IgnorePointer") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  static bool isReactive(const language::TovikElement& element);
};

class LinearProgressIndicatorWebBuilder : public WebWidgetBuilder {
 public:
  LinearProgressIndicatorWebBuilder() : WebWidgetBuilder("LinearProgressIndicator") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class CircularProgressIndicatorWebBuilder : public WebWidgetBuilder {
 public:
  CircularProgressIndicatorWebBuilder() : WebWidgetBuilder("CircularProgressIndicator") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class CupertinoActivityIndicatorWebBuilder : public WebWidgetBuilder {
 public:
  CupertinoActivityIndicatorWebBuilder() : WebWidgetBuilder("CupertinoActivityIndicator") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
