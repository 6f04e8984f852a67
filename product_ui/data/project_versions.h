#pragma once

#include <functional>
#include <string>
#include <vector>

#include "product_ui/data/product_data_element.h"

namespace quillon {
class Listenable;
}
namespace tovik::editor {
class VersionHistorySession;
}
namespace tovik::platform {
struct RevisionSummary;
}

namespace tovik::product_ui {

enum class VersionKind { manual, automatic };

// One saved version on the timeline: its id (what the selectors show), its label, its kind and
// the heading it is grouped under.
struct VersionEntry {
  std::string id;
  std::string label;
  VersionKind kind = VersionKind::automatic;
  std::string group;
  bool operator==(const VersionEntry&) const = default;
};

// The saved versions of the open project, what tells of their changes, and a way to read them
// again. Without `versions` there are none.
struct ProjectVersionSource {
  std::function<std::vector<VersionEntry>()> versions;
  quillon::Listenable* changes = nullptr;
  std::function<void()> reload;
  explicit operator bool() const { return bool(versions); }
};

// The cloud revisions as versions, in the listing's order: each saved by a sync, so automatic,
// labelled with its number and grouped under its commit date ("" when unknown).
std::vector<VersionEntry> versionEntriesOf(const std::vector<platform::RevisionSummary>& revisions);

// The version history session of the open project as a version source; it outlives the source.
ProjectVersionSource projectVersionSourceOf(editor::VersionHistorySession& session);

// "manual" or "auto", as the documents name the kinds.
const char* versionKindName(VersionKind kind);

// "ProjectVersionsData": the versions whose kind is the "kind" text (all of them when it is
// empty) as rows of id, label, kind and group, and how many rows; read again when first shown.
ProductDataDefinition projectVersionsDataDefinition(ProjectVersionSource source);

}  // namespace tovik::product_ui
