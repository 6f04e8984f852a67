#pragma once

// Builders a test adds to the render host's default register for as long as it lives. The
// register lives as long as the process, and a builder often holds the test's own objects: when
// the test ends, each name gets back the builder it had before (or none), so a later test in the
// same process never builds through one whose objects are gone.

#include <string>
#include <utility>
#include <vector>

#include "render/register/tovik_register.h"

namespace tovik::render::testing {

class ScopedBuilders {
 public:
  ScopedBuilders() = default;
  explicit ScopedBuilders(const std::vector<TovikElementBuilderPtr>& builders) { add(builders); }
  ScopedBuilders(const ScopedBuilders&) = delete;
  ScopedBuilders& operator=(const ScopedBuilders&) = delete;
  ~ScopedBuilders() {
    TovikRegister& tovikRegister = TovikRegister::defaultRegister();
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
      if (it->second)
        tovikRegister.addAllBuilders({it->second});
      else
        tovikRegister.removeBuilder(it->first);
    }
  }

  void add(const std::vector<TovikElementBuilderPtr>& builders) {
    TovikRegister& tovikRegister = TovikRegister::defaultRegister();
    for (const TovikElementBuilderPtr& builder : builders) {
      if (builder) previous_.emplace_back(builder->elementName(), tovikRegister.builderFor(builder->elementName()));
    }
    tovikRegister.addAllBuilders(builders);
  }

 private:
  std::vector<std::pair<std::string, TovikElementBuilderPtr>> previous_;
};

}  // namespace tovik::render::testing
