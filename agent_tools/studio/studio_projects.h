#pragma once

// The agents' projects as the project tools reach them: the open project's summary and macros,
// the templates, the machine's projects, and the switches (open, create, download) that wait for
// the person's answer on a consent card.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct ProjectConfigurationRow {
  std::string name;
  std::string target;
  std::optional<std::string> entry;
};

struct ProjectBrandKitRow {
  std::string uid;
  std::optional<std::string> name;
};

struct ProjectSummary {
  // None while no project is open.
  std::optional<std::string> root;
  bool isProject = false;
  // The project's own name; none when it has none.
  std::optional<std::string> projectName;
  // Only for a project with a project.json.
  std::string entry;
  std::optional<std::string> selectedConfiguration;
  std::vector<ProjectConfigurationRow> configurations;
  std::optional<ProjectBrandKitRow> brandKit;
  // Why a folder without a project.json is no project.
  std::string note;
  std::optional<bool> previewReady;
  bool alreadyOpen = false;
};

struct ProjectTemplateRow {
  std::string id;
  std::string name;
  std::string description;
  std::vector<std::string> tags;
};

struct ProjectTemplateList {
  std::vector<ProjectTemplateRow> templates;
};

struct KnownProjectRow {
  std::string label;
  std::string folder;
  // Empty for a project only in the cloud.
  std::string path;
  std::vector<std::string> kinds;
  std::vector<std::string> domains;
  std::optional<std::string> gitRemote;
  std::optional<std::string> remoteProjectId;
  // "local", "cloud" or "missing".
  std::string state;
};

struct KnownProjectList {
  std::vector<KnownProjectRow> projects;
};

struct ProjectMacroRow {
  std::string name;
  std::vector<std::string> params;
  // "own" or "imported".
  std::string source;
  std::string usage;
};

struct ProjectMacroList {
  // None while no project is open.
  std::optional<std::string> root;
  std::string entry;
  std::vector<ProjectMacroRow> macros;
};

// Texts trimmed; none when not given.
struct ProjectCreateRequest {
  std::optional<std::string> templateId;
  std::optional<std::string> name;
  std::optional<std::string> slug;
  std::optional<std::string> plan;
};

// Where a created or downloaded project landed; none when the act is only asked for.
struct ProjectLanded {
  std::optional<std::string> root;
  bool planWritten = false;
};

class StudioProjects {
 public:
  virtual ~StudioProjects() = default;
  virtual StudioAnswer<StudioReply<ProjectSummary>> summary() = 0;
  // The open project answers its summary at once; another folder waits for the person.
  virtual StudioAnswer<ConsentReply<ProjectSummary>> open(std::string path) = 0;
  virtual StudioAnswer<StudioReply<ProjectTemplateList>> listTemplates() = 0;
  virtual StudioAnswer<StudioReply<KnownProjectList>> findProjects(std::string query) = 0;
  virtual StudioAnswer<ConsentReply<ProjectLanded>> downloadProject(
      std::optional<std::string> remoteProjectId) = 0;
  virtual StudioAnswer<ConsentReply<ProjectLanded>> createProject(ProjectCreateRequest request) = 0;
  virtual StudioAnswer<StudioReply<ProjectMacroList>> listMacros() = 0;
};

}  // namespace tovik::agent_tools
