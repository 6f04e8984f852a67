#pragma once

#include <functional>
#include <string>
#include <vector>

#include "product_ui/brandkit/brand_kit_summary.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The brand kits screen's native page: the header with "Add Brand Kit", the search, the source
// chips, the grid or list switch and the kit cards. The search, the chip and the mode live as
// long as the page; the kits and what the actions do come from the screen.
class BrandKitsPage : public quillon::StatefulView {
 public:
  BrandKitsPage(std::vector<BrandKitSummary> kits, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), kits(std::move(kits)) {}
  std::vector<BrandKitSummary> kits;
  // With the trimmed, non-empty name the dialog gave.
  std::function<void(const std::string& name)> onCreate;
  std::function<void(const std::string& id)> onOpen;
  // Asks before it deletes.
  std::function<void(const BrandKitSummary& kit)> onDelete;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "BrandKitsPage"; }
};

}  // namespace tovik::product_ui
