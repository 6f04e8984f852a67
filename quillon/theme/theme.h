#pragma once

#include "quillon/theme/theme_data.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// Gives material-style views below it their theme (and icons its icon theme).
class Theme : public StatelessView {
 public:
  Theme(ThemeData data, ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), data(std::move(data)), child(std::move(child)) {}
  ThemeData data;
  ViewRef child;
  ViewRef build(BuildContext& context) const override;
  // The enclosing theme, or the default light theme.
  static const ThemeData& of(BuildContext& context);
  static const ThemeData* maybeOf(BuildContext& context);
};

// The inherited part of a Theme, which dependents listen to.
class InheritedTheme : public InheritedView {
 public:
  InheritedTheme(ThemeData data, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), data(std::move(data)) {}
  ThemeData data;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const InheritedTheme&>(old).data != data;
  }
};

}  // namespace quillon
