#pragma once

// The material-style buttons: one HTML "button" with a common base style, the variant's
// colours, and its press wired to a page callback or to a function held in a page variable.

#include "language/elements/tovik_ordered_map.h"
#include "web/src/web_builder.h"

namespace tovik::web {

WebNodePtr buildButton(const language::TovikElement& element, WebNodePtr child, const StyleMap& defaults,
                       bool iconButton = false);

class ButtonWebBuilder : public WebWidgetBuilder {
 public:
  // The element name picks the variant's default styles.
  explicit ButtonWebBuilder(std::string name);
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

 private:
  StyleMap defaults_;
};

}  // namespace tovik::web
