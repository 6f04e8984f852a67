#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "project/brandkit/brand_kit.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/element.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

class BrandKitDraft;

// The stored kit of a uid; none when the library holds no such kit.
using BrandKitLoader = std::function<base::Future<std::optional<project::BrandKit>>(const std::string& uid)>;

// What the open brand kit editor shares with the product elements.
struct BrandKitEditing {
  // Section slots that documents can place; empty while no editor adds any.
  static std::map<std::string, std::function<quillon::ViewRef(quillon::BuildContext&)>> sections;
  // The open editor's draft; none while no kit is being edited.
  static std::shared_ptr<BrandKitDraft> draft;
  // Notified when another draft is opened or the open one is closed.
  static quillon::ChangeNotifier& switched();
  // Makes `next` the open draft (none closes it) and tells the elements that follow it.
  static void open(std::shared_ptr<BrandKitDraft> next);
};

// Loads the kit, seeds a fresh draft from it and makes that the open draft; an unknown kit
// leaves the open draft as it is.
base::Future<void> openBrandKitForEditing(BrandKitLoader loader, std::string uid);

// "open-kit:" opens the library's kit for editing; a "bk." row action edits the open draft (and
// the clipboard takes a copied colour). False for anything else.
bool handleBrandKitAction(const std::string& action, const BrandKitLoader& load);

// Carries out a "bk." action that a draft row published. `copy` takes a colour for the
// clipboard. False for actions that need the editor screen (fonts, saving) or are not "bk.".
bool handleBrandKitDraftAction(BrandKitDraft& draft, const std::string& action,
                               const std::function<void(const std::string&)>& copy);

}  // namespace tovik::product_ui
