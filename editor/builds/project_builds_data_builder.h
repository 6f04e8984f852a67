/*
 * Declares the document element through which the builds session reaches document variables. The
 * list of output names is the contract between its parts: build() resolves one output per entry,
 * paramTable() declares one parameter per entry, and entry i receives value i. Adding, removing or
 * moving a name therefore needs the same change in ProjectBuildsValues.
 */
#pragma once

#include <functional>
#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// A forward declaration is enough, as this header only passes the session by pointer.
class ProjectBuildsSession;

// "ProjectBuildsData": publishes the project builds session (access, the build list grouped by
// revision, configurations, readiness, checks, DNS records, downloads) into document variables.
class ProjectBuildsDataBuilder : public render::TovikMultiWidgetBuilder,
                                 public render::TovikNonVisualMixin,
                                 public render::TovikVariantContainerMixin {
 public:
  // The getter is asked when the element is built, never here.
  explicit ProjectBuildsDataBuilder(std::function<ProjectBuildsSession*()> session)
      : TovikMultiWidgetBuilder("ProjectBuildsData"), session_(std::move(session)) {}
  // Asks for the session on each call, so a later build can hand the view a different one, or
  // null.
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  // The table is shared by all instances and owned by the function, so callers must not delete it.
  const render::TovikParamTable* paramTable() const override;

  // In the order they are written.
  static constexpr const char* kOutputs[] = {"access",
                                             "publicationLimit",
                                             "publicationsUsed",
                                             "payAction",
                                             "linked",
                                             "window",
                                             "loading",
                                             "busy",
                                             "listState",
                                             "items",
                                             "count",
                                             "selectedRevision",
                                             "selectedCount",
                                             "selectedBuilds",
                                             "configurations",
                                             "configurationCount",
                                             "configuration",
                                             "filtered",
                                             "readiness",
                                             "readinessRevision",
                                             "readinessAttempts",
                                             "readinessTaskId",
                                             "readinessHasArtifact",
                                             "checks",
                                             "checkCount",
                                             "dnsDomains",
                                             "dnsDomainCount",
                                             "canPublish",
                                             "canPublishContent",
                                             "canAddStoreConfiguration",
                                             "storeConfigurationAdded",
                                             "actionError"};

 private:
  // May be empty, which counts as having no session. The view keeps the returned pointer without
  // owning it, so the session has to outlive the views built from it.
  std::function<ProjectBuildsSession*()> session_;
};

}  // namespace tovik::editor
