#pragma once

#include "render/pipeline/canvas/tovik_component.h"

namespace tovik::render {

// `*Stack`: its children over each other, each given the stack's whole area.
class TovikStack : public TovikMultiChildrenComponent {
 public:
  std::string typeName() const override { return "TovikStack"; }
};

}  // namespace tovik::render
