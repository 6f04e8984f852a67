#pragma once

#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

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

// The version history screen's native page: a timeline of the versions with its filter pills, a
// preview or a comparison of two versions, a restore bar and the dialog that names a version. The
// product data of this system has no versions, so by default the timeline stays empty.
class VersionHistoryPage : public quillon::StatefulView {
 public:
  explicit VersionHistoryPage(std::vector<VersionEntry> versions = {}, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), versions(std::move(versions)) {}
  std::vector<VersionEntry> versions;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "VersionHistoryPage"; }
};

}  // namespace tovik::product_ui
