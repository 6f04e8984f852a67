#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/template_content.h"
#include "project/templates/project_template.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::render {
class TovikAssetBundle;
}

namespace tovik::editor {

// The project templates shipped in the interface project: one folder per template under
// "<interface root>/project_templates", each with its template.json.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class ProjectTemplateRepository {
 public:
  // Every asset key the program was installed with.
  using AssetKeySource = std::function<base::Future<std::vector<std::string>>()>;
  // The bundle templates are read from, asked at each read: the start-up installs the program's
  // content bundle after the repository is made.
  using BundleSource = std::function<std::shared_ptr<render::TovikAssetBundle>()>;

  ProjectTemplateRepository(BundleSource bundle, AssetKeySource assetKeys,
                            const std::string& interfaceRoot);
  ProjectTemplateRepository(std::shared_ptr<render::TovikAssetBundle> bundle, AssetKeySource assetKeys,
                            const std::string& interfaceRoot);

  const std::string& templateRoot() const { return templateRoot_; }

  // Read afresh on every call, sorted by name (lower-cased); a template whose template.json is
  // missing or unusable is left out.
  base::Future<std::vector<project::ProjectTemplate>> list() const;
  // The template's files, read once and kept for the life of the repository. Fails when a file
  // cannot be read.
  base::Future<std::shared_ptr<const TemplateContent>> load(std::string id);
  // The template's plan for a project of that identifier; fails as the instantiation does
  // (a missing template among the failures).
  base::Future<project::TemplateInstance> instantiate(std::string id, std::string projectId);

 private:
  std::vector<std::string> templateIdsAmong_(const std::vector<std::string>& keys) const;

  BundleSource bundle_;
  AssetKeySource assetKeys_;
  std::string templateRoot_;
  std::map<std::string, std::shared_ptr<const TemplateContent>> cache_;
};

}  // namespace tovik::editor
