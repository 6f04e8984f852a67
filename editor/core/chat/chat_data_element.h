#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
class TovikParams;
}

namespace tovik::editor {

class ChatPanelModel;

// What the two chat data elements share: the output variables, read one by one in a fixed
// order, and the loading and ready slots.
class ChatDataElementView : public quillon::StatefulView {
 public:
  ChatDataElementView(std::vector<language::TovikValue> outputs, render::TovikLifecycleSlots slots,
                      quillon::KeyRef key)
      : StatefulView(std::move(key)), outputs(std::move(outputs)), slots(std::move(slots)) {}
  std::vector<language::TovikValue> outputs;
  render::TovikLifecycleSlots slots;
};

// Takes the nearest chat panel from its scope, publishes quietly when it takes one up and with
// notification on each of its changes, and shows the loading slot until it has one.
class ChatDataElementState : public quillon::StateOf<ChatDataElementView> {
 public:
  void didChangeDependencies() override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

 protected:
  virtual std::vector<language::TovikValue> values() = 0;
  ChatPanelModel* model() const { return model_; }
  bool isRussian() const { return russian_; }

 private:
  void publish_(bool quiet);

  ChatPanelModel* model_ = nullptr;
  bool russian_ = false;
  quillon::ListenerHandle listener_;
};

// The variable bound to each output parameter, in the given order (none when left out); building
// fails with a type error when something other than a variable is bound.
std::vector<language::TovikValue> readChatOutputs(const render::TovikParams& params, const std::string& element,
                                                  std::span<const char* const> names);
render::TovikParamTable chatOutputTable(const std::string& summary, std::span<const char* const> names);

}  // namespace tovik::editor
