/*
 * Checks how theme and string maps become the design tokens and string keys shown to an agent.
 * agentThemeTokens returns tokens without a source; assignTokenSources fills it in as a separate
 * step, from the names the project and the kit define.
 */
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
  // Three of the seven entries come out as tokens. `mode` and `brightness` are left out by name,
  // `colors` because it is a map and `scale` because it is a function.
  map.set("mode", "dark");
  map.set("radius", 12);
  map.set("colors", language::TovikValue::map());
  map.set("brightness", "dark");
  map.set("scale", std::make_shared<language::TovikHostFunction>(
                       [](const std::vector<language::TovikValue>&) { return language::TovikValue(); }));
  // Number keys and values are turned into text, so this entry comes out as 7=0.5.
  map.set(7, 0.5);
  std::vector<std::string> shown;
  for (const agent_tools::DesignToken& token : agentThemeTokens(theme)) {
    EXPECT_FALSE(token.source);
    shown.push_back(token.name + "=" + token.value);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"primary=#3366FF", "radius=12", "7=0.5"}));
  EXPECT_TRUE(agentThemeTokens(language::TovikValue("not a map")).empty());

  language::TovikValue strings = language::TovikValue::map();
  strings.asMap()->set("title", "Hi");
  strings.asMap()->set("locale", "en");
  strings.asMap()->set("save", "Save");
  // `locale` is left out of the keys, and the others keep the order of the map.
  EXPECT_EQ(agentStringKeys(strings), (std::vector<std::string>{"title", "save"}));
}

TEST(AgentDesignTokens, TheProjectLayerWinsOverTheKitAndTheRestIsTheBase) {
  std::vector<agent_tools::DesignToken> tokens{
      {"primary", "a", {}}, {"accent", "b", {}}, {"surface", "c", {}}};
  // "primary" is in both lists and goes to the project, "accent" is in the kit's list alone, and
  // "surface" is in neither, so it falls to the base.
  assignTokenSources(tokens, {"primary"}, {"primary", "accent"});
  EXPECT_EQ(tokens[0].source, "project");
  EXPECT_EQ(tokens[1].source, "kit");
  EXPECT_EQ(tokens[2].source, "base");
}

}  // namespace
}  // namespace tovik::editor
