#pragma once

// One-child builders that decide whether and how their child shows, and theme subtrees.

#include "web/web_builder.h"

namespace tovik::web {

// Visibility and SliverVisibility: a bound `visible` keeps the child on the page while hidden.
class VisibilityWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Offstage and SliverOffstage.
class OffstageWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Opacity and SliverOpacity.
class OpacityWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class ThemeWebBuilder : public WebWidgetBuilder {
 public:
  ThemeWebBuilder() : WebWidgetBuilder("Theme") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
