#pragma once

#include <functional>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class DiagnosticsHub;
class ProjectService;

// "PreviewToolbarData": publishes what the preview panel's toolbar document shows (sources,
// device presets, orientation, live or edit, the buttons, brightness, locales and the project's
// issue counts) from the panel's toolbar facts around it, and shows its ready child.
class PreviewToolbarDataBuilder : public render::TovikMultiWidgetBuilder,
                                  public render::TovikNonVisualMixin,
                                  public render::TovikVariantContainerMixin {
 public:
  // The hub is asked for when an element starts, never at registration.
  PreviewToolbarDataBuilder(ProjectService* projectService, std::function<DiagnosticsHub*()> diagnosticsHub)
      : TovikMultiWidgetBuilder("PreviewToolbarData"),
        projectService_(projectService),
        diagnosticsHub_(std::move(diagnosticsHub)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {
      "sources",      "activeSource", "sourceCount",     "breakpoints", "activeBreakpoint",
      "activeWidth",  "activeHeight", "breakpointCount", "landscape",   "mode",
      "kind",         "actions",      "actionCount",     "brightness",  "locales",
      "activeLocale", "localeCount",  "issueCount",      "errorCount"};

 private:
  ProjectService* projectService_;
  std::function<DiagnosticsHub*()> diagnosticsHub_;
};

}  // namespace tovik::editor
