/*
 * Declares the box builders and the sizedBox helper that the four sized-box variants share. Each
 * class passes its widget name to WebWidgetBuilder and overrides build, which takes ownership of
 * the child and returns the finished node. The builders declare no data members, so what they
 * produce depends on the element and child passed in.
 */
#pragma once

// One-child boxes: a "div" with the box's own CSS around the child, which fills it.

#include <string>

#include "web/web_builder.h"

namespace tovik::web {

// A sized "div"; empty texts leave that side free. A child fills the sized box as a grid cell.
WebNodePtr sizedBox(const std::string& width, const std::string& height, WebNodePtr child);

// Insets that cannot be read add no padding, but the child is still wrapped.
class PaddingWebBuilder : public WebWidgetBuilder {
 public:
  PaddingWebBuilder() : WebWidgetBuilder("Padding") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Width and height are independent: either may be a number, a length text or absent.
class SizedBoxWebBuilder : public WebWidgetBuilder {
 public:
  SizedBoxWebBuilder() : WebWidgetBuilder("SizedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

 private:
  // Gives the CSS length for the named side, or an empty text that sizedBox takes as free.
  static std::string side_(const language::TovikElement& element, const std::string& name);
};

// The dotted name is separate from "SizedBox", and this variant ignores the element's own
// parameters.
class SizedBoxExpandWebBuilder : public WebWidgetBuilder {
 public:
  SizedBoxExpandWebBuilder() : WebWidgetBuilder("SizedBox.expand") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Sets both sides to zero whatever the child's size.
class SizedBoxShrinkWebBuilder : public WebWidgetBuilder {
 public:
  SizedBoxShrinkWebBuilder() : WebWidgetBuilder("SizedBox.shrink") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// One dimension sets both sides, so they cannot differ.
class SizedBoxSquareWebBuilder : public WebWidgetBuilder {
 public:
  SizedBoxSquareWebBuilder() : WebWidgetBuilder("SizedBox.square") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Minimum and maximum sizes come from one "constraints" object.
class ConstrainedBoxWebBuilder : public WebWidgetBuilder {
 public:
  ConstrainedBoxWebBuilder() : WebWidgetBuilder("ConstrainedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class LimitedBoxWebBuilder : public WebWidgetBuilder {
 public:
  LimitedBoxWebBuilder() : WebWidgetBuilder("LimitedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Derives the width from the available height.
class AspectRatioWebBuilder : public WebWidgetBuilder {
 public:
  AspectRatioWebBuilder() : WebWidgetBuilder("AspectRatio") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class ClipRRectWebBuilder : public WebWidgetBuilder {
 public:
  ClipRRectWebBuilder() : WebWidgetBuilder("ClipRRect") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// The decoration goes to the wrapper twice, as ready CSS and as the source object.
class DecoratedBoxWebBuilder : public WebWidgetBuilder {
 public:
  DecoratedBoxWebBuilder() : WebWidgetBuilder("DecoratedBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class ColoredBoxWebBuilder : public WebWidgetBuilder {
 public:
  ColoredBoxWebBuilder() : WebWidgetBuilder("ColoredBox") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class IntrinsicWidthWebBuilder : public WebWidgetBuilder {
 public:
  IntrinsicWidthWebBuilder() : WebWidgetBuilder("IntrinsicWidth") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// Also changes the child, not just the wrapper around it.
class IntrinsicHeightWebBuilder : public WebWidgetBuilder {
 public:
  IntrinsicHeightWebBuilder() : WebWidgetBuilder("IntrinsicHeight") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
