#pragma once

#include <memory>

#include "base/async/future.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::render {

// The content update source; `status` is a reactive variable the `AppUpdate` element reads.
class TovikAppUpdateInterface {
 public:
  virtual ~TovikAppUpdateInterface() = default;
  virtual language::TovikSubscribeVariablePtr status() = 0;
  virtual base::Future<void> check() = 0;
  virtual base::Future<void> apply() = 0;
};

}  // namespace tovik::render
