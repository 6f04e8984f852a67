#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor_ui/design_system/brand_kit_view.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {

// The studio's own panel for the open project's design system: the applied brand kit's tokens,
// or the studio's where the kit has none, previewed light or dark; a menu to apply a kit of the
// library or detach the applied one, and a banner offering to refresh a kit that changed.
class DesignSystemPanel : public quillon::StatefulView {
 public:
  using KitOptions = std::function<base::Future<std::vector<BrandKitOption>>()>;
  using LoadApplied = std::function<base::Future<std::optional<BrandKitView>>()>;
  using ApplyKit = std::function<base::Future<void>(const std::string& kitId)>;
  using KitOperation = std::function<base::Future<void>()>;
  using IsStale = std::function<base::Future<bool>()>;

  DesignSystemPanel(KitOptions kitOptions, LoadApplied loadApplied, ApplyKit applyKit, KitOperation detachKit,
                    IsStale isStale, KitOperation refreshKit, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        kitOptions(std::move(kitOptions)),
        loadApplied(std::move(loadApplied)),
        applyKit(std::move(applyKit)),
        detachKit(std::move(detachKit)),
        isStale(std::move(isStale)),
        refreshKit(std::move(refreshKit)) {}

  KitOptions kitOptions;
  LoadApplied loadApplied;
  ApplyKit applyKit;
  KitOperation detachKit;
  IsStale isStale;
  KitOperation refreshKit;

  std::unique_ptr<quillon::State> createState() const override;
};

// One entry of the kit menu: a label and its value ("apply:" and a kit id, "create" or
// "detach"); a divider has neither.
struct DesignSystemMenuEntry {
  std::string label;
  std::string value;
  bool divider = false;
  bool operator==(const DesignSystemMenuEntry&) const = default;
};
std::vector<DesignSystemMenuEntry> designSystemMenuEntries(const std::vector<BrandKitOption>& options,
                                                           bool kitApplied, bool russian);

}  // namespace tovik::editor_ui
