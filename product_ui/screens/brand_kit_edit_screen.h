#pragma once

#include "product_ui/screens/brand_kit_edit_session.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The kit editor under "/brand-kit/:kitId": the chat pane, its drag handle and
// "chrome/brand_kit_edit" over the kit's draft (or the native fallback). While it is shown its
// draft is the one the draft element publishes.
class AiBrandKitEditScreen : public quillon::StatefulView {
 public:
  explicit AiBrandKitEditScreen(BrandKitEditInputs inputs, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), inputs(std::move(inputs)) {}
  BrandKitEditInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AiBrandKitEditScreen"; }
};

// The native fallback: the kit's name (its id when unnamed), the note that the interface did
// not load, "Save" (disabled while saving) and "Delete kit" (which asks first).
quillon::ViewRef brandKitEditFallback(quillon::BuildContext& context, BrandKitEditSession& session);

}  // namespace tovik::product_ui
