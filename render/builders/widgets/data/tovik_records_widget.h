#pragma once

#include <memory>
#include <string>

#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::render {

class TovikRecordsController;

struct TovikRecordsOutputs {
  language::TovikValue data;
  language::TovikValue count;
  language::TovikValue loaded;
  language::TovikValue error;
};

class TovikRecordsWidget : public quillon::StatefulView {
 public:
  TovikRecordsWidget(std::string collection, std::shared_ptr<TovikRecordsController> controller, bool includeDeleted,
                     TovikRecordsOutputs outputs, TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        collection(std::move(collection)),
        controller(std::move(controller)),
        includeDeleted(includeDeleted),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  std::unique_ptr<quillon::State> createState() const override;

  std::string collection;
  std::shared_ptr<TovikRecordsController> controller;
  bool includeDeleted = false;
  TovikRecordsOutputs outputs;
  TovikLifecycleSlots slots;
};

}  // namespace tovik::render
