/*
 * Declares the shared base that ties a drawing to a native input and the concrete controls built
 * on it. A subclass passes its input type, bound parameter and DOM property to the base
 * constructor, then supplies visual and, where needed, decorate; build calls them in the order
 * decorate, visual.
 */
#pragma once

// On/off and range controls: a drawing made of spans, and, when the control is tied to page
// state, a native input lying invisibly over it that takes the user's clicks and keys.

#include <optional>
#include <string>
#include <vector>

#include "web/web_builder.h"

namespace tovik::web {

// The shell of every control; the input, when there is one, comes before the drawn box.
WebNodePtr controlShell(bool enabled, WebNodePtr input, const std::string& kindClass, bool on,
                        const StyleMap& properties, std::vector<WebNodePtr> extra = {}, bool mixed = false);
// Holds --rctl-active alone, or nothing when no colour is given; callers add further properties to
// the result.
StyleMap controlVars(const std::optional<std::string>& activeColour);

class WebControlBuilder : public WebWidgetBuilder {
 public:
  // valueParameter names the element's parameter to bind, property the input's side of that
  // binding. "checked" selects the on/off handling in build; any other property is treated as a
  // plain value.
  WebControlBuilder(std::string name, std::string inputType, std::string valueParameter, std::string property,
                    std::optional<std::string> valueKind)
      : WebWidgetBuilder(std::move(name)),
        inputType_(std::move(inputType)),
        valueParameter_(std::move(valueParameter)),
        property_(std::move(property)),
        valueKind_(std::move(valueKind)) {}

  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
  // Receives null when the value is fixed, and otherwise owns the finished input and must place it
  // in the result.
  virtual WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const = 0;
  // Called only when there is an input, before visual.
  virtual void decorate(const language::TovikElement& element, WebNode& input) const;

 protected:
  // Depends on the exact name given to the constructor, so renaming the radio's builder would
  // switch off its group comparison.
  bool isRadio_() const { return name() == "Radio"; }

 private:
  std::string inputType_;
  std::string valueParameter_;
  std::string property_;
  // Empty for radios, which carry their option as a literal instead.
  std::optional<std::string> valueKind_;
};

class SliderWebBuilder : public WebControlBuilder {
 public:
  SliderWebBuilder() : WebControlBuilder("Slider", "range", "value", "value", "number") {}
  WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const override;
  void decorate(const language::TovikElement& element, WebNode& input) const override;
};

class CheckboxWebBuilder : public WebControlBuilder {
 public:
  CheckboxWebBuilder() : WebControlBuilder("Checkbox", "checkbox", "value", "checked", "bool") {}
  WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const override;
};

class RadioWebBuilder : public WebControlBuilder {
 public:
  // Binds groupValue, not value: value is the fixed option this radio is compared with.
  RadioWebBuilder() : WebControlBuilder("Radio", "radio", "groupValue", "checked", std::nullopt) {}
  WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const override;
  void decorate(const language::TovikElement& element, WebNode& input) const override;
};

class SwitchWebBuilder : public WebControlBuilder {
 public:
  SwitchWebBuilder() : WebControlBuilder("Switch", "checkbox", "value", "checked", "bool") {}
  WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const override;
  void decorate(const language::TovikElement& element, WebNode& input) const override;
};

class CupertinoSwitchWebBuilder : public WebControlBuilder {
 public:
  // Set up like the plain switch; the two differ in class, colours and fallback accent.
  CupertinoSwitchWebBuilder()
      : WebControlBuilder("CupertinoSwitch", "checkbox", "value", "checked", "bool") {}
  WebNodePtr visual(const language::TovikElement& element, WebNodePtr input) const override;
  void decorate(const language::TovikElement& element, WebNode& input) const override;
};

// A static drawing of a slider; never bound.
class CupertinoSliderWebBuilder : public WebWidgetBuilder {
 public:
  CupertinoSliderWebBuilder() : WebWidgetBuilder("CupertinoSlider") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
