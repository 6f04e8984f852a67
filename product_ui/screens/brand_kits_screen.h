#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
class Listenable;
}

namespace tovik::product_ui {

// What the brand kits screen is given by its element.
struct BrandKitsScreenInputs {
  std::function<base::Future<std::vector<BrandKitSummary>>()> loadBrandKits;
  // Notifies after a kit is created, saved or deleted anywhere in the studio.
  quillon::Listenable* brandKitsRevision = nullptr;
  // The new kit's uid; the screen opens its editor when there is one.
  std::function<base::Future<std::string>(const std::string& name)> createBrandKit;
  std::function<base::Future<void>(const std::string& id)> deleteBrandKit;
  MarkupLoader loadMarkup;
  // The product window's router when none.
  std::function<void(const std::string& path)> navigate;
};

// "chrome/brand_kits" over the library's kits, with the native page when the document cannot be
// shown. Kits open under "/brand-kit/" + id; every deletion, the document's and the page's, is
// asked about first.
class AiBrandKitsScreen : public quillon::StatefulView {
 public:
  explicit AiBrandKitsScreen(BrandKitsScreenInputs inputs, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), inputs(std::move(inputs)) {}
  BrandKitsScreenInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AiBrandKitsScreen"; }
};

}  // namespace tovik::product_ui
