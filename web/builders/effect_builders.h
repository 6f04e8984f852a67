#pragma once

// Builders that filter, mask or transform their one child with CSS filters, blend overlays,
// masks and transforms.

#include <optional>
#include <string>

#include "web/web_builder.h"

namespace tovik::web {

// Whether a CSS transform text draws in depth, so its parent needs a 3D rendering context.
bool isThreeDTransform(const std::optional<std::string>& transform);

class ColorFilteredWebBuilder : public WebWidgetBuilder {
 public:
  ColorFilteredWebBuilder() : WebWidgetBuilder("ColorFiltered") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class BackdropFilterWebBuilder : public WebWidgetBuilder {
 public:
  BackdropFilterWebBuilder() : WebWidgetBuilder("BackdropFilter") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class ImageFilteredWebBuilder : public WebWidgetBuilder {
 public:
  ImageFilteredWebBuilder() : WebWidgetBuilder("ImageFiltered") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  // The warning for unequal blur radii, which CSS cannot draw.
  static std::optional<std::string> axisProblem(const language::TovikElement& element);
};

class ShaderMaskWebBuilder : public WebWidgetBuilder {
 public:
  ShaderMaskWebBuilder() : WebWidgetBuilder("ShaderMask") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class TransformWebBuilder : public WebWidgetBuilder {
 public:
  TransformWebBuilder() : WebWidgetBuilder("Transform") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  static std::optional<std::string> cssTransform(const language::TovikElement& element);
  static std::optional<std::string> cssTransformOrigin(const language::TovikElement& element);
};

}  // namespace tovik::web
