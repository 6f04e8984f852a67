#include <gtest/gtest.h>

#include "language/expression/tovik_invocable.h"
#include "language/functions/builtin_functions.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikMapPtr;
using language::TovikValue;

class StringsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    language::registerBuiltinExpressionFunctions();
    loader->files["en.json"] = R"({"title":"Welcome","greet":"Hi {name}, {0} and {1}","t":"shadowed","locale":"x"})";
    loader->files["de.json"] = R"({"title":"Willkommen"})";
  }
  void TearDown() override {
    for (auto& controller : made) controller->dispose();
    tovikRenderHost().build.onStringsKeyMissing = nullptr;
  }
  std::shared_ptr<TovikStringsController> make(std::optional<std::string> initial,
                                               std::vector<std::pair<std::string, std::string>> sources,
                                               std::optional<std::string> fallback = std::nullopt,
                                               std::shared_ptr<testing::FakeStorage> storage = nullptr) {
    TovikStringsControllerOptions options;
    for (const auto& [locale, path] : sources) options.sources.set(locale, path);
    options.fallbackLocale = std::move(fallback);
    options.storage = std::move(storage);
    options.scope = scope;
    auto controller = TovikStringsController::create(std::move(initial), loader, std::move(options));
    made.push_back(controller);
    return controller;
  }
  TovikValue entry(const TovikStringsController& controller, const std::string& key) {
    return controller.published()->value().asMap()->get(TovikValue(key));
  }
  std::string t(const TovikStringsController& controller, std::vector<TovikValue> positional,
                TovikMapPtr named = std::make_shared<language::TovikMap>()) {
    return controller.translate(positional, named);
  }

  base::EventLoop loop;
  std::shared_ptr<testing::FakeDataLoader> loader = std::make_shared<testing::FakeDataLoader>();
  std::shared_ptr<TovikAmbientScope> scope = std::make_shared<TovikAmbientScope>();
  std::vector<std::shared_ptr<TovikStringsController>> made;
};

TEST_F(StringsControllerTest, TheSystemLocaleIsMatchedAgainstTheProjectLocales) {
  const std::vector<std::pair<std::string, std::string>> sources{{"en", "en.json"}, {"de", "de.json"}};
  struct Case {
    std::string platform;
    std::optional<std::string> fallback;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"de-AT", std::nullopt, "de"},
                                         {"de", std::nullopt, "de"},
                                         {"fr-FR", "de", "de"},
                                         {"fr-FR", std::nullopt, "en"},
                                         {"DE-at", std::nullopt, "en"}}) {
    auto controller = make("system", sources, c.fallback);
    controller->setSystemLocale(c.platform);
    EXPECT_EQ(controller->effectiveLocale(), c.expected) << c.platform;
  }
  auto none = make("system", {});
  EXPECT_EQ(none->locale(), "system");
  EXPECT_EQ(none->systemLocale(), "en");
  EXPECT_EQ(none->effectiveLocale(), "en");
  EXPECT_EQ(make(std::nullopt, {})->locale(), "en");
  EXPECT_EQ(make("system", sources, "de")->systemLocale(), "de");
}

TEST_F(StringsControllerTest, StringsLoadAndPublishWithTheFixedEntries) {
  auto controller = make("en", {{"en", "en.json"}, {"de", "de.json"}});
  EXPECT_EQ(t(*controller, {"title"}), "title") << "not loaded yet";
  EXPECT_TRUE(entry(*controller, "title").isNone());
  loop.runUntilIdle();
  EXPECT_EQ(entry(*controller, "title"), TovikValue("Welcome"));
  EXPECT_EQ(entry(*controller, "locale"), TovikValue("en")) << "the fixed entry shadows the file";
  EXPECT_TRUE(entry(*controller, "t").objectAs<language::TovikInvocable>());
  EXPECT_EQ(t(*controller, {"t"}), "shadowed") << "t still finds it in the table";
  EXPECT_EQ(entry(*controller, "effectiveLocale"), TovikValue("en"));
}

