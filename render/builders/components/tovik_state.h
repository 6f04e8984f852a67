#pragma once

#include "render/pipeline/canvas/tovik_component.h"

namespace tovik::render {

// `*State`: passes layout, paint and hit testing straight to its child.
class TovikState : public TovikSingleChildComponent {
 public:
  std::string typeName() const override { return "TovikState"; }
};

}  // namespace tovik::render
