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

}  // namespace
}  // namespace tovik::editor
