/*
 * Turns the revisions held by a version history session into list rows for interface documents. A
 * session is first wrapped as a source with a way to read, a change signal and a reload, which the
 * data definition then puts into its own callbacks. The rows are built from the session's
 * revisions at each read, so no copy of the list is kept here.
 */
#include "product_ui/data/project_versions.h"

#include "editor/services/version_history_session.h"
#include "platform/client/api/project_views.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {

std::vector<VersionEntry> versionEntriesOf(const std::vector<platform::RevisionSummary>& revisions) {
  std::vector<VersionEntry> entries;
  for (const platform::RevisionSummary& revision : revisions)
    entries.push_back({revision.revisionId, "#" + editor::VersionHistorySession::labelOf(revision),
                       VersionKind::automatic, editor::VersionHistorySession::dateOf(revision.committedAt)});
  return entries;
}

ProjectVersionSource projectVersionSourceOf(editor::VersionHistorySession& session) {
  ProjectVersionSource source;
  source.versions = [&session] { return versionEntriesOf(session.revisions()); };
  source.changes = &session;
  source.reload = [&session] {
    // Skipped while a load is already running, so a second element shown meanwhile does not open
    // the session again.
    if (!session.loading()) (void)session.open();
  };
  return source;
}

const char* versionKindName(VersionKind kind) { return kind == VersionKind::manual ? "manual" : "auto"; }

ProductDataDefinition projectVersionsDataDefinition(ProjectVersionSource source) {
  if (!source) return emptyListDataDefinition("ProjectVersionsData");
  ProductDataDefinition definition;
  definition.name = "ProjectVersionsData";
  definition.summary = "Publishes the saved versions of the open project.";
  definition.texts = {"kind"};
  definition.outputs = {"items", "count"};
  definition.values = [versions = source.versions](const ProductDataInputs& inputs) {
    const std::string& wanted = inputs.text("kind");
    auto rows = std::make_shared<language::TovikList>();
    for (const VersionEntry& version : versions()) {
      const std::string kind = versionKindName(version.kind);
      // A kind that matches nothing gives an empty list: three cloud revisions read with "manual"
      // give no rows and a count of 0.
      if (!wanted.empty() && kind != wanted) continue;
      rows->items.push_back(productRow(
          {{"id", version.id}, {"label", version.label}, {"kind", kind}, {"group", version.group}}));
    }
    const auto count = static_cast<std::int64_t>(rows->items.size());
    return std::vector<language::TovikValue>{language::TovikValue(rows), language::TovikValue(count)};
  };
  if (source.changes)
    definition.sources = [changes = source.changes] { return std::vector<quillon::Listenable*>{changes}; };
  definition.afterFirstFrame = source.reload;
  return definition;
}

}  // namespace tovik::product_ui
