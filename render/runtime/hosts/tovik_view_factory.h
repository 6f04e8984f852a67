#pragma once

#include <string>

#include "quillon/views/view.h"

namespace tovik::render {

// The view of a route path.
class TovikViewFactory {
 public:
  virtual ~TovikViewFactory() = default;
  virtual quillon::ViewRef buildView(const std::string& path) = 0;
};

}  // namespace tovik::render
