#include <gtest/gtest.h>

#include "language/elements/tovik_element.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikValue;

TEST(AmbientScope, RegisteringKeepsTheProcessResolverInStepWithTheDefaultScope) {
  auto host = std::make_shared<TovikAmbientScope>();
  host->registerApi("hostProbe", TovikValue("host file"));
  EXPECT_FALSE(language::ambientResolver) << "a host scope leaves the resolver alone";
  EXPECT_EQ(host->resolve("hostProbe"), TovikValue("host file"));
  EXPECT_TRUE(host->resolve("input").isNone());
  auto root = language::TovikElementParser::fromString("Probe\n");
  const language::TovikElement& element = *root->children.at(0);
  EXPECT_TRUE(element.getVariableValue("hostProbe").isNone()) << "an unbound root sees no host names";
  bindTovikRootToScope(*root, host);
  EXPECT_EQ(element.getVariableValue("hostProbe"), TovikValue("host file"));

  TovikAmbientScope& scope = TovikAmbient::scope();
  EXPECT_TRUE(TovikAmbient::peek().isNone()) << "no navigator yet";
  scope.registerApi("navigator", TovikValue("first"));
  ASSERT_TRUE(language::ambientResolver);
  EXPECT_EQ(language::ambientResolver("navigator"), TovikValue("first"));
  scope.registerApi("navigator", TovikValue("second"));
  EXPECT_EQ(TovikAmbient::peek(), TovikValue("second"));
  scope.unregisterApi("navigator");
  scope.unregisterApi("navigator");
  EXPECT_TRUE(scope.resolve("navigator").isNone());
  EXPECT_FALSE(language::ambientResolver) << "cleared with the last entry";
}

TEST(AmbientScope, DisposingAReplacedControllerRemovesTheName) {
  base::EventLoop loop;
  auto scope = std::make_shared<TovikAmbientScope>();
  TovikThemeControllerOptions options;
  options.scope = scope;
  auto first = TovikThemeController::create("light", nullptr, {}, options);
  auto second = TovikThemeController::create("light", nullptr, {}, options);
  EXPECT_EQ(scope->resolve("theme"), TovikValue(second->published()));
  EXPECT_EQ(scope->themeController.lock(), second);
  first->dispose();
  EXPECT_TRUE(scope->resolve("theme").isNone()) << "unregistering works by name";
  EXPECT_EQ(scope->themeController.lock(), second) << "the slot is emptied only by its holder";
  second->dispose();
  EXPECT_TRUE(scope->themeController.expired());
}

}  // namespace
}  // namespace tovik::render
