#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::render {

class TovikAppUpdateInterface;

// The ten names an AppUpdate publishes, in the order they are written.
const std::vector<std::string>& tovikAppUpdateNames();

class TovikAppUpdateWidget : public quillon::StatefulView {
 public:
  using Variables = std::vector<std::pair<std::string, language::TovikSubscribeVariablePtr>>;
  TovikAppUpdateWidget(std::shared_ptr<TovikAppUpdateInterface> source, TovikLifecycleSlots slots, Variables variables,
                       quillon::KeyRef key)
      : StatefulView(std::move(key)), source(std::move(source)), slots(std::move(slots)), variables(std::move(variables)) {}
  std::unique_ptr<quillon::State> createState() const override;

  std::shared_ptr<TovikAppUpdateInterface> source;
  TovikLifecycleSlots slots;
  // Null where the attribute is absent.
  Variables variables;
};

}  // namespace tovik::render
