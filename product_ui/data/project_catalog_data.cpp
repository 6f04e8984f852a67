#include "platform/client/account_model/project_list_item.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/widgets/project_catalogue_order.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using platform::ProjectListItem;

std::optional<std::string> currentWorkspaceId(const platform::WorkspaceController& workspaces) {
  const std::optional<platform::Workspace> current = workspaces.current();
  return current ? std::optional<std::string>(current->id) : std::nullopt;
}

TovikValue catalogRow(const ProjectListItem& item, const std::optional<std::string>& workspaceId,
                      const platform::Transfers& transfers) {
  const std::string path = item.path.value_or("");
  const std::string id = item.id.value_or("");
  const platform::TransferProgress* transfer = item.id ? transfers[*item.id] : nullptr;
  const std::optional<double> fraction = transfer ? transfer->fraction() : std::nullopt;
  // Milliseconds, whatever the clock's own tick.
  const std::int64_t modified =
      item.modifiedAt
          ? std::chrono::duration_cast<std::chrono::milliseconds>(item.modifiedAt->time_since_epoch()).count()
          : 0;
  return productRow(
      {{"name", item.name},
       {"id", id},
       {"state", platform::projectListItemStateName(item.state)},
       {"kind", item.kind.value_or("")},
       {"path", path},
       {"slug", item.slug.value_or("")},
       {"workspaceName", item.workspaceName.value_or("")},
       {"orgId", item.orgId.value_or("")},
       {"isCurrentWorkspace", item.orgId.has_value() && workspaceId && *item.orgId == *workspaceId},
       {"modifiedAt", modified},
       {"hasChanges", item.hasChanges},
       {"isLocal", item.path.has_value()},
       {"isCloud", item.id.has_value()},
       {"openAction", item.path ? "open-project:" + path : std::string()},
       {"removeAction", item.path ? "remove-project:" + path : std::string()},
       {"downloadAction", item.id && !item.path ? "download-project:" + id : std::string()},
       {"downloadPhase", transfer ? platform::transferPhaseName(transfer->phase) : ""},
       {"downloadError", transfer ? transfer->error : std::string()},
       {"downloadFraction", fraction ? TovikValue(*fraction) : TovikValue(nullptr)}});
}

// The catalogue one element shows: reloaded on every trigger, the last started load wins.
class CatalogSession final : public ProductDataSession, public std::enable_shared_from_this<CatalogSession> {
 public:
  explicit CatalogSession(const ProjectCatalogSources& sources)
      : sources_(sources),
        workspaceId_(currentWorkspaceId(sources.workspaces)),
        loading_(bool(sources.loader)) {}

  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    std::weak_ptr<CatalogSession> weak = weak_from_this();
    handles_.push_back(sources_.workspaces.addListener([weak] {
      if (auto self = weak.lock()) self->workspaceChanged();
    }));
    for (quillon::Listenable* trigger : sources_.reloads)
      if (trigger)
        handles_.push_back(trigger->addListener([weak] {
          if (auto self = weak.lock()) self->reload(true);
        }));
    // The first load was shown as running by the quiet first publication.
    reload(false);
  }

  // The rows narrowed by the "query" text and put in the "sort" order (the catalogue's own order
  // without one); the count is the whole catalogue's.
  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    const std::optional<ProjectSortOrder> order = projectSortOrderNamed(inputs.text("sort"));
    auto rows = std::make_shared<language::TovikList>();
    for (const ProjectListItem& item :
         filterAndSortCatalogue(items_, inputs.text("query"), order.value_or(ProjectSortOrder::usage)))
      rows->items.push_back(catalogRow(item, workspaceId_, sources_.transfers));
    const auto count = static_cast<std::int64_t>(items_.size());
    return {TovikValue(rows), TovikValue(count), TovikValue(loading_), TovikValue(cloudUnreachable_)};
  }

  render::TovikAsyncState slot() const override {
    return loading_ ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  }

 private:
  void reload(bool announce) {
    if (!sources_.loader) return;
    const std::uint64_t generation = ++generation_;
    loading_ = true;
    if (announce) changed_();
    (void)apply(weak_from_this(), generation, sources_.loader());
  }

  static base::Future<void> apply(std::weak_ptr<CatalogSession> weak, std::uint64_t generation,
                                  base::Future<platform::ProjectCatalog> loading) {
    std::optional<platform::ProjectCatalog> catalog;
    try {
      catalog = co_await loading;
    } catch (...) {
      // A failed load keeps what was shown.
    }
    std::shared_ptr<CatalogSession> self = weak.lock();
    if (!self || self->generation_ != generation) co_return;
    if (catalog) {
      self->items_ = std::move(catalog->items);
      self->cloudUnreachable_ = catalog->cloudUnreachable;
    }
    self->loading_ = false;
    self->changed_();
  }

  void workspaceChanged() {
    std::optional<std::string> id = currentWorkspaceId(sources_.workspaces);
    if (id == workspaceId_) return;
    workspaceId_ = std::move(id);
    changed_();
  }

  ProjectCatalogSources sources_;
  std::optional<std::string> workspaceId_;
  bool loading_;
  bool cloudUnreachable_ = false;
  std::uint64_t generation_ = 0;
  std::vector<ProjectListItem> items_;
  std::function<void()> changed_ = [] {};
  std::vector<quillon::ListenerHandle> handles_;
};

}  // namespace

ProductDataDefinition projectCatalogDataDefinition(ProjectCatalogSources sources) {
  ProductDataDefinition definition;
  definition.name = "ProjectCatalogData";
  definition.summary = "Publishes the project catalogue: local and cloud projects with their downloads.";
  definition.outputs = {"items", "count", "loading", "cloudUnreachable"};
  definition.texts = {"query", "sort"};
  definition.sources = [&transfers = sources.transfers] {
    return std::vector<quillon::Listenable*>{&transfers};
  };
  definition.session = [sources]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<CatalogSession>(sources);
  };
  return definition;
}

}  // namespace tovik::product_ui
