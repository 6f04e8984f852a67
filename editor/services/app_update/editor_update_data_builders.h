#pragma once

#include <functional>
#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class StudioAppUpdates;

// What the build and update elements stand on: the studio's update cycle, asked for when an
// element starts (none in a process that does not update itself).
using StudioAppUpdatesGetter = std::function<StudioAppUpdates*()>;

// "EditorBuild": publishes the channel, the running build, the interface revision and where the
// interface documents come from, the build waiting to be installed, and the apply operation.
class EditorBuildDataBuilder : public render::TovikMultiWidgetBuilder, public render::TovikNonVisualMixin {
 public:
  explicit EditorBuildDataBuilder(StudioAppUpdatesGetter updates)
      : TovikMultiWidgetBuilder("EditorBuild"), updates_(std::move(updates)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  // In the order they are written.
  static constexpr const char* kOutputs[] = {"channel",       "build",       "revision",   "isBundled",
                                             "contentSource", "updateBuild", "applyUpdate"};

 private:
  StudioAppUpdatesGetter updates_;
};

// "EditorUpdates": publishes the channel and the self-update's state, with the operations that
// switch to the stable or the nightly channel and apply the prepared build.
class EditorUpdatesDataBuilder : public render::TovikMultiWidgetBuilder, public render::TovikNonVisualMixin {
 public:
  explicit EditorUpdatesDataBuilder(StudioAppUpdatesGetter updates)
      : TovikMultiWidgetBuilder("EditorUpdates"), updates_(std::move(updates)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"channel",      "status",        "refusal",     "updateBuild",
                                             "chooseStable", "chooseNightly", "applyUpdate", "available"};

 private:
  StudioAppUpdatesGetter updates_;
};

}  // namespace tovik::editor
