#pragma once

#include <functional>
#include <map>
#include <string>

#include "quillon/views/inherited_view.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

using HostSlotViews = std::map<std::string, std::function<quillon::ViewRef(quillon::BuildContext&)>>;

// The native views a host offers the documents shown below it, by slot name; the nearest
// scope answers.
class HostSlotScope : public quillon::InheritedView {
 public:
  HostSlotScope(HostSlotViews slots, quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), slots(std::move(slots)) {}
  HostSlotViews slots;
  bool updateShouldNotify(const InheritedView&) const override { return true; }
};

// "HostSlot": the native view the host placed under the slot's name (first positional value,
// else "name"), or an empty box.
class HostSlotBuilder : public render::TovikWidgetBuilder {
 public:
  HostSlotBuilder() : TovikWidgetBuilder("HostSlot") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::editor
