#include "editor/core/keymap/keymap_controller.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {

ProductDataDefinition keymapDataDefinition(
    std::function<std::shared_ptr<editor::KeymapController>()> keymap) {
  ProductDataDefinition definition;
  definition.name = "KeymapData";
  definition.summary = "Publishes the key map's bindings with their capture and reset actions.";
  definition.outputs = {"bindings", "count", "capturing", "error"};
  definition.announceFirst = true;
  definition.sources = [keymap] {
    std::shared_ptr<editor::KeymapController> controller = keymap();
    return std::vector<quillon::Listenable*>{controller.get()};
  };
  definition.values = [keymap](const ProductDataInputs&) {
    std::shared_ptr<editor::KeymapController> controller = keymap();
    auto rows = std::make_shared<language::TovikList>();
    if (controller)
      for (const editor::KeymapBinding& binding : controller->bindings()) {
        rows->items.push_back(
            productRow({{"id", binding.id},
                        {"group", binding.group},
                        {"keys", binding.keys},
                        {"label", binding.label},
                        {"defaultKeys", binding.defaultKeys},
                        {"isCustom", binding.isCustom},
                        {"builtin", binding.builtin},
                        {"captureAction", binding.builtin ? "" : "keymap:capture:" + binding.id},
                        {"resetAction", binding.isCustom ? "keymap:reset:" + binding.id : ""}}));
      }
    const auto count = static_cast<std::int64_t>(rows->items.size());
    return std::vector<language::TovikValue>{
        language::TovikValue(rows), language::TovikValue(count),
        language::TovikValue(controller ? controller->capturingId() : std::string()),
        language::TovikValue(controller ? controller->error() : std::string())};
  };
  return definition;
}

}  // namespace tovik::product_ui
