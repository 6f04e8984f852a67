/*
 * Turns a "use-template:" action into one useTemplate call with an id and a project name. The name
 * comes from the action if it carries a usable one, otherwise from a listing read in a coroutine,
 * and as a last resort it is the id. The screen feeds its surface's actions into that handler.
 */
#include "product_ui/screens/templates_screen.h"

#include "base/json/json.h"
#include "product_ui/screens/screen_surface.h"

namespace tovik::product_ui {
namespace {

constexpr std::string_view kUseTemplate = "use-template:";

// Both parameters are taken by value, as the coroutine can still be waiting for the listing after
// the handler has returned.
base::Future<void> useById(TemplatesScreenInputs inputs, std::string id) {
  std::string name = id;
  try {
    base::Future<std::vector<project::ProjectTemplate>> listing = inputs.listTemplates();
    const std::vector<project::ProjectTemplate> templates = co_await listing;
    for (const project::ProjectTemplate& each : templates)
      if (each.id == id) {
        name = each.name;
        break;
      }
  } catch (...) {
    // The id names the project then, as for an id no template has.
  }
  // Outside the try, so an exception thrown by useTemplate is not swallowed as a failed listing.
  if (inputs.useTemplate) inputs.useTemplate(id, name);
}

}  // namespace

bool handleTemplatesAction(const std::string& action, const TemplatesScreenInputs& inputs) {
  if (!action.starts_with(kUseTemplate)) return false;
  // For use-template:blog:["My blog"] the rest is blog:["My blog"]; the first ":[" is at 4, so the
  // id becomes blog and the JSON starts at 5.
  std::string id = action.substr(kUseTemplate.size());
  // The card's own name, in the language it was shown in, names the project.
  if (const std::size_t named = id.find(":["); named != std::string::npos) {
    const std::optional<base::Json> shown = base::tryParseJson(id.substr(named + 1));
    id.resize(named);
    // Broken JSON, several elements, a non-string or an empty name falls through with the id
    // already cut, and the listing is asked instead.
    if (shown && shown->is_array() && shown->size() == 1 && (*shown)[0].is_string() &&
        !(*shown)[0].get<std::string>().empty()) {
      if (inputs.useTemplate) inputs.useTemplate(id, (*shown)[0].get<std::string>());
      return true;
    }
  }
  if (!inputs.listTemplates) {
    if (inputs.useTemplate) inputs.useTemplate(id, id);
    return true;
  }
  (void)useById(inputs, std::move(id));
  return true;
}

quillon::ViewRef templatesScreen(const TemplatesScreenInputs& inputs) {
  ScreenSurfaceSetup setup;
  setup.document = "chrome/templates";
  setup.fallback = [inputs](quillon::BuildContext&) {
    return quillon::makeView<TemplatesPage>(inputs.listTemplates, inputs.useTemplate);
  };
  setup.onAction = [inputs](const std::string& action) { return handleTemplatesAction(action, inputs); };
  return screenSurface(inputs.loadMarkup, std::move(setup));
}

}  // namespace tovik::product_ui
