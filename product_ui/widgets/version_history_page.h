#pragma once

#include <string>
#include <vector>

#include "product_ui/data/project_versions.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The version history screen's native page: a timeline of the versions with its filter pills, a
// preview or a comparison of two versions, a restore bar and the dialog that names a version.
class VersionHistoryPage : public quillon::StatefulView {
 public:
  explicit VersionHistoryPage(std::vector<VersionEntry> versions = {}, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), versions(std::move(versions)) {}
  std::vector<VersionEntry> versions;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "VersionHistoryPage"; }
};

}  // namespace tovik::product_ui
