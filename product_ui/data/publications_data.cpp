/*
 * Flattens the account's publications into rows for interface documents. One pass over the
 * controller's list filters by state and kind, builds the matching rows and keeps the totals; each
 * publication row nests a row for each of its apps, joined to download progress and saved files
 * through text keys. Rows are copied from prototype maps and filled by position, so the order of
 * the fill calls must follow the order of the keys. The definition binds all this to its listened
 * sources and to a loading slot.
 */
#include <cassert>

#include "base/async/exception_text.h"
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/account_model/publication_records.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/auth_state_notifier.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using platform::Publication;
using platform::PublicationState;

// The switch has no default, so a compiler warning on unhandled enumerators can point here when a
// reason is added; the last return covers a value outside the enumerators.
const char* reasonName(platform::UnpublishedReason reason) {
  switch (reason) {
    case platform::UnpublishedReason::manual:
      return "manual";
    case platform::UnpublishedReason::billing:
      return "billing";
    case platform::UnpublishedReason::deleted:
      return "deleted";
  }
  return "";
}

// A publication that is still being unpublished counts as published until its state reaches
// unpublished. An empty or unknown filter lets everything through.
bool passesState(const Publication& publication, const std::string& filter) {
  if (filter == "published") return publication.state != PublicationState::unpublished;
  if (filter == "unpublished") return publication.state == PublicationState::unpublished;
  return true;
}

// Goes by the publication's own flags, while the row's hasSite comes from the address and its
// hasApps from the apps list, so the filter and those fields can differ.
bool passesKind(const Publication& publication, const std::string& kind) {
  if (kind == "site") return publication.hasWebsite;
  if (kind == "app") return publication.hasApps;
  return true;
}

// The keys of one kind of row, in publishing order, made once per publication and copied into
// each row: a row's map then takes one allocation and keeps its keys' order, and filling it
// replaces values instead of growing the map key by key.
class RowShape {
 public:
  // The keys must differ from each other, since values are later placed by a key's position in
  // this list.
  explicit RowShape(std::initializer_list<const char*> keys) {
    for (const char* key : keys) prototype_.set(TovikValue(key), TovikValue());
  }
  std::shared_ptr<language::TovikMap> row() const { return std::make_shared<language::TovikMap>(prototype_); }
  const TovikValue& key(std::size_t position) const { return prototype_.entries()[position].first; }

 private:
  language::TovikMap prototype_;
};

// A row filled in place, its values given in the shape's order under the shape's own keys: values
// are moved in, and no key text is made again for each row.
class RowBuilder {
 public:
  // Keeps a reference to the shape, which must therefore outlive the builder; publicationsValues
  // holds the shapes for its whole loop.
  explicit RowBuilder(const RowShape& shape) : shape_(shape), map_(shape.row()) {}
  RowBuilder& operator()([[maybe_unused]] const char* key, TovikValue value) {
    // The key argument is only checked here, and not when NDEBUG is defined. There the value lands
    // at the next position whatever key is named, so two swapped calls would put both values under
    // the wrong keys.
    assert(shape_.key(next_).asText() == key);
    map_->valueAt(next_++) = std::move(value);
    return *this;
  }
  // Gives the map away, so the builder is finished after this. Keys not yet reached keep the
  // prototype's default value, as nothing checks that the row is complete.
  TovikValue done() { return TovikValue(std::move(map_)); }

 private:
  const RowShape& shape_;
  std::shared_ptr<language::TovikMap> map_;
  std::size_t next_ = 0;
};

// The key order is a contract with publicationRow and appRow: a key added or moved here needs its
// value at the same place there.
struct RowShapes {
  RowShape publication{"projectId",         "projectSlug",  "name",         "url",        "state",
                       "revision",          "hasSite",      "contentOnly",  "hasApps",    "isBusy",
                       "unpublishedReason", "canUnpublish", "appsInactive", "buildCount", "apps",
                       "unpublishAction",   "openAction"};
  RowShape app{"target",        "active",           "revision", "downloadAction",
               "downloadPhase", "downloadFraction", "saved",    "revealAction"};
};

// An unknown number is published as null, which keeps it apart from a real 0.
TovikValue optionalNumber(const std::optional<std::int64_t>& value) {
  return value ? TovikValue(*value) : TovikValue(nullptr);
}

TovikValue appRow(const platform::PublicationApp& app, const PublicationsSources& sources,
                  const RowShape& shape) {
  const std::string id = app.projectId + ":" + app.target;
  // Null when this app has no transfer; the phase is then "" and the fraction null. A transfer can
  // also have a phase while its fraction is still unknown.
  const platform::TransferProgress* transfer = sources.transfers[publicationTransferId(app)];
  std::optional<double> fraction = transfer ? transfer->fraction() : std::nullopt;
  RowBuilder row(shape);
  row("target", app.target)("active", app.active)("revision", optionalNumber(app.revision));
  row("downloadAction", "download-artifact:" + id);
  row("downloadPhase", transfer ? platform::transferPhaseName(transfer->phase) : "");
  row("downloadFraction", fraction ? TovikValue(*fraction) : TovikValue(nullptr));
  // The saved key includes the revision, so a file saved from revision 3 does not mark revision 4
  // as saved.
  row("saved", sources.savedFiles.contains(publicationSavedKey(app)));
  row("revealAction", "reveal-artifact:" + id);
  return row.done();
}

