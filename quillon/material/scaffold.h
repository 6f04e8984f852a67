#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/floating_action_button_location.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// The material-style page: an app bar over a body, a bottom bar and a persistent bottom sheet
// below it, a floating action button, and drawers that slide over it from the sides.
class Scaffold : public StatefulView {
 public:
  explicit Scaffold(KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  ViewRef body;
  // A view that states its preferred size (an app bar, a tab bar or a preferred-size box);
  // any other view is given the standard toolbar height.
  ViewRef appBar;
  ViewRef floatingActionButton;
  std::optional<FloatingActionButtonLocation> floatingActionButtonLocation;
  ViewRef drawer;
  ViewRef endDrawer;
  ViewRef bottomNavigationBar;
  ViewRef bottomSheet;
  // A message shown above the bottom bar; the floating button moves up to clear it.
  ViewRef snackBar;
  std::optional<Color> backgroundColor;
  std::optional<bool> resizeToAvoidBottomInset;
  // Whether the app bar reaches up under the status area.
  bool primary = true;
  bool extendBody = false;
  bool extendBodyBehindAppBar = false;
  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "Scaffold"; }
};

}  // namespace quillon
