/*
 * Declares builders that turn one element and its already built children into a web node. Those
 * based on WebMultiBuilder receive a vector of children, those based on WebWidgetBuilder a single
 * child. The name handed to the base constructor ties a class to its element, and the build
 * methods are const and hold no state.
 */
#pragma once

// Scroll views, child lists and sliver wrappers: blocks with CSS overflow in the page's flow.

#include <string>
#include <vector>

#include "web/web_builder.h"

namespace tovik::web {

// The four-sided padding of a safe area: the device insets, raised to the element's minimum.
std::string safeAreaPadding(const language::TovikElement& element);

// Children become items of a flex "ul" that scrolls along scrollDirection, vertical unless that
// says "horizontal".
class ListViewWebBuilder : public WebMultiBuilder {
 public:
  ListViewWebBuilder() : WebMultiBuilder("ListView") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

// Children become items of a CSS grid with crossAxisCount columns, 2 if not given.
class GridViewWebBuilder : public WebMultiBuilder {
 public:
  GridViewWebBuilder() : WebMultiBuilder("GridView") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

// Scrolls one child; the child may be null.
class SingleChildScrollViewWebBuilder : public WebWidgetBuilder {
 public:
  SingleChildScrollViewWebBuilder() : WebWidgetBuilder("SingleChildScrollView") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// SafeArea and SliverSafeArea.
class SafeAreaWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  // Pads the child with the text of safeAreaPadding.
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class SliverPaddingWebBuilder : public WebWidgetBuilder {
 public:
  SliverPaddingWebBuilder() : WebWidgetBuilder("SliverPadding") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Caps the width by the maxWidth in constraints and places the box by alignment.
class SliverConstrainedBoxWebBuilder : public WebWidgetBuilder {
 public:
  SliverConstrainedBoxWebBuilder() : WebWidgetBuilder("SliverConstrainedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Reads nothing from the element; the styles are fixed.
class SliverFillRemainingWebBuilder : public WebWidgetBuilder {
 public:
  SliverFillRemainingWebBuilder() : WebWidgetBuilder("SliverFillRemaining") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class SliverMainAxisGroupWebBuilder : public WebMultiBuilder {
 public:
  SliverMainAxisGroupWebBuilder() : WebMultiBuilder("SliverMainAxisGroup") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

}  // namespace tovik::web
