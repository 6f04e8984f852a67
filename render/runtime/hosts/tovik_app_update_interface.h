#pragma once

#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"
#include "render/runtime/hosts/tovik_app_update_status.h"

namespace tovik::render {

// The content update source the `AppUpdate` element reads; listeners hear of every new status.
class TovikAppUpdateInterface : public quillon::ChangeNotifier {
 public:
  ~TovikAppUpdateInterface() override = default;
  virtual TovikAppUpdateStatus status() const = 0;
  // Whether a pending revision can be applied now.
  virtual bool canApply() const = 0;
  virtual base::Future<void> apply() = 0;
  virtual base::Future<void> check() = 0;
};

}  // namespace tovik::render
