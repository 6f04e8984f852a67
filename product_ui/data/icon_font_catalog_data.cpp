/*
 * Publishes the host's icon fonts that pass a query, with sample glyph names added as their
 * previews are prepared. IconFontCatalogSession loads the catalogue once in start(), then warm()
 * walks the leading matches one at a time, and a changed query starts another walk. values() and
 * warm() share the same filter, so previews are prepared for the fonts at the top of the published
 * list. The coroutines hold the session weakly across each wait and lock it again afterwards.
 */
#include <algorithm>
#include <map>
#include <set>

#include "product_ui/data/font_catalog_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// Matches on the family alone and keeps the catalogue's order; a blank query lets all entries
// through.
std::vector<editor::AiIconFontEntry> iconFontsPassing(const std::vector<editor::AiIconFontEntry>& entries,
                                                      const std::string& text) {
  const std::string query = catalogQueryOf(text);
  std::vector<editor::AiIconFontEntry> passing;
  for (const editor::AiIconFontEntry& entry : entries)
    if (catalogMatches(entry.family, query)) passing.push_back(entry);
  return passing;
}

// A null pointer gives an empty list, so "sampleNames" is a list even before the preview is ready.
TovikValue iconSampleList(const std::vector<std::string>* names) {
  auto list = std::make_shared<language::TovikList>();
  if (names)
    for (const std::string& name : *names) list->items.push_back(TovikValue(name));
  return TovikValue(list);
}

// The icon font catalogue loaded once per element, with sample glyph names per slug once their
// preview answered; each family is offered to the preview at most once while the element lives.
class IconFontCatalogSession final : public ProductDataSession,
                                     public std::enable_shared_from_this<IconFontCatalogSession> {
 public:
  // The quiet first publication already shows the first load running.
  explicit IconFontCatalogSession(FontCatalogCallbacks callbacks)
      : callbacks_(std::move(callbacks)), loading_(bool(callbacks_.loadIconCatalog)) {}

  // The callback is stored before the load begins, because load() calls it when it finishes.
  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    (void)load(weak_from_this());
  }

  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    // Kept for warm(), which gets no inputs and works with the query and limit of the latest
    // publication.
    query_ = inputs.text("query");
    warm_ = inputs.integer("warm", 12);
    auto rows = std::make_shared<language::TovikList>();
    for (const editor::AiIconFontEntry& entry : iconFontsPassing(entries_, query_)) {
      auto samples = samples_.find(entry.slug);
      const bool ready = samples != samples_.end();
      rows->items.push_back(productRow({{"slug", entry.slug},
                                        {"previewSlug", "catalog:" + entry.slug},
                                        {"family", entry.family},
                                        {"styled", entry.styled},
                                        {"cached", entry.cached},
                                        {"local", entry.local},
                                        {"sampleNames", iconSampleList(ready ? &samples->second : nullptr)},
                                        {"previewReady", ready},
                                        {"useAction", "bk.icon.use:" + entry.slug}}));
    }
    const auto count = static_cast<std::int64_t>(rows->items.size());
    return {TovikValue(rows), TovikValue(count), TovikValue(loading_), TovikValue(error_)};
  }

  render::TovikAsyncState slot() const override {
    return loading_ ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  }

  // A walk started here may overlap one that is still waiting; tried_ stops the two from preparing
  // the same family twice.
  void updated(const ProductDataInputs& before, const ProductDataInputs& now) override {
    if (before.text("query") != now.text("query")) (void)warm(weak_from_this());
  }

 private:
  static base::Future<void> load(std::weak_ptr<IconFontCatalogSession> weak) {
    std::shared_ptr<IconFontCatalogSession> self = weak.lock();
    std::optional<std::vector<editor::AiIconFontEntry>> loaded;
    if (self->callbacks_.loadIconCatalog) {
      try {
        base::Future<std::vector<editor::AiIconFontEntry>> loading = self->callbacks_.loadIconCatalog();
        // The strong pointer is dropped once the callback has been called, so a slow catalogue
        // doesn't keep a removed element's session alive.
        self.reset();
        loaded = co_await loading;
      } catch (...) {
      }
    }
    self = weak.lock();
    if (!self) co_return;
    if (loaded) self->entries_ = std::move(*loaded);
    // Set only when the load threw or there is no callback; a catalogue that loads with no fonts
    // is not an error.
    self->error_ = !loaded;
    self->loading_ = false;
    self->changed_();
    // Released before the warming, which this coroutine waits for and which may take many
    // previews.
    self.reset();
    base::Future<void> warming = warm(weak);
    co_await warming;
  }

  static base::Future<void> warm(std::weak_ptr<IconFontCatalogSession> weak) {
    std::shared_ptr<IconFontCatalogSession> self = weak.lock();
    if (!self || !self->callbacks_.ensureIconPreview) co_return;
    // A copy of the matches, so the loop and the references passed to the callback stay valid if
    // entries_ or the session goes away during a wait.
    std::vector<editor::AiIconFontEntry> visible = iconFontsPassing(self->entries_, self->query_);
    // The clamp lets resize only shrink the list: a limit of 12 with 5 matches keeps 5, with 40
    // matches it keeps 12, and a negative limit keeps none.
    visible.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(self->warm_, 0, static_cast<std::int64_t>(visible.size()))));
    for (const editor::AiIconFontEntry& entry : visible) {
      // The family is marked before the wait, so an overlapping walk skips it. The mark stays
      // after a failure, which means a failed preview is not tried again in this session.
      if (!self->tried_.insert(entry.family).second) continue;
      std::optional<std::vector<std::string>> names;
      try {
        base::Future<std::optional<std::vector<std::string>>> preparing =
            self->callbacks_.ensureIconPreview(entry.slug, entry.family);
        self.reset();
        // A throw leaves names empty, and the walk goes on to the next font.
        names = co_await preparing;
      } catch (...) {
      }
      // Locked again here because the rest of this pass and the start of the next one both use the
      // session.
      self = weak.lock();
      if (!self) co_return;
      // An empty answer is not stored, so previewReady stays false for that font.
      if (names && !names->empty()) {
        self->samples_[entry.slug] = std::move(*names);
        // Publishes after each font, so samples appear one by one without waiting for the whole
        // walk.
        self->changed_();
      }
    }
  }

  FontCatalogCallbacks callbacks_;
  bool loading_;
  bool error_ = false;
  std::vector<editor::AiIconFontEntry> entries_;
  std::map<std::string, std::vector<std::string>> samples_;
  std::set<std::string> tried_;
  std::string query_;
  std::int64_t warm_ = 12;
  std::function<void()> changed_ = [] {};
};

}  // namespace

ProductDataDefinition iconFontCatalogDataDefinition(FontCatalogCallbacks callbacks) {
  ProductDataDefinition definition;
  definition.name = "IconFontCatalogData";
  definition.summary = "Publishes the icon font library's fonts, filtered, with sample glyph names.";
  definition.outputs = {"items", "count", "loading", "error"};
  definition.texts = {"query"};
  definition.settings = {{"warm", "int"}};
  // Each element gets its own session with its own samples and tried families; nothing is shared
  // between elements.
  definition.session = [callbacks]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<IconFontCatalogSession>(callbacks);
  };
  return definition;
}

}  // namespace tovik::product_ui
