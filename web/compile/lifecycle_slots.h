#pragma once

// The "loading", "error" and "ready" children of a data element, each none when absent.

#include <memory>

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

struct LifecycleSlots {
  std::shared_ptr<language::TovikElement> loading;
  std::shared_ptr<language::TovikElement> error;
  std::shared_ptr<language::TovikElement> ready;
};

}  // namespace tovik::web
