#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class TovikEditorPlugin;

// The "AiStudio" element: the studio shell over the editor plug-in's services, persisting
// through the renderer's default storage; its "order" text may reorder the main panes.
class TovikAiStudioBuilder : public render::TovikWidgetBuilder {
 public:
  static constexpr const char* kMissingStorage =
      "TovikRegister.defaultStorage is null — AiStudio needs an app-level TovikStorageInterface to persist "
      "lastProjectRoot / recent projects.";

  explicit TovikAiStudioBuilder(TovikEditorPlugin& host) : TovikWidgetBuilder("AiStudio"), host_(host) {}
  // Throws std::logic_error with kMissingStorage while the register has no default storage.
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  TovikEditorPlugin& host_;
};

}  // namespace tovik::editor
