/*
 * Publishes the brand kit library as rows with a count and a loading flag. A session loads the
 * kits at start and again when the revision notifies; load() hands the loader's future to the
 * coroutine apply(), which stores the result and announces it. values() and slot() only read what
 * is stored, so the previous kits stay on show during a reload.
 */
#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/brandkit/neutral_palette.h"
#include "product_ui/data/product_data_definitions.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

TovikValue kitRow(const BrandKitSummary& kit) {
  auto colours = std::make_shared<language::TovikList>();
  // Only the hex text is kept, in the order the kit holds its colours; the token names are not
  // published.
  for (const auto& [token, colour] : kit.colours) colours->items.push_back(TovikValue(argbHex(colour)));
  auto styles = std::make_shared<language::TovikList>();
  for (const BrandFontSummary& font : kit.fonts) {
    // A font without weights gets a row with no "weight" key at all; otherwise its first weight
    // stands for the rest.
    if (font.weights.empty())
      styles->items.push_back(productRow({{"family", font.family}, {"usage", font.usage}}));
    else
      styles->items.push_back(
          productRow({{"family", font.family}, {"usage", font.usage}, {"weight", font.weights.front()}}));
  }
  // The description and source are the same for every kit. The font family is that of the first
  // font, or empty text for a kit without fonts.
  return productRow({{"id", kit.id},
                     {"name", kit.name},
                     {"description", ""},
                     {"source", "manual"},
                     {"updatedAgo", kit.updatedAgo},
                     {"fontFamily", kit.fonts.empty() ? std::string() : kit.fonts.front().family},
                     {"colors", TovikValue(colours)},
                     {"textStyles", TovikValue(styles)},
                     {"logoCount", static_cast<std::int64_t>(kit.logos.size())},
                     {"spacingToken", kit.spacingLabel.value_or("")},
                     {"usageCount", kit.usageCount},
                     {"isActive", kit.active},
                     {"openAction", "open-kit:" + kit.id},
                     {"deleteAction", "delete-kit:" + kit.id}});
}

// The library's kits, loaded at start and again at each change of the library; loads overlap
// and the one that finishes last wins.
class BrandKitsSession final : public ProductDataSession,
                               public std::enable_shared_from_this<BrandKitsSession> {
 public:
  // With a loader, loading is on from the start, so a publication made before start() does not
  // pass for an empty library. Without one the session is ready at once and has no kits.
  BrandKitsSession(BrandKitCatalogLoader loader, quillon::Listenable* revision)
      : loader_(std::move(loader)), revision_(revision), loading_(bool(loader_)) {}

  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    // Taken here and not in the constructor, as weak_from_this() gives a usable pointer only once
    // a shared_ptr owns the session. The listener can then outlast the session without keeping it
    // alive.
    std::weak_ptr<BrandKitsSession> weak = weak_from_this();
    if (revision_)
      listening_ = revision_->addListener([weak] {
        if (auto self = weak.lock()) self->load(true);
      });
    // The first load was shown as running by the quiet first publication.
    load(false);
  }

  std::vector<TovikValue> values(const ProductDataInputs&) override {
    auto rows = std::make_shared<language::TovikList>();
    for (const BrandKitSummary& kit : kits_) rows->items.push_back(kitRow(kit));
    const auto count = static_cast<std::int64_t>(rows->items.size());
    return {TovikValue(rows), TovikValue(count), TovikValue(loading_)};
  }

  render::TovikAsyncState slot() const override {
    return loading_ ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  }

 private:
  // A reload announces the loading state before the loader is called, and leaves kits_ as it is
  // meanwhile.
  void load(bool announce) {
    if (!loader_) return;
    loading_ = true;
    if (announce) changed_();
    (void)apply(weak_from_this(), loader_());
  }

  // Static and given a weak pointer, so a running load does not keep the session alive.
  static base::Future<void> apply(std::weak_ptr<BrandKitsSession> weak,
                                  base::Future<std::vector<BrandKitSummary>> loading) {
    std::vector<BrandKitSummary> kits = co_await loading;
    // Locked only after the wait; if the session has gone by then, the result is dropped.
    std::shared_ptr<BrandKitsSession> self = weak.lock();
    if (!self) co_return;
    self->kits_ = std::move(kits);
    self->loading_ = false;
    self->changed_();
  }

  BrandKitCatalogLoader loader_;
  // Not owned, and null when there is no change to follow.
  quillon::Listenable* revision_;
  bool loading_;
  std::vector<BrandKitSummary> kits_;
  // Does nothing until start() replaces it, so it can be called without a check.
  std::function<void()> changed_ = [] {};
  quillon::ListenerHandle listening_;
};

}  // namespace

ProductDataDefinition brandKitsDataDefinition(BrandKitCatalogLoader loader, quillon::Listenable* revision) {
  ProductDataDefinition definition;
  definition.name = "BrandKitsData";
  definition.summary = "Publishes the brand kit library's kits with their colours, fonts and counts.";
  definition.outputs = {"items", "count", "loading"};
  definition.session = [loader, revision]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<BrandKitsSession>(loader, revision);
  };
  return definition;
}

}  // namespace tovik::product_ui
