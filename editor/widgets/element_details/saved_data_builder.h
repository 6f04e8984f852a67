#pragma once

#include <functional>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class GuestInspectorBus;

// "SavedData": publishes what the app in the preview has saved (its storage entries and record
// collections, with reload and clear actions) and asks for a first load once it is shown; its
// loading child shows while a loader exists and nothing has been loaded yet.
class SavedDataBuilder : public render::TovikMultiWidgetBuilder,
                         public render::TovikNonVisualMixin,
                         public render::TovikVariantContainerMixin {
 public:
  // The bus is asked for when an element starts, never at registration.
  explicit SavedDataBuilder(std::function<GuestInspectorBus*()> bus)
      : TovikMultiWidgetBuilder("SavedData"), bus_(std::move(bus)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"storage", "collections", "count",       "loading",
                                             "loaded",  "available",   "reloadAction"};

 private:
  std::function<GuestInspectorBus*()> bus_;
};

}  // namespace tovik::editor
