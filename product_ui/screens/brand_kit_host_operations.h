#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "product_ui/screens/brand_kit_edit_session.h"
#include "product_ui/screens/shown_context.h"

namespace tovik::product_ui {

// The host's operations on the brand kit library that the two kit screens use; the registration
// raises the kits' revision after a creation, a save or a deletion finished.
struct BrandKitHostOperations {
  // The new kit's uid (empty when it could not be read back).
  std::function<base::Future<std::string>(const std::string& name)> create;
  std::function<base::Future<void>(const std::string& id)> remove;
  std::function<base::Future<void>(const BrandKitSaveRequest& request)> save;
  std::function<base::Future<std::optional<BrandKitDraftView>>(const std::string& id)> loadView;
  std::function<base::Future<std::optional<std::vector<std::string>>>(const std::string& id)> usage;
  std::function<void(const std::optional<language::TovikValue>& snapshot)> publishContext;
  std::function<quillon::ViewRef(quillon::BuildContext&)> chatPane;
  std::function<base::Future<std::optional<VendoredKitFile>>(const std::string& id, const std::string& slug)>
      vendorFont;
  std::function<base::Future<std::optional<std::string>>()> importLocalFont;
  // A picked image copied into the kit of the id: its kit-relative path.
  std::function<base::Future<std::optional<std::string>>(const std::string& id, ShownContext screen)>
      uploadLogo;
  std::function<base::Future<std::optional<VendoredKitFile>>(const std::string& id, const std::string& slug)>
      vendorIcon;
  // Notifies when the open project's data change.
  quillon::Listenable* projectDataRevision = nullptr;
  // Notifies when the library changed outside the kit screens (an agent's new kit).
  quillon::Listenable* kitsChangedElsewhere = nullptr;
};

}  // namespace tovik::product_ui
