#pragma once

#include "web/web_builder.h"

namespace tovik::web {

// The general box: size, padding, margin, decoration or colour, clipping, child alignment,
// constraints and a centred maximum width.
class ContainerWebBuilder : public WebWidgetBuilder {
 public:
  ContainerWebBuilder() : WebWidgetBuilder("Container") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
