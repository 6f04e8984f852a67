/*
 * Offers brand kit operations to agents from one static table, where each row joins a tool's name,
 * description and schema to the coroutine that carries it out. brandKitTools wraps every row in an
 * adapter that refers to the row and shares the studio link. A call goes from the adapter to
 * callBrandKits, which looks up the studio's brand kit control at that moment, then to the row's
 * coroutine, which awaits the control. The reply and a matching render function go to
 * studioReplyResult, which makes the JSON result.
 */
#include "agent_tools/tools/brand_kit_tools.h"

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/brand_kit_control.h"
#include "agent_tools/tools/studio_reply_result.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

constexpr const char* kBrandKitsNotAvailable = "Brand Kit control not available.";
constexpr const char* kBrandKitsNoResult = "Brand Kit control returned no result.";

std::string renderBrandKits(const BrandKitList& list) {
  const std::string heading = mdH("Brand kits (" + std::to_string(list.kits.size()) + ")");
  // An empty list still gets its heading, "Brand kits (0)", followed by a sentence, so the agent
  // can tell an empty answer from a failed one.
  if (list.kits.empty()) return mdSections({heading, "No brand kits yet."});
  std::vector<std::string> items;
  for (const BrandKitEntry& kit : list.kits)
    items.push_back(mdCodeSpan(kit.name) + " — " + mdCodeSpan(kit.id));
  return heading + "\n\n" + mdBullets(items);
}

std::string renderCreatedKit(const BrandKitEntry& kit) {
  return "✓ Created brand kit " + mdCodeSpan(kit.name) + " — " + mdCodeSpan(kit.id);
}

std::string renderAppliedKit(const std::string& id) { return "✓ Applied brand kit " + mdCodeSpan(id); }

// A text argument, trimmed; another type counts as absent.
std::string kitTextArgument(const base::Json& args, const char* key) {
  // Presence is tested before indexing, so only an existing key is read. {"name":"  Ocean "} gives
  // "Ocean", while {"name":7} and a missing name both give an empty string, which the callers hand
  // on to the control unchanged.
  if (!args.contains(key) || !args[key].is_string()) return {};
  return std::string(base::trim(args[key].get<std::string>()));
}

base::Future<base::Json> listKitsCall(BrandKitControl* kits, base::Json) {
  auto asked = kits->listBrandKits();
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kBrandKitsNoResult, renderBrandKits);
}

base::Future<base::Json> createKitCall(BrandKitControl* kits, base::Json args) {
  auto asked = kits->createBrandKit(BrandKitCreateRequest{kitTextArgument(args, "name")});
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kBrandKitsNoResult, renderCreatedKit);
}

base::Future<base::Json> applyKitCall(BrandKitControl* kits, base::Json args) {
  auto asked = kits->applyBrandKit(BrandKitApplyRequest{kitTextArgument(args, "id")});
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kBrandKitsNoResult, renderAppliedKit);
}

// One row of the tool table. Its pointers own nothing: they refer to string literals and plain
// functions, which last as long as the program.
struct BrandKitMember {
  const char* name;
  base::Future<base::Json> (*call)(BrandKitControl* kits, base::Json args);
  const char* description;
  const char* schema;
};

// Row order is the order in which brandKitTools returns the tools. A new row needs a coroutine
// with the same signature as the others; the adapter and the dispatch need no change.
const BrandKitMember kBrandKitMembers[] = {
    {"tovik_list_brand_kits", listKitsCall,
     "List the user's Brand Kits (id + name). A Brand Kit is a reusable set of colors, fonts and text "
     "styles. Use to "
     "find a kit id before tovik_apply_brand_kit, or to check what already exists before creating one.",
     R"({"type":"object","properties":{}})"},
    {"tovik_create_brand_kit", createKitCall,
     "Create a new Brand Kit (a reusable colors/fonts/text-styles set, seeded from the default palette) and "
     "return "
     "its id. Pass a short human-readable name. After creating, apply it to the open project with "
     "tovik_apply_brand_kit, or open it to edit its brandkit.json.",
     R"({"type":"object","properties":{"name":{"type":"string","description":"Short human-readable Brand Kit name (any language)."}},"required":["name"]})"},
    {"tovik_apply_brand_kit", applyKitCall,
     "Apply a Brand Kit (by id from tovik_list_brand_kits or tovik_create_brand_kit) to the CURRENTLY OPEN "
     "project: "
     "materializes its colors/fonts/text-styles into the project theme and reloads the preview. Requires an "
     "open "
     "app project.",
     R"({"type":"object","properties":{"id":{"type":"string","description":"Brand Kit id from tovik_list_brand_kits / tovik_create_brand_kit."}},"required":["id"]})"},
};

// The link and the arguments come by value, so the coroutine frame owns them while it is
// suspended. The row may come as a raw pointer because the table is static.
base::Future<base::Json> callBrandKits(const BrandKitMember* member,
                                       std::shared_ptr<const LiveStudioLink> link, base::Json args) {
  // A missing studio and a studio without brand kit control both end as a null pointer here, and
  // so share one error message.
  BrandKitControl* kits = link->studio ? link->studio->brandKits() : nullptr;
  if (!kits) co_return mdErrorResult(kBrandKitsNotAvailable);
  auto called = member->call(kits, std::move(args));
  base::Json result = co_await called;
  co_return result;
}

class BrandKitTool final : public AgentTool {
 public:
  BrandKitTool(const BrandKitMember& member, std::shared_ptr<const LiveStudioLink> studio)
      : member_(member), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return member_.name; }
  [[nodiscard]] base::Json definition() const override {
    return toolDefinition(member_.name, member_.description, base::parseJson(member_.schema));
  }
  base::Future<base::Json> call(const base::Json& args) override {
    // Arguments that are not an object become an empty one, so the row functions can look up keys
    // without checking the type. Since member_ is a reference, &member_ is the address of the
    // table row and not of this tool.
    return callBrandKits(&member_, studio_, args.is_object() ? args : base::Json::object());
  }

 private:
  // Must refer to a row of the static table; a temporary passed to the constructor would leave it
  // dangling.
  const BrandKitMember& member_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace

std::vector<std::shared_ptr<AgentTool>> brandKitTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const BrandKitMember& member : kBrandKitMembers)
    tools.push_back(std::make_shared<BrandKitTool>(member, studio));
  return tools;
}

}  // namespace tovik::agent_tools
