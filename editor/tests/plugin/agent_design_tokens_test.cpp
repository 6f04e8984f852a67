#include "editor/plugin/agent_design_tokens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {
namespace {

TEST(AgentDesignTokens, TheThemeMapShowsItsLeafTokensAsTextInItsOrder) {
  language::TovikValue theme = language::TovikValue::map();
  auto& map = *theme.asMap();
  map.set("primary", "#3366FF");
  map.set("mode", "dark");
  map.set("radius", 12);
  map.set("colors", language::TovikValue::map());
  map.set("brightness", "dark");
  map.set("scale", std::make_shared<language::TovikHostFunction>(
                       [](const std::vector<language::TovikValue>&) { return language::TovikValue(); }));
  map.set(7, 0.5);
  EXPECT_EQ(agentThemeTokens(theme),
            base::parseJson(R"({"primary": "#3366FF", "radius": "12", "7": "0.5"})"));
  EXPECT_EQ(agentThemeTokens(language::TovikValue("not a map")), base::Json::object());

  language::TovikValue strings = language::TovikValue::map();
  strings.asMap()->set("title", "Hi");
  strings.asMap()->set("locale", "en");
  strings.asMap()->set("save", "Save");
  EXPECT_EQ(agentStringKeys(strings), (std::vector<std::string>{"title", "save"}));
}

TEST(AgentDesignTokens, TheProjectLayerWinsOverTheKitAndTheRestIsTheBase) {
  EXPECT_EQ(tokenProvenanceOf({"primary", "accent", "surface"}, {"primary"}, {"primary", "accent"}),
            base::parseJson(R"({"primary": "project", "accent": "kit", "surface": "base"})"));
}

class AgentBrandKitControlTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::vector<std::string> journal;
  std::optional<std::string> root;
  AgentBrandKitWiring wiring = [this] {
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
    made.projectRoot = [this] { return root; };
    made.apply = [this](std::string id) {
      journal.push_back("apply " + id);
      return base::makeReadyFuture();
    };
    return made;
  }();

  base::Json call(const std::string& op, const char* args) {
    return base::waitFor(agentBrandKitControl(wiring, op, base::parseJson(args)));
  }
};

TEST_F(AgentBrandKitControlTest, EachOperationAnswersItsTableAndRefusesWhatIsMissing) {
  EXPECT_EQ(call("list_brand_kits", "{}"),
            base::parseJson(R"({"kits": [{"id": "bk_1", "name": "Café"}, {"id": "bk_2", "name": "Shop"}]})"));
  EXPECT_EQ(call("create_brand_kit", R"({"name": "   "})"),
            base::parseJson(R"({"error": "name is required"})"));
  EXPECT_EQ(call("create_brand_kit", R"({"name": 5})"), base::parseJson(R"({"error": "name is required"})"));
  EXPECT_EQ(call("create_brand_kit", R"({"name": "  Warm  "})"),
            base::parseJson(R"({"id": "bk_0a1b2c3d", "name": "Warm"})"));
  EXPECT_EQ(call("apply_brand_kit", R"({"id": " "})"), base::parseJson(R"({"error": "id is required"})"));
  EXPECT_EQ(call("apply_brand_kit", R"({"id": "bk_1"})"),
            base::parseJson(R"({"error": "No open project to apply the Brand Kit to."})"));
  root = "/p/shop";
  EXPECT_EQ(call("apply_brand_kit", R"({"id": " bk_1 "})"),
            base::parseJson(R"({"applied": true, "id": "bk_1"})"));
  EXPECT_EQ(call("delete_brand_kit", "{}"), base::parseJson(R"({"error": "unknown op: delete_brand_kit"})"));
  EXPECT_EQ(journal, (std::vector<std::string>{"create Warm", "changed", "apply bk_1"}));
}

}  // namespace
}  // namespace tovik::editor
