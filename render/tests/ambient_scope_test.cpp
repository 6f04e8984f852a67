#include <gtest/gtest.h>

#include "language/elements/tovik_element.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikValue;

TEST(AmbientScope, RegisteringKeepsTheProcessResolverInStepWithTheDefaultScope) {
  TovikAmbientScope& scope = TovikAmbient::scope();
  const bool resolverBefore = static_cast<bool>(language::ambientResolver);
  auto host = std::make_shared<TovikAmbientScope>();
  host->registerApi("hostProbe", TovikValue("host file"));
  EXPECT_EQ(static_cast<bool>(language::ambientResolver), resolverBefore) << "a host scope leaves the resolver alone";
  EXPECT_EQ(host->resolve("hostProbe"), TovikValue("host file"));
  EXPECT_TRUE(host->resolve("input").isNone());
  auto root = language::TovikElementParser::fromString("Probe\n");
  const language::TovikElement& element = *root->children.at(0);
  EXPECT_TRUE(element.getVariableValue("hostProbe").isNone()) << "an unbound root sees no host names";
  bindTovikRootToScope(*root, host);
  EXPECT_EQ(element.getVariableValue("hostProbe"), TovikValue("host file"));

  EXPECT_TRUE(scope.resolve("scopeProbe").isNone());
  scope.registerApi("scopeProbe", TovikValue("first"));
  ASSERT_TRUE(language::ambientResolver);
  EXPECT_EQ(language::ambientResolver("scopeProbe"), TovikValue("first"));
  scope.registerApi("scopeProbe", TovikValue("second"));
  EXPECT_EQ(scope.resolve("scopeProbe"), TovikValue("second"));
  scope.unregisterApi("scopeProbe");
  scope.unregisterApi("scopeProbe");
  EXPECT_TRUE(scope.resolve("scopeProbe").isNone());
  EXPECT_EQ(static_cast<bool>(language::ambientResolver), !scope.empty()) << "set exactly while the scope holds an entry";
  EXPECT_EQ(TovikAmbient::peek(), scope.resolve("navigator"));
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
