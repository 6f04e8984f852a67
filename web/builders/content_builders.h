#pragma once

// Builders that put content on the page.

#include <optional>
#include <string>

#include "web/web_builder.h"

namespace tovik::web {

// Text and SelectableText: one "span" whose text is fixed at build time or follows a page
// variable or expression.
class TextWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

 private:
  static std::optional<std::string> fontWeight_(const std::optional<std::string>& weight);
  static void applyStyle_(const language::TovikElement& style, StyleMap& styles);
};

}  // namespace tovik::web
