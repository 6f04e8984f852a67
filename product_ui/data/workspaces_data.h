#pragma once

#include <memory>
#include <set>
#include <string>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::platform {
class WorkspaceController;
}

namespace tovik::product_ui {

// "WorkspacesData": the workspaces, the selected one's members, invitations and transfers, and
// the markup create form's suggested address, address problem and creation error.
class WorkspacesDataBuilder : public render::TovikMultiWidgetBuilder,
                              public render::TovikNonVisualMixin,
                              public render::TovikVariantContainerMixin {
 public:
  explicit WorkspacesDataBuilder(platform::WorkspaceController& controller);
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  platform::WorkspaceController& controller_;
  // Ids that hold a colon and were logged once already.
  std::shared_ptr<std::set<std::string>> toldIds_ = std::make_shared<std::set<std::string>>();
};

}  // namespace tovik::product_ui
