#include "agent_tools/tools/brand_kit_tools.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/handler_tool.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

std::string renderBrandKit(const std::string& op, const base::Json& answer) {
  if (op == "create_brand_kit") {
    std::string line = "✓ Created brand kit";
    if (std::optional<std::string> name = answerText(answer, "name")) line += " " + mdCodeSpan(*name);
    if (std::optional<std::string> id = answerText(answer, "id")) line += " — " + mdCodeSpan(*id);
    return line;
  }
  if (op == "apply_brand_kit") {
    std::optional<std::string> id = answerText(answer, "id");
    return "✓ Applied brand kit" + (id ? " " + mdCodeSpan(*id) : std::string());
  }
  const base::Json& kits = answerList(answer, "kits");
  const std::string heading = mdH("Brand kits (" + std::to_string(kits.size()) + ")");
  if (kits.empty()) return mdSections({heading, "No brand kits yet."});
  std::vector<std::string> items;
  for (const base::Json& kit : kits)
    items.push_back(mdCodeSpan(answerText(kit, "name").value_or("")) + " — " + mdCodeSpan(answerText(kit, "id").value_or("")));
  return heading + "\n\n" + mdBullets(items);
}

struct BrandKitMember {
  const char* name;
  const char* op;
  const char* description;
  const char* schema;
};

const BrandKitMember kBrandKitMembers[] = {
    {"tovik_list_brand_kits", "list_brand_kits",
     "List the user's Brand Kits (id + name). A Brand Kit is a reusable set of colors, fonts and text styles. Use to "
     "find a kit id before tovik_apply_brand_kit, or to check what already exists before creating one.",
     R"({"type":"object","properties":{}})"},
    {"tovik_create_brand_kit", "create_brand_kit",
     "Create a new Brand Kit (a reusable colors/fonts/text-styles set, seeded from the default palette) and return "
     "its id. Pass a short human-readable name. After creating, apply it to the open project with "
     "tovik_apply_brand_kit, or open it to edit its brandkit.json.",
     R"({"type":"object","properties":{"name":{"type":"string","description":"Short human-readable Brand Kit name (any language)."}},"required":["name"]})"},
    {"tovik_apply_brand_kit", "apply_brand_kit",
     "Apply a Brand Kit (by id from tovik_list_brand_kits or tovik_create_brand_kit) to the CURRENTLY OPEN project: "
     "materializes its colors/fonts/text-styles into the project theme and reloads the preview. Requires an open "
     "app project.",
     R"({"type":"object","properties":{"id":{"type":"string","description":"Brand Kit id from tovik_list_brand_kits / tovik_create_brand_kit."}},"required":["id"]})"},
};

}  // namespace

std::vector<std::shared_ptr<AgentTool>> brandKitTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const BrandKitMember& member : kBrandKitMembers) {
    HandlerToolSpec spec;
    spec.name = member.name;
    spec.op = member.op;
    spec.description = member.description;
    spec.schema = member.schema;
    spec.feature = StudioFeature::brandKitControl;
    spec.operation = &LiveStudio::brandKitControl;
    spec.notAvailable = "Brand Kit control not available.";
    spec.noResult = [](const std::string&) { return std::string("Brand Kit control returned no result."); };
    spec.render = renderBrandKit;
    tools.push_back(std::make_shared<HandlerTool>(std::move(spec), studio));
  }
  return tools;
}

}  // namespace tovik::agent_tools
