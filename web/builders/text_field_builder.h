/*
 * Declares the builders that turn text input elements, and the form around them, into web nodes. A
 * field is made in two steps: buildInput returns a TextFieldInput, and assemble takes that value
 * with the child and an optional error node and returns the finished node. Both steps are public
 * and static, so another builder can run them without a TextFieldWebBuilder, passing the same
 * element to each. The builders declare no fields of their own, so whatever one step leaves for
 * the next travels in the struct.
 */
#pragma once

// Text fields: a native input or text area drawn as a material-style field, bound to a page
// variable both ways; form fields add a name and rules the page's form runtime checks.

#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "web/web_builder.h"

namespace tovik::language {
// A forward declaration is enough because this header only names the type inside a shared_ptr;
// code that reads the decoration's members needs the full definition.
class TovikObjectElement;
}

namespace tovik::web {

enum class FieldLines { single, multi };

// Carries the result of buildInput into assemble. The decoration is held by shared ownership, so
// it stays alive for as long as the struct does, while the private helpers below borrow it as a
// raw pointer.
struct TextFieldInput {
  StyleMap geometry;
  std::shared_ptr<language::TovikObjectElement> decoration;
  WebNodePtr input;
  FieldLines lines = FieldLines::single;
};

class TextFieldWebBuilder : public WebWidgetBuilder {
 public:
  TextFieldWebBuilder() : WebWidgetBuilder("TextField") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

  static TextFieldInput buildInput(const language::TovikElement& element);
  // The field comes in by value, so a caller can move it in and should not use its own copy
  // afterwards. Leaving out errorNode passes null, which means no error node is supplied.
  static WebNodePtr assemble(const language::TovikElement& element, TextFieldInput field, WebNodePtr child,
                             WebNodePtr errorNode = nullptr);
  // The result is optional, so a caller has to handle "no shadow" apart from an empty string.
  static std::optional<std::string> borderShadow(const language::TovikElement* border,
                                                 const std::string& kind);
  static std::string autocomplete(const std::vector<std::string>& hints, bool obscured);

 private:
  // Works in two directions: it can change the input through the reference and also hands styles
  // back, so dropping the returned map loses part of the result.
  static StyleMap applyGeometry_(const language::TovikElement& element,
                                 const language::TovikElement* decoration, WebNode& input,
                                 bool plainTextField);
  static void applyBrowserHints_(const language::TovikElement& element, WebNode& input, FieldLines lines,
                                 bool obscured);
  static WebNodePtr label_(const language::TovikElement& decoration, const std::string& text);
  static WebNodePtr affixText_(const std::string& text);
  static WebNodePtr subRow_(const language::TovikElement& element, const language::TovikElement* decoration,
                            WebNodePtr errorNode);
  static WebNodePtr counter_(const language::TovikElement& element, const language::TovikElement* decoration);
  static WebNodePtr iconSlot_(const language::TovikElement& element, WebNodePtr child);
};

class TextFormFieldWebBuilder : public WebWidgetBuilder {
 public:
  TextFormFieldWebBuilder() : WebWidgetBuilder("TextFormField") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  // One rule per attribute of the validators object: its name, then its arguments.
  static std::vector<std::vector<language::TovikValue>> rules(const language::TovikElement* validators);
};

class FormWebBuilder : public WebMultiBuilder {
 public:
  FormWebBuilder() : WebMultiBuilder("Form") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

class CupertinoTextFieldWebBuilder : public WebWidgetBuilder {
 public:
  CupertinoTextFieldWebBuilder() : WebWidgetBuilder("CupertinoTextField") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

class SearchBarWebBuilder : public WebWidgetBuilder {
 public:
  SearchBarWebBuilder() : WebWidgetBuilder("SearchBar") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
