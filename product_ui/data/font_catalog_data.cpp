/*
 * Publishes the font catalogue filtered by the document's inputs, and prepares previews for the
 * first rows that pass. A session loads the catalogue once in load(), announces it, then goes on
 * to warm(), which asks for previews one after another and announces those that succeed. values()
 * stores the filter it was given, and warm() works from that stored filter. Both coroutines give
 * up their owning pointer before they wait, so an element can go away in the middle of a load.
 */
#include <algorithm>
#include <set>

#include "product_ui/data/font_catalog_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// What the font rows are filtered by.
struct FontCatalogFilter {
  std::string query;
  std::string category;
  bool cyrillicOnly = false;
  bool variableOnly = false;
  // How many of the first passing rows get their preview prepared; it does not affect which rows
  // are shown.
  std::int64_t warm = 12;
  bool operator==(const FontCatalogFilter&) const = default;

  static FontCatalogFilter of(const ProductDataInputs& inputs) {
    return {inputs.text("query"), inputs.text("category"), inputs.flag("cyrillicOnly"),
            inputs.flag("variableOnly"), inputs.integer("warm", 12)};
  }
  // Leaves out "warm", so a change of that number alone does not start another round of previews.
  bool sameRows(const FontCatalogFilter& other) const {
    return query == other.query && category == other.category && cyrillicOnly == other.cyrillicOnly &&
           variableOnly == other.variableOnly;
  }
};

bool fontHasCyrillic(const editor::AiFontEntry& entry) {
  return std::find(entry.subsets.begin(), entry.subsets.end(), "cyrillic") != entry.subsets.end();
}

// A font has to pass every filter that is set, and the catalogue's order is kept. The category
// must match exactly, while the query is normalised once and looked for inside the family name.
// The result holds copies, so warm() can keep it across its waits.
std::vector<editor::AiFontEntry> fontsPassing(const std::vector<editor::AiFontEntry>& entries,
                                              const FontCatalogFilter& filter) {
  const std::string query = catalogQueryOf(filter.query);
  std::vector<editor::AiFontEntry> passing;
  for (const editor::AiFontEntry& entry : entries) {
    if (!catalogMatches(entry.family, query)) continue;
    if (!filter.category.empty() && entry.category != filter.category) continue;
    if (filter.cyrillicOnly && !fontHasCyrillic(entry)) continue;
    if (filter.variableOnly && !entry.variable) continue;
    passing.push_back(entry);
  }
  return passing;
}

