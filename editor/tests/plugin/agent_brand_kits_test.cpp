// The brand kit tools over the studio's kits, through the tool registry.
#include "editor/plugin/agent_brand_kits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::editor {
namespace {

// A call passes from the registry to the studio and from there to `kits`, whose wiring answers at
// once and notes its work in `journal`. The journal therefore shows which calls got past the
// checks, and in what order.
class AgentBrandKitsTest : public ::testing::Test {
 protected:
  AgentBrandKitsTest() {
    registry.setStudio(&studio);
    studio.brandKitControl = &kits;
  }
  // The registry was given a pointer to `studio`, which is declared after it and so destroyed
  // first. Disposing here happens while both still exist.
  ~AgentBrandKitsTest() override { registry.dispose(); }

  // The tool's Markdown, with "!" in front when it is an error.
  std::string run(const std::string& tool, const char* args) {
    const std::optional<base::Json> result = base::waitFor(registry.call(tool, base::parseJson(args)));
    EXPECT_TRUE(result.has_value());
    if (!result) return "";
    // A result without isError counts as a success, and only the first content block is read.
    return (result->value("isError", false) ? "!" : "") + (*result)["content"][0]["text"].get<std::string>();
  }

  base::EventLoop loop;
  std::vector<std::string> journal;
  std::optional<std::string> root;
  // The lambda is called on the spot to fill the wiring. Its functions use `journal` and `root`,
  // which are declared above and so outlive `kits`.
  AgentBrandKits kits{[this] {
    AgentBrandKitWiring made;
    made.options = [] {
      return base::makeReadyFuture(
          std::vector<editor_ui::BrandKitOption>{{"bk_1", "Café"}, {"bk_2", "Shop"}});
    };
    made.create = [this](std::string name) {
      journal.push_back("create " + name);
      return base::makeReadyFuture(std::string("/home/u/TovikProjects/brand-kits/bk_0a1b2c3d"));
    };
    made.kitsChanged = [this] { journal.push_back("changed"); };
    // The root is asked for at the time of a call, so a test opens a project just by assigning
    // `root`.
    made.projectRoot = [this] { return root; };
    made.apply = [this](std::string id) {
      journal.push_back("apply " + id);
      return base::makeReadyFuture();
    };
    return made;
  }()};
  agent_tools::ToolRegistry registry;
  agent_tools::testing::FakeLiveStudio studio;
};

TEST_F(AgentBrandKitsTest, EachToolAnswersItsKitsAndRefusesWhatIsMissing) {
  EXPECT_EQ(run("tovik_list_brand_kits", "{}"), "## Brand kits (2)\n\n- `Café` — `bk_1`\n- `Shop` — `bk_2`");
  EXPECT_EQ(run("tovik_create_brand_kit", R"({"name": "   "})"), "!**Error:** name is required");
  EXPECT_EQ(run("tovik_create_brand_kit", R"({"name": 5})"), "!**Error:** name is required");
  // The name is trimmed before use, so the kit is created as "Warm". Of the path that create
  // returns, the answer shows only the last part as the id.
  EXPECT_EQ(run("tovik_create_brand_kit", R"({"name": "  Warm  "})"),
            "✓ Created brand kit `Warm` — `bk_0a1b2c3d`");
  EXPECT_EQ(run("tovik_apply_brand_kit", R"({"id": " "})"), "!**Error:** id is required");
  EXPECT_EQ(run("tovik_apply_brand_kit", R"({"id": "bk_1"})"),
            "!**Error:** No open project to apply the Brand Kit to.");
  root = "/p/shop";
  EXPECT_EQ(run("tovik_apply_brand_kit", R"({"id": " bk_1 "})"), "✓ Applied brand kit `bk_1`");
  // The refused calls left no trace. kitsChanged follows a creation, while applying a kit does not
  // trigger it.
  EXPECT_EQ(journal, (std::vector<std::string>{"create Warm", "changed", "apply bk_1"}));
}

}  // namespace
}  // namespace tovik::editor
