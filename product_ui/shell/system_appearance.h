#pragma once

#include <memory>

#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace base {
class EventLoop;
}

namespace tovik::product_ui {

// The desktop's light or dark preference, read from the desktop portal's setting
// "org.freedesktop.appearance" "color-scheme" and followed through its change signal. Without
// a portal it stays light. The bus is watched on a thread of its own; what it hears is posted
// to the loop that made this object.
class SystemAppearance : public quillon::ChangeNotifier {
 public:
  explicit SystemAppearance(base::EventLoop& loop);
  ~SystemAppearance() override;
  SystemAppearance(const SystemAppearance&) = delete;
  SystemAppearance& operator=(const SystemAppearance&) = delete;

  bool isDark() const { return dark_; }

  // The portal's "color-scheme" value: 1 prefers dark; 0 (no preference) and 2 prefer light.
  static bool schemeIsDark(unsigned scheme) { return scheme == 1; }

 private:
  struct Watch;
  void apply(bool dark);

  bool dark_ = false;
  base::Lifetime alive_;
  std::shared_ptr<Watch> watch_;
};

}  // namespace tovik::product_ui
