#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/runtime/runtime_requirement.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

enum class PrePublishSeverity { warning };

// One warning the user acknowledges before publishing. The id embeds the values it is about,
// so a consent holds for exactly that content.
struct PrePublishCheck {
  std::string id, title, detail;
  PrePublishSeverity severity = PrePublishSeverity::warning;
  bool needsConsent = true;
  bool operator==(const PrePublishCheck&) const = default;
};

struct PrePublishContext {
  std::optional<analysis::RuntimeStamp> stamp;
  std::optional<project::ProjectManifest> manifest;
};

using PrePublishInspection = std::function<std::optional<PrePublishCheck>(const PrePublishContext&)>;

// The current checks, in inspection order, and the ids the user consented to.
class PrePublishChecklist {
 public:
  PrePublishChecklist() = default;
  static PrePublishChecklist from(const PrePublishContext& context,
                                  const std::vector<PrePublishInspection>& inspections);

  // Keeps the consents of the checks still present.
  PrePublishChecklist replacing(std::vector<PrePublishCheck> checks) const;
  PrePublishChecklist withConsent(const std::string& id, bool consented) const;
  bool isConsented(const PrePublishCheck& check) const { return consents_.count(check.id) > 0; }
  std::vector<PrePublishCheck> awaiting() const;
  bool canPublish() const { return awaiting().empty(); }
  const std::vector<PrePublishCheck>& checks() const { return checks_; }

 private:
  std::vector<PrePublishCheck> checks_;
  std::set<std::string> consents_;
};

// A check when the project's computed minimum runtime rose above the previous one.
PrePublishInspection runtimeRiseInspection(
    std::function<std::string(std::int64_t version)> title,
    std::function<std::string(std::int64_t version, const std::string& causes)> detail);

// A check for declared domains no website configuration serves, or for those past the five a
// site serves.
PrePublishInspection domainsInspection(
    std::function<std::string()> withoutSiteTitle,
    std::function<std::string(const std::string& domains)> withoutSiteDetail,
    std::function<std::string(std::int64_t count, std::int64_t cap)> overCapTitle,
    std::function<std::string(const std::string& ignored)> overCapDetail);

// Both inspections, runtime rise first, with texts in the interface's language.
std::vector<PrePublishInspection> prePublishInspections(
    std::shared_ptr<const editor_ui::EditorLocalizations> localizations);

}  // namespace tovik::editor
