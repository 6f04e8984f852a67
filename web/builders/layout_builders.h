#pragma once

// Builders that lay children out in a line or in wrapping runs, and the flex children that
// grow or keep space inside such a line.

#include <string>
#include <vector>

#include "web/web_builder.h"

namespace tovik::web {

enum class FlexDirection { column, row };

// The flex "div" of a line of children; Column, Row and Flex share it.
WebNodePtr flexLayout(const language::TovikElement& element, std::vector<WebNodePtr> children,
                      FlexDirection direction);

// The nodes a flex wrapper styles: a node without a box of its own ("display: contents")
// passes the styles on to the boxes inside it.
std::vector<WebNode*> flexTargets(WebNode& node);

class ColumnWebBuilder : public WebMultiBuilder {
 public:
  ColumnWebBuilder() : WebMultiBuilder("Column") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

class RowWebBuilder : public WebMultiBuilder {
 public:
  RowWebBuilder() : WebMultiBuilder("Row") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

class FlexWebBuilder : public WebMultiBuilder {
 public:
  FlexWebBuilder() : WebMultiBuilder("Flex") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

class ExpandedWebBuilder : public WebWidgetBuilder {
 public:
  ExpandedWebBuilder() : WebWidgetBuilder("Expanded") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class FlexibleWebBuilder : public WebWidgetBuilder {
 public:
  FlexibleWebBuilder() : WebWidgetBuilder("Flexible") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class SpacerWebBuilder : public WebWidgetBuilder {
 public:
  SpacerWebBuilder() : WebWidgetBuilder("Spacer") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Children on top of each other in one shared grid cell, layered in child order.
class StackWebBuilder : public WebMultiBuilder {
 public:
  StackWebBuilder() : WebMultiBuilder("Stack") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
  static std::string overflowFor(const language::TovikElement& element);
};

class PositionedWebBuilder : public WebWidgetBuilder {
 public:
  PositionedWebBuilder() : WebWidgetBuilder("Positioned") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class WrapWebBuilder : public WebMultiBuilder {
 public:
  WrapWebBuilder() : WebMultiBuilder("Wrap") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

}  // namespace tovik::web
