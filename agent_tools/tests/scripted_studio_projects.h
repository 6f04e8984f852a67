/*
 * Plays the studio's project operations from a script keyed by operation name. Each override runs
 * the script once and gives the result to the plain or the consent reply, with a reader that
 * builds the typed value. Opening, downloading and creating a project use the consent form. Two
 * static readers are shared, so summary and open accept the same JSON shape, as do downloadProject
 * and createProject. The arguments are ignored, so neither a path nor a search text changes the
 * answer.
 */
#pragma once

// The agents' projects for the tool tests: each operation answers the JSON answer its function
// gives for the operation's name, read into the typed reply; no answer answers nothing.

#include <functional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_projects.h"
#include "agent_tools/tests/scripted_answers.h"

namespace tovik::agent_tools::testing {

class ScriptedStudioProjects final : public StudioProjects {
 public:
  using Script = std::function<ScriptedAnswer(const std::string& operation)>;
  explicit ScriptedStudioProjects(Script script) : script_(std::move(script)) {}

  StudioAnswer<StudioReply<ProjectSummary>> summary() override {
    // The script sees this operation as "get", not under the method's name; a script keyed on
    // "summary" would not be matched.
    return scriptedReply<ProjectSummary>(script_("get"), summaryOf);
  }
  StudioAnswer<ConsentReply<ProjectSummary>> open(std::string) override {
    return scriptedConsent<ProjectSummary>(script_("open"), summaryOf);
  }
  StudioAnswer<StudioReply<ProjectTemplateList>> listTemplates() override {
    return scriptedReply<ProjectTemplateList>(script_("list_templates"), [](const base::Json& a) {
      ProjectTemplateList list;
      // Entries are filled by position, so the order of the values must follow the field order of
      // the template struct, with the tags last.
      for (const base::Json& t : scriptedList(a, "templates"))
        list.templates.push_back({scriptedText(t, "id").value_or(""), scriptedText(t, "name").value_or(""),
                                  scriptedText(t, "description").value_or(""), texts(t, "tags")});
      return list;
    });
  }
  StudioAnswer<StudioReply<KnownProjectList>> findProjects(std::string) override {
    return scriptedReply<KnownProjectList>(script_("find_projects"), [](const base::Json& a) {
      KnownProjectList list;
      // The git remote and the remote project id are passed on as optionals, so a project without
      // them differs from one with empty text. The other texts fall back to "".
      for (const base::Json& p : scriptedList(a, "projects"))
        list.projects.push_back({scriptedText(p, "label").value_or(""),
                                 scriptedText(p, "folder").value_or(""), scriptedText(p, "path").value_or(""),
                                 texts(p, "kinds"), texts(p, "domains"), scriptedText(p, "gitRemote"),
                                 scriptedText(p, "remoteProjectId"), scriptedText(p, "state").value_or("")});
      return list;
    });
  }
  StudioAnswer<ConsentReply<ProjectLanded>> downloadProject(std::optional<std::string>) override {
    return scriptedConsent<ProjectLanded>(script_("download_project"), landedOf);
  }
  StudioAnswer<ConsentReply<ProjectLanded>> createProject(ProjectCreateRequest) override {
    return scriptedConsent<ProjectLanded>(script_("create_project"), landedOf);
  }
  StudioAnswer<StudioReply<ProjectMacroList>> listMacros() override {
    return scriptedReply<ProjectMacroList>(script_("list_macros"), [](const base::Json& a) {
      // The root stays optional while the entry falls back to ""; the macros start empty and are
      // filled below.
      ProjectMacroList list{scriptedText(a, "root"), scriptedText(a, "entry").value_or(""), {}};
      for (const base::Json& m : scriptedList(a, "macros"))
        list.macros.push_back({scriptedText(m, "name").value_or(""), texts(m, "params"),
                               scriptedText(m, "source").value_or(""),
                               scriptedText(m, "usage").value_or("")});
      return list;
    });
  }

 private:
  // Items that are not strings are kept as their JSON text, so ["a", 7] gives "a" and "7". No item
  // is dropped, and the order is kept.
  static std::vector<std::string> texts(const base::Json& a, const char* key) {
    std::vector<std::string> out;
    for (const base::Json& item : scriptedList(a, key))
      out.push_back(item.is_string() ? item.get<std::string>() : item.dump());
    return out;
  }
  static ProjectSummary summaryOf(const base::Json& a) {
    ProjectSummary summary;
    summary.root = scriptedText(a, "root");
    summary.isProject = a.value("isProject", false);
    summary.projectName = scriptedText(a, "projectName");
    summary.entry = scriptedText(a, "entry").value_or("");
    summary.selectedConfiguration = scriptedText(a, "selectedConfiguration");
    summary.note = scriptedText(a, "note").value_or("");
    // The field is set only when the key is present, so an answer that is silent about the preview
    // leaves the default in place. Any value other than a JSON true, such as 1 or "true", counts
    // as false.
    if (a.contains("previewReady")) summary.previewReady = a["previewReady"] == true;
    return summary;
  }
  static ProjectLanded landedOf(const base::Json& a) {
    // An answer that leaves out planWritten reads as no plan written.
    return ProjectLanded{scriptedText(a, "root"), a.value("planWritten", false)};
  }

  Script script_;
};

}  // namespace tovik::agent_tools::testing
