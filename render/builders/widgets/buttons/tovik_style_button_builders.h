/*
 * Gives four button elements one shared implementation. The base class holds the kind, which its
 * build and paramTable methods branch on, and each subclass does no more than fix an element name
 * and a kind, so it can be created without arguments when the builders are registered.
 */
#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// What the text, elevated, outlined and filled buttons share: the same attributes, each on its
// own toolkit button.
class TovikStyleButtonBuilder : public TovikWidgetBuilder {
 public:
  // A new kind also needs a case in makeButton and in paramTable; without one, both fall through
  // to the filled button.
  enum class Kind { elevated, text, outlined, filled };
  TovikStyleButtonBuilder(std::string elementName, Kind kind)
      : TovikWidgetBuilder(std::move(elementName)), kind_(kind) {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;

 private:
  // Set at construction and not changed by the const methods.
  Kind kind_;
};

class TovikElevatedButtonBuilder : public TovikStyleButtonBuilder {
 public:
  TovikElevatedButtonBuilder() : TovikStyleButtonBuilder("ElevatedButton", Kind::elevated) {}
};

class TovikTextButtonBuilder : public TovikStyleButtonBuilder {
 public:
  TovikTextButtonBuilder() : TovikStyleButtonBuilder("TextButton", Kind::text) {}
};

class TovikOutlinedButtonBuilder : public TovikStyleButtonBuilder {
 public:
  TovikOutlinedButtonBuilder() : TovikStyleButtonBuilder("OutlinedButton", Kind::outlined) {}
};

class TovikFilledButtonBuilder : public TovikStyleButtonBuilder {
 public:
  TovikFilledButtonBuilder() : TovikStyleButtonBuilder("FilledButton", Kind::filled) {}
};

}  // namespace tovik::render
