#pragma once

#include <string>

#include "product_ui/palette/command_palette.h"
#include "product_ui/widgets/templates_page.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

// What the templates screen works with.
struct TemplatesScreenInputs {
  TemplateListing listTemplates;
  TemplateUse useTemplate;
  MarkupLoader loadMarkup;
};

// "use-template:" + id: answered at once; in the background the templates are listed and the
// first one of that id gives the project its name (the id itself when none has it or the listing
// fails). "use-template:" + id + ":" + a JSON array of the name the card showed names the project
// so at once. Anything else is not this screen's.
bool handleTemplatesAction(const std::string& action, const TemplatesScreenInputs& inputs);

// The screen: "chrome/templates" in a surface taking the action above, the native page when the
// document cannot be shown.
quillon::ViewRef templatesScreen(const TemplatesScreenInputs& inputs);

}  // namespace tovik::product_ui
