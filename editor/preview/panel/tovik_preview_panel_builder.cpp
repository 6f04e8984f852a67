/*
 * Turns the parameters of a "PreviewPanel" element into a preview panel widget and hands it the
 * studio's services. A build reads the text, the delay and the path, then passes the services on,
 * asking the two getters for their current objects. The parameter table repeats the names and
 * defaults that the build reads, so the two have to change together.
 */
#include "editor/preview/panel/tovik_preview_panel_builder.h"

#include <chrono>
#include <optional>
#include <string>

#include "editor/preview/panel/preview_panel_widget.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

quillon::ViewRef TovikPreviewPanelBuilder::build(const render::TovikParamsPtr& params,
                                                 const quillon::ViewRef&) const {
  auto panel = std::make_shared<PreviewPanelWidget>(params->getWidgetKey());
  panel->content = std::make_shared<const std::string>(params->get<std::string>("content", std::string()));
  panel->debounceMs = std::chrono::milliseconds(params->get<std::int64_t>("debounceMs", 300));
  const std::optional<std::string> file = params->get<std::optional<std::string>>("filePath");
  // An empty path counts as no path: the panel's own initial value is left in place.
  if (file && !file->empty()) panel->filePath = file;
  panel->fileSystem = services_.fileSystem;
  panel->projectState = services_.projectState;
  panel->projectService = services_.projectService;
  // Calling an empty std::function throws std::bad_function_call, so a getter that was not
  // supplied gives the panel null instead.
  panel->parts = services_.studioParts ? services_.studioParts() : nullptr;
  panel->inspectorBus = services_.inspectorBus ? services_.inspectorBus() : nullptr;
  // Where the guest's frames arrive; without it the guest area stays black.
  panel->textures = preview_engine::guestTextureRegistrar();
  return panel;
}

const render::TovikParamTable* TovikPreviewPanelBuilder::paramTable() const {
  // Built once, on the first call, and kept until the program ends, so the returned pointer stays
  // valid.
  static const render::TovikParamTable table{
      "The live preview of a document.",
      {render::tovikParamSpec("content", "String", "\"\"", "The document text to preview."),
       render::tovikParamSpec("debounceMs", "int", "300", "Milliseconds before a change is rendered."),
       render::tovikParamSpec("filePath", "String?", std::nullopt, "The path of the document previewed."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
