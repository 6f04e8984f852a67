#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

struct StudioShellServices;

// The "AiStudio" element: the studio shell over the editor's services, persisting through the
// renderer's default storage; its "order" text may reorder the main panes.
class TovikAiStudioBuilder : public render::TovikWidgetBuilder {
 public:
  static constexpr const char* kMissingStorage =
      "TovikRegister.defaultStorage is null — AiStudio needs an app-level TovikStorageInterface to persist "
      "lastProjectRoot / recent projects.";

  explicit TovikAiStudioBuilder(std::shared_ptr<const StudioShellServices> services)
      : TovikWidgetBuilder("AiStudio"), services_(std::move(services)) {}
  // Throws std::logic_error with kMissingStorage while the register has no default storage.
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  std::shared_ptr<const StudioShellServices> services_;
};

}  // namespace tovik::editor
