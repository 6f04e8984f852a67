/*
 * Loads project templates through a given loader and publishes them as rows that can be narrowed
 * to one category. Each session starts in the loading state, runs its load from start, stores the
 * outcome and only then reports the change, after which values and slot give the result. The
 * definition of an always empty list, used where a kind of data has no source, is also here.
 */
#include <algorithm>
#include <set>

#include "product_ui/data/product_data_definitions.h"
#include "project/templates/project_template.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// The studio's templates, loaded once per element; nothing is written before they come.
class TemplatesSession final : public ProductDataSession,
                               public std::enable_shared_from_this<TemplatesSession> {
 public:
  explicit TemplatesSession(TemplateLoader loader) : loader_(std::move(loader)) {}

  // The session must already be owned by a shared_ptr, as the definition's factory makes it:
  // otherwise weak_from_this is empty and the loaded templates would be dropped. Without a loader,
  // `changed` is called before this returns.
  void start(std::function<void()> changed) override {
    if (!loader_) {
      state_ = render::TovikAsyncState::error;
      return changed();
    }
    (void)load(weak_from_this(), loader_(), std::move(changed));
  }

  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    // No values at all, as opposed to empty lists and a 0, which are what a failed load gives.
    if (state_ == render::TovikAsyncState::loading) return {};
    const std::string wanted = inputs.text("category");
    auto rows = std::make_shared<language::TovikList>();
    // The set sorts the categories and drops duplicates. It is filled before the filter is
    // applied, so choosing one category does not remove the others: templates first tagged "shop"
    // and "blog", read with "blog", give one row but both categories.
    std::set<std::string> firstTags;
    for (const project::ProjectTemplate& each : templates_) {
      const std::string category = each.tags.empty() ? std::string() : each.tags.front();
      if (!each.tags.empty()) firstTags.insert(category);
      if (!wanted.empty() && category != wanted) continue;
      rows->items.push_back(productRow({{"id", each.id},
                                        {"name", each.name},
                                        {"description", each.description},
                                        {"category", category},
                                        {"action", "use-template:" + each.id}}));
    }
    auto categories = std::make_shared<language::TovikList>();
    for (const std::string& tag : firstTags) categories->items.push_back(TovikValue(tag));
    // Counts all loaded templates, not the rows left by the filter, so it is 2 in that same case.
    const auto count = static_cast<std::int64_t>(templates_.size());
    return {TovikValue(rows), TovikValue(categories), TovikValue(count)};
  }

  render::TovikAsyncState slot() const override { return state_; }

 private:
  // Static and given a weak pointer, so a pending load does not keep the session alive after its
  // element lets go of it.
  static base::Future<void> load(std::weak_ptr<TemplatesSession> weak,
                                 base::Future<std::vector<project::ProjectTemplate>> loading,
                                 std::function<void()> changed) {
    std::vector<project::ProjectTemplate> templates;
    bool failed = false;
    try {
      templates = co_await loading;
    } catch (...) {
      failed = true;
    }
    // Locked only after the wait. If the session is gone, the result is dropped and `changed` is
    // not called; otherwise `self` keeps it alive until the callback returns.
    std::shared_ptr<TemplatesSession> self = weak.lock();
    if (!self) co_return;
    // Both fields are set before `changed`, since the callback may read values and slot at once.
    self->templates_ = failed ? std::vector<project::ProjectTemplate>{} : std::move(templates);
    self->state_ = failed ? render::TovikAsyncState::error : render::TovikAsyncState::ready;
    changed();
  }

  TemplateLoader loader_;
  render::TovikAsyncState state_ = render::TovikAsyncState::loading;
  std::vector<project::ProjectTemplate> templates_;
};

}  // namespace

ProductDataDefinition templatesDataDefinition(TemplateLoader loader) {
  ProductDataDefinition definition;
  definition.name = "TemplatesData";
  definition.summary = "Publishes the studio's project templates and their categories.";
  definition.texts = {"category"};
  definition.outputs = {"items", "categories", "count"};
  definition.announceFirst = true;
  // Every call makes a new session with its own copy of the loader, so templates are not shared
  // between sessions.
  definition.session = [loader]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<TemplatesSession>(loader);
  };
  return definition;
}

ProductDataDefinition emptyListDataDefinition(const char* name) {
  ProductDataDefinition definition;
  definition.name = name;
  definition.summary = "Publishes an empty list: nothing of this kind is kept.";
  definition.outputs = {"items", "count"};
  definition.values = [](const ProductDataInputs&) {
    return std::vector<TovikValue>{TovikValue(std::make_shared<language::TovikList>()),
                                   TovikValue(std::int64_t{0})};
  };
  return definition;
}

}  // namespace tovik::product_ui
