#pragma once

// A paint parameter that moves in the browser: a page variable, or an expression that reads one.

#include <memory>

#include "web/web_node.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

struct PaintSource {
  std::shared_ptr<language::TovikSubscribeVariable> variable;
  std::shared_ptr<language::TovikExpressionContext> expression;
  explicit operator bool() const { return variable || expression; }
};

PaintSource paintReactiveRaw(const language::TovikElement& element, const char* name);

}  // namespace tovik::web
