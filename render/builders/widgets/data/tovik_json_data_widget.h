#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/builders/widgets/data/tovik_records_widget.h"

namespace tovik::render {

class TovikDataLoaderInterface;

class TovikJsonDataWidget : public quillon::StatefulView {
 public:
  TovikJsonDataWidget(std::string path, TovikRecordsOutputs outputs, std::shared_ptr<TovikDataLoaderInterface> loader,
                      std::optional<std::string> scopeKey, TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        path(std::move(path)),
        outputs(std::move(outputs)),
        loader(std::move(loader)),
        scopeKey(std::move(scopeKey)),
        slots(std::move(slots)) {}
  std::unique_ptr<quillon::State> createState() const override;

  std::string path;
  // data, count, loaded, error, as the Records element has them.
  TovikRecordsOutputs outputs;
  std::shared_ptr<TovikDataLoaderInterface> loader;
  std::optional<std::string> scopeKey;
  TovikLifecycleSlots slots;
};

}  // namespace tovik::render
