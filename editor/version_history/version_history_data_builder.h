#pragma once

#include <functional>
#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class VersionHistorySession;

// "VersionHistoryData": publishes the version history session (the window, the revision rows
// with their restore actions, the pending restore and its outcome) into the document's variables.
class VersionHistoryDataBuilder : public render::TovikMultiWidgetBuilder,
                                  public render::TovikNonVisualMixin,
                                  public render::TovikVariantContainerMixin {
 public:
  // The getter is asked when the element is built, never here.
  explicit VersionHistoryDataBuilder(std::function<VersionHistorySession*()> session)
      : TovikMultiWidgetBuilder("VersionHistoryData"), session_(std::move(session)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  // In the order they are written.
  static constexpr const char* kOutputs[] = {"window", "linked",    "loading",      "restoring",
                                             "listState", "items", "count",        "pendingId",
                                             "pendingLabel", "outcome", "outcomeLabel"};

 private:
  std::function<VersionHistorySession*()> session_;
};

}  // namespace tovik::editor
