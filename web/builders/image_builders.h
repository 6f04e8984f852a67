#pragma once

// Pictures on the page: icons as ligatures of an icon font, images as "img", a background for
// repeats, or inline SVG that takes the text colour, and round avatars.

#include <string>
#include <vector>

#include "web/web_builder.h"

namespace tovik::web {

class IconWebBuilder : public WebWidgetBuilder {
 public:
  IconWebBuilder() : WebWidgetBuilder("Icon") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class ImageWebBuilder : public WebWidgetBuilder {
 public:
  ImageWebBuilder() : WebWidgetBuilder("Image") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  // The markup with a root that fills its box, when the root has a viewBox.
  static std::string sizedSvg(const std::string& markup);

 private:
  static std::vector<Binding> srcBindings_(const language::TovikElement& element);
};

class CircleAvatarWebBuilder : public WebWidgetBuilder {
 public:
  CircleAvatarWebBuilder() : WebWidgetBuilder("CircleAvatar") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
