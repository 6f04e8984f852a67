#pragma once

#include <functional>
#include <memory>

#include "quillon/navigation/overlay.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

class OverlayPortalState;

// Shows and hides the overlay child of the portal it is given to.
class OverlayPortalController {
 public:
  void show();
  void hide();
  void toggle() { isShowing() ? hide() : show(); }
  bool isShowing() const { return showing_; }

 private:
  friend class OverlayPortalState;
  OverlayPortalState* portal_ = nullptr;
  bool showing_ = false;
};

// Its child stays where it is in the tree; its overlay child, while shown, is drawn in the
// enclosing overlay above everything below it, with the themes around the portal.
class OverlayPortal : public StatefulView {
 public:
  OverlayPortal(std::shared_ptr<OverlayPortalController> controller, std::function<ViewRef(BuildContext&)> overlayChildBuilder,
                ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), controller(std::move(controller)), overlayChildBuilder(std::move(overlayChildBuilder)),
        child(std::move(child)) {}
  std::shared_ptr<OverlayPortalController> controller;
  std::function<ViewRef(BuildContext&)> overlayChildBuilder;
  ViewRef child;
  Overlay::Which overlay = Overlay::Which::nearest;
  std::unique_ptr<State> createState() const override;
};

class OverlayPortalState : public StateOf<OverlayPortal> {
 public:
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  friend class OverlayPortalController;
  void attach(OverlayPortalController& controller);
  void detach(OverlayPortalController& controller);
  void setShowing(bool showing);
  OverlayEntryRef entry_;
};

}  // namespace quillon
