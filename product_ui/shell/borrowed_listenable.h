#pragma once

#include <memory>

#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

// Listens without owning: the controllers outlive every view.
inline std::shared_ptr<quillon::Listenable> borrowedListenable(quillon::Listenable* listenable) {
  return std::shared_ptr<quillon::Listenable>(std::shared_ptr<void>(), listenable);
}

}  // namespace tovik::product_ui
