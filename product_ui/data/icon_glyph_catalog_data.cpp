/*
 * Publishes one icon font's glyph names, narrowed by a query. A change of font or family empties
 * the list and starts a new fetch, while a change of query only filters the names already held.
 * Each fetch carries a number from generation_, and its answer is accepted only if no later fetch
 * has begun. Published lists are shared with the session, so names_ is replaced by a new list and
 * never edited in place.
 */
#include "product_ui/data/font_catalog_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// The glyph names of one icon font, loaded again whenever the font or its family changes.
class IconGlyphCatalogSession final : public ProductDataSession,
                                      public std::enable_shared_from_this<IconGlyphCatalogSession> {
 public:
  explicit IconGlyphCatalogSession(FontCatalogCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    load();
  }

  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    // load() takes the font and family from these fields, so it fetches for whatever the latest
    // publication stored.
    font_ = inputs.text("font");
    family_ = inputs.text("family");
    const std::string query = catalogQueryOf(inputs.text("query"));
    // Without a query the loaded list itself goes out, so a publish after no new load writes
    // nothing new.
    TovikValue items(names_);
    if (!query.empty()) {
      auto filtered = std::make_shared<language::TovikList>();
      for (const TovikValue& name : names_->items)
        if (catalogMatches(name.asText(), query)) filtered->items.push_back(name);
      items = TovikValue(filtered);
    }
    // Counts the names that go out after filtering, not all the names of the font.
    const auto count = static_cast<std::int64_t>(items.asList()->items.size());
    return {items, TovikValue(count), TovikValue(loading_), TovikValue(error_)};
  }

  render::TovikAsyncState slot() const override {
    return loading_ ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  }

  void updated(const ProductDataInputs& before, const ProductDataInputs& now) override {
    // The query is left out of this test because values() applies it without a new fetch.
    if (before.text("font") == now.text("font") && before.text("family") == now.text("family")) return;
    // A new list is made because the old one may already have been published, and clearing it
    // would change that value too.
    names_ = std::make_shared<language::TovikList>();
    error_ = false;
    changed_();
    load();
  }

 private:
  void load() {
    // Without a font there is nothing to ask for, and loading_ is not raised.
    if (font_.empty()) return;
    // Raised and published before the fetch, so the loading state goes out first even if the
    // answer comes at once.
    loading_ = true;
    changed_();
    (void)fetch(weak_from_this(), font_, family_, ++generation_);
  }

  // A load the font's change overtook is dropped.
  static base::Future<void> fetch(std::weak_ptr<IconGlyphCatalogSession> weak, std::string font,
                                  std::string family, int generation) {
    // A missing callback, a throw and a failed result all count as no answer.
    std::optional<std::vector<std::string>> names;
    // The block covers both a throw from the callback itself and one that arrives through the
    // future.
    try {
      std::shared_ptr<IconGlyphCatalogSession> self = weak.lock();
      if (self && self->callbacks_.loadIconNames) {
        // The font and family are this coroutine's own copies, so the references given to the
        // callback last through the wait.
        base::Future<std::optional<std::vector<std::string>>> loading =
            self->callbacks_.loadIconNames(font, family);
        // Lets the session be destroyed while the names are loading.
        self.reset();
        names = co_await loading;
      }
    } catch (...) {
      names = std::nullopt;
    }
    std::shared_ptr<IconGlyphCatalogSession> self = weak.lock();
    // If the first font's fetch has number 1 and a second font's has number 2, a late answer to
    // the first finds 2 here and leaves names_, error_ and loading_ to the second.
    if (!self || generation != self->generation_) co_return;
    auto list = std::make_shared<language::TovikList>();
    if (names)
      for (const std::string& name : *names) list->items.push_back(TovikValue(name));
    self->names_ = list;
    // Only a missing answer is an error; a font that answers with an empty list publishes a count
    // of 0 and no error.
    self->error_ = !names;
    self->loading_ = false;
    self->changed_();
  }

  FontCatalogCallbacks callbacks_;
  std::shared_ptr<language::TovikList> names_ = std::make_shared<language::TovikList>();
  bool loading_ = false;
  bool error_ = false;
  std::string font_;
  std::string family_;
  // Raised by one for each fetch, so the highest number belongs to the latest one.
  int generation_ = 0;
  std::function<void()> changed_ = [] {};
};

}  // namespace

ProductDataDefinition iconGlyphCatalogDataDefinition(FontCatalogCallbacks callbacks) {
  ProductDataDefinition definition;
  definition.name = "IconGlyphCatalogData";
  definition.summary = "Publishes the glyph names of one icon font that contain the query.";
  definition.outputs = {"items", "count", "loading", "error"};
  definition.texts = {"font", "family", "query"};
  definition.session = [callbacks]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<IconGlyphCatalogSession>(callbacks);
  };
  return definition;
}

}  // namespace tovik::product_ui