TovikValue publicationRow(const Publication& publication, const PublicationsSources& sources,
                          const RowShapes& shapes) {
  // An empty address counts as none. This also guards the dereference of the url in openAction
  // below.
  const bool hasAddress = publication.url && !publication.url->empty();
  auto apps = std::make_shared<language::TovikList>();
  apps->items.reserve(publication.apps.size());
  bool inactive = false;
  for (const platform::PublicationApp& app : publication.apps) {
    apps->items.push_back(appRow(app, sources, shapes.app));
    // One inactive app is enough to set this; a publication without apps leaves it false.
    inactive = inactive || !app.active;
  }
  RowBuilder row(shapes.publication);
  row("projectId", publication.projectId)("projectSlug", publication.projectSlug)("name", publication.name);
  row("url", publication.url.value_or(""))("state", platform::publicationStateName(publication.state));
  row("revision", optionalNumber(publication.revision))("hasSite", hasAddress);
  // Active content is reported only when there is no address to open, so hasSite and contentOnly
  // are never both true.
  row("contentOnly", hasAddress ? false : publication.hasActiveContent)("hasApps", !publication.apps.empty());
  row("isBusy", publication.state == PublicationState::unpublishing);
  row("unpublishedReason", publication.unpublishedReason ? reasonName(*publication.unpublishedReason) : "");
  // Only the published state allows unpublishing, so canUnpublish turns false as soon as isBusy
  // turns true.
  row("canUnpublish", publication.state == PublicationState::published)("appsInactive", inactive);
  row("buildCount", static_cast<std::int64_t>(publication.apps.size()))("apps", TovikValue(apps));
  row("unpublishAction", "unpublish:" + publication.projectId);
  row("openAction", hasAddress ? "open-url:" + *publication.url : std::string());
  return row.done();
}

}  // namespace

// Names a transfer by project and target without the revision, so downloads of two revisions of
// the same app share one id. Whoever starts the download must use this id for appRow to find its
// progress.
std::string publicationTransferId(const platform::PublicationApp& app) {
  return "publication:" + app.projectId + ":" + app.target;
}

// Project "p1" with target "ios" at revision 7 gives "p1:ios:rev7"; with no revision known it
// gives "p1:ios:rev?".
std::string publicationSavedKey(const platform::PublicationApp& app) {
  return app.projectId + ":" + app.target + ":rev" + (app.revision ? std::to_string(*app.revision) : "?");
}

// Each filter's counters ignore that filter itself, so they tell what choosing another option
// would show. With "published" and "site" chosen, a published publication that has only apps adds
// 1 to the app count, but nothing to the total, the published count or the rows.
std::vector<TovikValue> publicationsValues(const PublicationsSources& sources, const std::string& filter,
                                           const std::string& kind) {
  auto items = std::make_shared<language::TovikList>();
  items->items.reserve(sources.controller.publications().size());
  const RowShapes shapes;
  std::int64_t total = 0, published = 0, sites = 0, apps = 0;
  for (const Publication& publication : sources.controller.publications()) {
    const bool stateOk = passesState(publication, filter);
    const bool kindOk = passesKind(publication, kind);
    if (stateOk && kindOk) items->items.push_back(publicationRow(publication, sources, shapes));
    if (kindOk) {
      ++total;
      if (publication.state != PublicationState::unpublished) ++published;
    }
    if (stateOk) {
      sites += publication.hasWebsite ? 1 : 0;
      apps += publication.hasApps ? 1 : 0;
    }
  }
  const auto count = static_cast<std::int64_t>(items->items.size());
  const std::exception_ptr error = sources.controller.error();
  // The values are matched to the definition's outputs by position, so both lists must change
  // together.
  return {TovikValue(items),
          TovikValue(count),
          TovikValue(total),
          TovikValue(published),
          TovikValue(total - published),
          TovikValue(sites),
          TovikValue(apps),
          TovikValue(sources.controller.loading()),
          error ? TovikValue(base::exceptionText(error)) : TovikValue(nullptr),
          TovikValue(sources.auth.state().status == platform::AccountStatus::signedIn)};
}

ProductDataDefinition publicationsDataDefinition(PublicationsSources sources) {
  ProductDataDefinition definition;
  definition.name = "PublicationsData";
  definition.summary = "Publishes the account's publications with their apps, downloads and saved files.";
  definition.outputs = {"items",     "count",    "total",   "publishedCount", "unpublishedCount",
                        "siteCount", "appCount", "loading", "error",          "signedIn"};
  definition.texts = {"filter", "kind"};
  definition.sources = [sources] {
    // The signed-in value is read from `auth`, which is not in this list; `states` is listed
    // beside the three objects the rows are built from.
    return std::vector<quillon::Listenable*>{&sources.controller, &sources.transfers, &sources.savedFiles,
                                             &sources.states};
  };
  definition.values = [sources](const ProductDataInputs& inputs) {
    return publicationsValues(sources, inputs.text("filter"), inputs.text("kind"));
  };
  // A failed load does not select an error state here: the slot is ready and the failure reaches
  // documents through the "error" output.
  definition.slot = [&controller = sources.controller] {
    return controller.loading() ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  };
  return definition;
}

}  // namespace tovik::product_ui
