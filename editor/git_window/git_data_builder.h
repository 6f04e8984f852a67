#pragma once

#include <functional>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class GitSession;

// "GitData": publishes the git session (state, changes, history with its lanes, branches,
// remote, connect view, conflicts, the message draft and the pending question) into the
// document's variables; every row carries the "git:" actions the document sends back.
class GitDataBuilder : public render::TovikMultiWidgetBuilder,
                       public render::TovikNonVisualMixin,
                       public render::TovikVariantContainerMixin {
 public:
  // The provider is asked when the element is built, never here.
  explicit GitDataBuilder(std::function<GitSession*()> session)
      : TovikMultiWidgetBuilder("GitData"), session_(std::move(session)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  // In the order they are written.
  static constexpr const char* kOutputs[] = {
      "available",        "state",         "connectReason",    "busyOp",        "error",
      "errorDetail",      "branch",        "changes",          "changeCount",   "changeGroups",
      "changeGroupCount", "ahead",         "behind",           "hasUpstream",   "commits",
      "commitCount",      "selected",      "selectedSummary",  "message",       "generating",
      "messageNote",      "author",        "pending",          "outcome",       "outcomeLabel",
      "window",           "policy",        "remote",           "view",          "connect",
      "conflictSource",   "branches",      "branchCount",      "defaultBranch", "isFeature",
      "conflicts",        "conflictCount", "conflictsResolved", "untrusted",       "messageNoteKind",
      "messageNoteBackend", "messageNoteDetail", "leftOut",        "leftOutCount"};

 private:
  std::function<GitSession*()> session_;
};

}  // namespace tovik::editor
