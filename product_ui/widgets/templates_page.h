#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "project/templates/project_template.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

using TemplateListing = std::function<base::Future<std::vector<project::ProjectTemplate>>()>;
// Creates a project from the template of that id, titled with the name, and opens it.
using TemplateUse = std::function<void(const std::string& id, const std::string& name)>;

// Cards per row at a width: 4 above 1100, 3 above 800, 2 above 560, else 1.
int templateGridColumns(double width);
// The preview's gradient (from, to) of a template id: the same id always gets the same pair.
std::pair<std::uint32_t, std::uint32_t> templateGradient(const std::string& id);

// The templates screen's native page: a progress ring until the listing comes (and while it
// failed), the empty tile for no templates, else their cards, each with its "Use" button. Every
// new page lists the templates afresh.
class TemplatesPage : public quillon::StatefulView {
 public:
  TemplatesPage(TemplateListing listTemplates, TemplateUse useTemplate, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        listTemplates(std::move(listTemplates)),
        useTemplate(std::move(useTemplate)) {}
  TemplateListing listTemplates;
  TemplateUse useTemplate;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TemplatesPage"; }
};

}  // namespace tovik::product_ui