// The catalogue loaded once per element, and the families whose preview is ready; each family is
// offered to the preview at most once while the element lives.
class FontCatalogSession final : public ProductDataSession,
                                 public std::enable_shared_from_this<FontCatalogSession> {
 public:
  // The quiet first publication already shows the first load running.
  explicit FontCatalogSession(FontCatalogCallbacks callbacks)
      : callbacks_(std::move(callbacks)), loading_(bool(callbacks_.loadFontCatalog)) {}

  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    (void)load(weak_from_this());
  }

  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    // Kept for warm(), which receives no inputs of its own.
    filter_ = FontCatalogFilter::of(inputs);
    auto rows = std::make_shared<language::TovikList>();
    // A preview counts as ready when the entry is already cached or when warm() has prepared its
    // family during this session.
    for (const editor::AiFontEntry& entry : fontsPassing(entries_, filter_))
      rows->items.push_back(productRow({{"slug", entry.slug},
                                        {"family", entry.family},
                                        {"sub", entry.category},
                                        {"hasCyrillic", fontHasCyrillic(entry)},
                                        {"variable", entry.variable},
                                        {"cached", entry.cached},
                                        {"local", entry.local},
                                        {"previewReady", entry.cached || ready_.count(entry.family) > 0},
                                        {"useAction", "bk.font.use:" + entry.slug}}));
    const auto count = static_cast<std::int64_t>(rows->items.size());
    return {TovikValue(rows), TovikValue(count), TovikValue(loading_), TovikValue(error_)};
  }

  render::TovikAsyncState slot() const override {
    return loading_ ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  }

  // Only a change of the rows brings new fonts to the front, so only then are previews asked for
  // again; families already tried are skipped.
  void updated(const ProductDataInputs& before, const ProductDataInputs& now) override {
    if (!FontCatalogFilter::of(before).sameRows(FontCatalogFilter::of(now))) (void)warm(weak_from_this());
  }

 private:
  static base::Future<void> load(std::weak_ptr<FontCatalogSession> weak) {
    std::shared_ptr<FontCatalogSession> self = weak.lock();
    std::optional<std::vector<editor::AiFontEntry>> loaded;
    if (self->callbacks_.loadFontCatalog) {
      try {
        base::Future<std::vector<editor::AiFontEntry>> loading = self->callbacks_.loadFontCatalog();
        // Released before the wait so that the load does not keep the session alive; the pointer
        // is taken again and checked afterwards.
        self.reset();
        loaded = co_await loading;
      } catch (...) {
      }
    }
    self = weak.lock();
    if (!self) co_return;
    if (loaded) self->entries_ = std::move(*loaded);
    // Set both when the load failed and when there is no loader. An empty catalogue that loaded is
    // no error.
    self->error_ = !loaded;
    self->loading_ = false;
    self->changed_();
    // Lets go again before the previews, which may take long; warm() takes its own pointer.
    self.reset();
    base::Future<void> warming = warm(weak);
    co_await warming;
  }

  static base::Future<void> warm(std::weak_ptr<FontCatalogSession> weak) {
    std::shared_ptr<FontCatalogSession> self = weak.lock();
    if (!self || !self->callbacks_.ensureFontPreview) co_return;
    std::vector<editor::AiFontEntry> visible = fontsPassing(self->entries_, self->filter_);
    // Keeps the first "warm" entries. The clamp stops resize() from adding blank entries: 12 with
    // 5 fonts passing gives 5, and a negative number gives 0.
    visible.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(self->filter_.warm, 0, static_cast<std::int64_t>(visible.size()))));
    for (const editor::AiFontEntry& entry : visible) {
      // Marked before the wait, so two overlapping rounds do not ask for the same family twice. A
      // failed family stays marked and is not tried again.
      if (!self->tried_.insert(entry.family).second) continue;
      bool ready = false;
      try {
        base::Future<bool> preparing = self->callbacks_.ensureFontPreview(entry.slug, entry.family);
        self.reset();
        ready = co_await preparing;
      } catch (...) {
      }
      // Taken again whether the preview succeeded, was refused or threw, because the next turn of
      // the loop uses it.
      self = weak.lock();
      if (!self) co_return;
      // Announced one by one, so a row shows its preview without waiting for the rest of the
      // round.
      if (ready) {
        self->ready_.insert(entry.family);
        self->changed_();
      }
    }
  }

  FontCatalogCallbacks callbacks_;
  bool loading_;
  std::vector<editor::AiFontEntry> entries_;
  std::set<std::string> ready_;
  std::set<std::string> tried_;
  bool error_ = false;
  FontCatalogFilter filter_;
  std::function<void()> changed_ = [] {};
};

}  // namespace

ProductDataDefinition fontCatalogDataDefinition(FontCatalogCallbacks callbacks) {
  ProductDataDefinition definition;
  definition.name = "FontCatalogData";
  definition.summary = "Publishes the font library's fonts, filtered, with their previews made ready.";
  definition.outputs = {"items", "count", "loading", "error"};
  definition.texts = {"query", "category"};
  definition.settings = {{"cyrillicOnly", "bool"}, {"variableOnly", "bool"}, {"warm", "int"}};
  // Every element gets a session of its own, with its own load and its own record of tried
  // families.
  definition.session = [callbacks]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<FontCatalogSession>(callbacks);
  };
  return definition;
}

}  // namespace tovik::product_ui
