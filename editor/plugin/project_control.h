#pragma once

// The agents' project operations behind the seven project tools: the open project's summary,
// templates, the machine's projects, macros, and the switches (open, create, download) that
// wait for the person's answer on a consent card before anything happens.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_projects.h"
#include "base/async/future.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/services/project_consent_gate.h"
#include "editor/services/project_index.h"
#include "project/templates/project_template.h"

namespace tovik::editor {

class ProjectOpening;
class ProjectService;

// The folder name a cloud project downloads into: its slug, else its name, when that is one plain
// segment; else a project identifier made of them.
std::string downloadFolderName(const CloudProjectInfo& item);

// survives-wait(this): made once as the tool service starts, which holds it for the studio's whole run.
class ProjectControl final : public agent_tools::StudioProjects {
 public:
  struct Wiring {
    std::function<ProjectOpening&()> opening;
    std::function<ProjectService&()> service;
    std::function<std::optional<std::string>()> projectRoot;
    std::function<base::Future<std::vector<project::ProjectTemplate>>()> templates;
    // The index of known projects; none lists nothing.
    std::function<ProjectIndex*()> index;
    // The projects folder after creating it, or none when it cannot be made.
    std::function<base::Future<std::optional<std::string>>()> ensureProjectsFolder;
    std::function<ProjectConsentGate&()> gate;
    std::function<base::Future<std::string>(std::string name, std::string templateId,
                                            ScaffoldOptions options)>
        scaffold;
    // Opens the scaffolded project, shows the studio and tells the agent; runs after the frame
    // that follows the approval.
    std::function<void(std::string folder, std::string name)> handOverCreated;
    // The cloud projects of the signed-in accounts, and their download into a folder (done when
    // the project is downloaded and opened); none knows no cloud project.
    std::function<base::Future<std::vector<CloudProjectInfo>>()> cloudCatalog;
    std::function<base::Future<void>(CloudProjectInfo project, std::string folder)> download;
  };

  explicit ProjectControl(Wiring wiring);

  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ProjectSummary>> summary() override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::ProjectSummary>> open(
      std::string path) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ProjectTemplateList>> listTemplates()
      override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::KnownProjectList>> findProjects(
      std::string query) override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::ProjectLanded>> downloadProject(
      std::optional<std::string> remoteProjectId) override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::ProjectLanded>> createProject(
      agent_tools::ProjectCreateRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ProjectMacroList>> listMacros() override;

 private:
  base::Future<void> scaffoldAndOpen_(std::string folder, std::string name, std::string templateId,
                                      std::optional<std::string> plan, std::optional<std::string> slug);

  Wiring wiring_;
};

}  // namespace tovik::editor
