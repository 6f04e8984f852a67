#pragma once

#include "render/runtime/hosts/tovik_view_factory.h"

namespace tovik::app {

// The renderer's view factory in the studio: a route path shows that document of the interface project.
class DefaultTovikViewFactory : public render::TovikViewFactory {
 public:
  quillon::ViewRef buildView(const std::string& path) override;
};

}  // namespace tovik::app
