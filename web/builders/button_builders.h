#pragma once

// The buttons: material-style buttons share one HTML "button" with a common base style, the
// variant's colours, and a press wired to a page callback, a function in a page variable or an
// action text; the plain and iOS-style buttons have small builders of their own.

#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "web/web_builder.h"

namespace tovik::web {

enum class ButtonKind { text, icon };

WebNodePtr buildButton(const language::TovikElement& element, WebNodePtr child, const StyleMap& defaults,
                       ButtonKind kind = ButtonKind::text);

// A single-quoted script string literal of the text.
std::string buttonJsString(const std::string& text);

// The material-style variants: each passes its own default styles to buildButton.
class MaterialButtonWebBuilder : public WebWidgetBuilder {
 public:
  MaterialButtonWebBuilder(std::string name, StyleMap defaults, ButtonKind kind = ButtonKind::text)
      : WebWidgetBuilder(std::move(name)), defaults_(std::move(defaults)), kind_(kind) {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

 private:
  StyleMap defaults_;
  ButtonKind kind_;
};

class ElevatedButtonWebBuilder : public MaterialButtonWebBuilder {
 public:
  ElevatedButtonWebBuilder();
};

class FilledButtonWebBuilder : public MaterialButtonWebBuilder {
 public:
  FilledButtonWebBuilder();
};

class TextButtonWebBuilder : public MaterialButtonWebBuilder {
 public:
  TextButtonWebBuilder();
};

class OutlinedButtonWebBuilder : public MaterialButtonWebBuilder {
 public:
  OutlinedButtonWebBuilder();
};

class IconButtonWebBuilder : public MaterialButtonWebBuilder {
 public:
  IconButtonWebBuilder();
};

class FloatingActionButtonWebBuilder : public WebWidgetBuilder {
 public:
  FloatingActionButtonWebBuilder() : WebWidgetBuilder("FloatingActionButton") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// The plain `Button`: no class or base styles, and only an `onTap` callback.
class ButtonWebBuilder : public WebWidgetBuilder {
 public:
  ButtonWebBuilder() : WebWidgetBuilder("Button") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class CupertinoButtonWebBuilder : public WebWidgetBuilder {
 public:
  CupertinoButtonWebBuilder() : WebWidgetBuilder("CupertinoButton") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

// CupertinoDialogAction and CupertinoActionSheetAction.
class CupertinoActionWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
