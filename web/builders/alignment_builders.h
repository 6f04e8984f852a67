#pragma once

// One-child builders that place their child inside the space they are given, or scale it to fit.

#include "web/web_builder.h"

namespace tovik::web {

class CenterWebBuilder : public WebWidgetBuilder {
 public:
  CenterWebBuilder() : WebWidgetBuilder("Center") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class AlignWebBuilder : public WebWidgetBuilder {
 public:
  AlignWebBuilder() : WebWidgetBuilder("Align") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// The scale is applied in the browser by the fit script of pages holding a "fbox".
class FittedBoxWebBuilder : public WebWidgetBuilder {
 public:
  FittedBoxWebBuilder() : WebWidgetBuilder("FittedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class FractionallySizedBoxWebBuilder : public WebWidgetBuilder {
 public:
  FractionallySizedBoxWebBuilder() : WebWidgetBuilder("FractionallySizedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class UnconstrainedBoxWebBuilder : public WebWidgetBuilder {
 public:
  UnconstrainedBoxWebBuilder() : WebWidgetBuilder("UnconstrainedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class OverflowBoxWebBuilder : public WebWidgetBuilder {
 public:
  OverflowBoxWebBuilder() : WebWidgetBuilder("OverflowBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