TEST_F(StringsControllerTest, TranslationFillsPlaceholdersAndReportsMissingKeys) {
  std::vector<std::string> missing;
  tovikRenderHost().build.onStringsKeyMissing = [&](const std::string& key, const std::string& locale) {
    missing.push_back(key + "@" + locale);
  };
  auto controller = make("en", {{"en", "en.json"}});
  EXPECT_EQ(t(*controller, {"nope"}), "nope");
  EXPECT_TRUE(missing.empty()) << "no report before the file loaded";
  loop.runUntilIdle();
  auto named = std::make_shared<language::TovikMap>();
  named->set("name", "Ana");
  EXPECT_EQ(t(*controller, {"greet", "{1}", TovikValue()}, named), "Hi Ana, null and null")
      << "each placeholder in turn, over the text filled so far";
  EXPECT_EQ(t(*controller, {"greet", 2}), "Hi {name}, 2 and {1}");
  EXPECT_EQ(t(*controller, {"nope {0}", 5}), "nope 5");
  EXPECT_EQ(t(*controller, {}), "");
  EXPECT_EQ(missing, (std::vector<std::string>{"nope {0}@en"}));
}

TEST_F(StringsControllerTest, AmbientSetChangesStoresAndReports) {
  testing::DegradeRecorder reports;
  auto storage = std::make_shared<testing::FakeStorage>();
  storage->values["locale"] = "de";
  auto controller = make("system", {{"en", "en.json"}, {"de", "de.json"}}, std::nullopt, storage);
  EXPECT_EQ(controller->locale(), "de") << "the stored choice";
  auto inDocument = [&](const std::string& expression) {
    return testing::evaluateInDocument(expression,
                                       [&](language::TovikRootElement& root) { bindTovikRootToScope(root, scope); });
  };
  EXPECT_EQ(inDocument("strings.set(\"de\")"), TovikValue("de"));
  EXPECT_EQ(inDocument("strings.set(\"fr\")"), TovikValue("de"));
  EXPECT_EQ(inDocument("strings.set(true)"), TovikValue("de"));
  EXPECT_EQ(inDocument("strings.set(locale: \"en\")"), TovikValue("en"));
  EXPECT_EQ(storage->values["locale"], TovikValue("en"));
  EXPECT_EQ(reports.messages,
            (std::vector<std::string>{
                "strings.set: \"fr\" is not one of the project locales \u2014 the language did not change",
                "strings.set: the locale must be text, got bool \u2014 the language did not change"}));
  loop.runUntilIdle();
  EXPECT_EQ(inDocument("strings.title"), TovikValue("Welcome"));
}

TEST_F(StringsControllerTest, SourcesAndLoadOrder) {
  loader->held["en.json"] = true;
  auto storage = std::make_shared<testing::FakeStorage>();
  auto controller = make("en", {{"en", "en.json"}, {"de", "de.json"}}, std::nullopt, storage);
  controller->setLocale("de");
  loop.runUntilIdle();
  EXPECT_EQ(controller->locales(), (std::vector<std::string>{"de", "en"})) << "loaded locales come first";
  loader->release("en.json");
  loop.runUntilIdle();
  EXPECT_EQ(controller->locales(), (std::vector<std::string>{"de", "en"}));

  TovikStringSources replaced;
  replaced.set("fr", "fr.json");
  replaced.set("en", "en.json");
  controller->setSources(replaced);
  EXPECT_EQ(controller->locale(), "fr") << "the removed selection moves to the first locale";
  EXPECT_EQ(storage->values["locale"], TovikValue("fr"));
  EXPECT_TRUE(entry(*controller, "title").isNone());

  auto system = make("system", {{"en", "en.json"}});
  system->setSources(replaced);
  EXPECT_EQ(system->locale(), "system");
}

TEST_F(StringsControllerTest, DisposeEmptiesTheScope) {
  auto controller = make("en", {});
  EXPECT_EQ(scope->stringsController.lock(), controller);
  EXPECT_FALSE(scope->resolve("strings").isNone());
  controller->dispose();
  EXPECT_TRUE(scope->stringsController.expired());
  EXPECT_TRUE(scope->resolve("strings").isNone());
  EXPECT_EQ(static_cast<bool>(language::ambientResolver), !TovikAmbient::scope().empty())
      << "a host scope never sets the process resolver";
}

}  // namespace
}  // namespace tovik::render

namespace tovik::render {
namespace strings_current_test {

TEST(StringsControllerCurrentTest, TheDefaultScopePassedExplicitlyMakesTheControllerCurrent) {
  base::EventLoop loop;
  TovikStringsControllerOptions options;
  options.scope = std::shared_ptr<TovikAmbientScope>(&TovikAmbient::scope(), [](TovikAmbientScope*) {});
  auto controller = TovikStringsController::create("system", std::make_shared<testing::FakeDataLoader>(), options);
  EXPECT_EQ(TovikStringsController::current(), controller);
  controller->dispose();
  EXPECT_EQ(TovikStringsController::current(), nullptr);
}

}  // namespace strings_current_test
}  // namespace tovik::render
