#include <gtest/gtest.h>

#include "language/expression/tovik_invocable.h"
#include "language/functions/builtin_functions.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikMapPtr;
using language::TovikValue;
using testing::FakeDataLoader;
using testing::FakeStorage;
using testing::jsonMap;

class ThemeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { language::registerBuiltinExpressionFunctions(); }
  void TearDown() override {
    for (auto& controller : made) controller->dispose();
  }

  std::shared_ptr<TovikThemeController> make(std::optional<std::string> initial, TovikThemeDocuments documents,
                                             TovikThemeLayers layers = {}, std::shared_ptr<FakeStorage> storage = nullptr,
                                             std::shared_ptr<TovikAmbientScope> scope = nullptr) {
    TovikThemeControllerOptions options;
    options.scope = scope ? scope : hostScope;
    options.sourceLayers = std::move(layers);
    options.storage = std::move(storage);
    auto controller = TovikThemeController::create(std::move(initial), loader, documents, std::move(options));
    made.push_back(controller);
    return controller;
  }

  TovikMapPtr published(const TovikThemeController& controller) { return controller.published()->value().asMap(); }
  TovikValue at(const TovikMapPtr& map, const std::string& path) {
    TovikValue value(map);
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t dot = path.find('.', start);
      const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!value.isMap()) return {};
      value = value.asMap()->get(TovikValue(key));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return value;
  }
  int countPublishes(const TovikThemeController& controller) {
    auto counter = std::make_shared<int>(0);
    controller.published()->addListener(language::makeTovikListener([counter] { ++*counter; }));
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }
  int publishes(int counter) const { return *counters.at(static_cast<std::size_t>(counter)); }
  TovikValue call(const TovikThemeController& controller, const std::string& function,
                  std::vector<TovikValue> positional, TovikMapPtr named = std::make_shared<language::TovikMap>()) {
    auto invocable = at(published(controller), function).objectAs<language::TovikInvocable>();
    EXPECT_TRUE(invocable);
    return invocable ? invocable->invoke(positional, named) : TovikValue();
  }

  static TovikThemeDocuments documents(std::initializer_list<std::pair<std::string, std::string>> modes) {
    TovikThemeDocuments out;
    for (const auto& [mode, json] : modes) out.set(mode, jsonMap(json));
    return out;
  }

  base::EventLoop loop;
  std::shared_ptr<FakeDataLoader> loader = std::make_shared<FakeDataLoader>();
  std::shared_ptr<TovikAmbientScope> hostScope = std::make_shared<TovikAmbientScope>();
  std::vector<std::shared_ptr<TovikThemeController>> made;
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(ThemeControllerTest, WithoutModesTheSelectionIsLightAndSystemFollowsTheBrightness) {
  auto plain = make(std::nullopt, {});
  EXPECT_EQ(plain->mode(), "light");
  EXPECT_TRUE(plain->modes().empty());
  TovikMapPtr theme = published(*plain);
  std::vector<std::string> keys;
  for (const auto& [key, value] : theme->entries()) keys.push_back(key.asText());
  EXPECT_EQ(keys, (std::vector<std::string>{"colors", "mode", "brightness", "breakpoints", "responsive", "sizeClass",
                                            "set", "toggle"}));
  EXPECT_TRUE(at(theme, "colors").asMap()->empty());
  EXPECT_EQ(at(theme, "sizeClass"), TovikValue("expanded"));
  EXPECT_EQ(at(theme, "breakpoints.medium"), TovikValue(600));
  EXPECT_EQ(at(theme, "responsive.compact"), TovikValue(0.9));

  auto system = make("system", {});
  EXPECT_EQ(system->mode(), "system");
  EXPECT_EQ(system->effectiveMode(), "dark") << "dark until the host reports the platform";
  system->setSystemBrightness("light");
  EXPECT_EQ(at(published(*system), "brightness"), TovikValue("light"));
  EXPECT_EQ(at(published(*system), "mode"), TovikValue("system"));
}

TEST_F(ThemeControllerTest, SystemWithoutADarkModeShowsTheFirstMode) {
  auto controller = make("system", documents({{"light", "{}"}, {"sepia", "{}"}}));
  EXPECT_EQ(controller->effectiveMode(), "light");
  const int counter = countPublishes(*controller);
  controller->setSystemBrightness("light");
  EXPECT_EQ(publishes(counter), 0) << "the effective mode stays light";
  controller->setSystemBrightness("dim");
  EXPECT_EQ(controller->systemBrightness(), "light");
}

TEST_F(ThemeControllerTest, TheSelectionComesFromStorageThenTheInitialChoiceThenTheFirstMode) {
  const auto modes = documents({{"light", "{}"}, {"dark", "{}"}});
  struct Case {
    std::optional<std::string> stored;
    std::optional<std::string> initial;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"system", "dark", "system"},
                                         {"dark", "system", "dark"},
                                         {"retired", "system", "system"},
                                         {"retired", "dark", "dark"},
                                         {std::nullopt, "retired", "light"},
                                         {std::nullopt, std::nullopt, "light"}}) {
    auto storage = std::make_shared<FakeStorage>();
    if (c.stored) storage->values["themeMode"] = *c.stored;
    auto controller = make(c.initial, modes, {}, storage);
    EXPECT_EQ(controller->mode(), c.expected) << c.stored.value_or("-") << " / " << c.initial.value_or("-");
    EXPECT_EQ(storage->writes, 0) << "a stored value is overwritten only when the selection changes";
  }
}

TEST_F(ThemeControllerTest, SetModeRepublishesAndStores) {
  auto storage = std::make_shared<FakeStorage>();
  auto controller = make("light", documents({{"light", R"({"colors":{"primary":"#ffffff"}})"},
                                             {"dark", R"({"colors":{"primary":"#000000"}})"}}),
                         {}, storage);
  const int counter = countPublishes(*controller);
  controller->setMode("light");
  controller->setMode("neon");
  EXPECT_EQ(publishes(counter), 0);
  controller->setMode("dark");
  EXPECT_EQ(publishes(counter), 1);
  EXPECT_EQ(storage->values["themeMode"], TovikValue("dark"));
  EXPECT_EQ(at(published(*controller), "primary"), TovikValue("#000000"));
  EXPECT_EQ(at(published(*controller), "brightness"), TovikValue("dark"));
}

TEST_F(ThemeControllerTest, SizeClassForPicksTheLargestMinimumNotAboveTheWidth) {
  const TovikMapPtr defaults = nullptr;
  EXPECT_EQ(TovikThemeController::sizeClassFor(defaults, 599), "compact");
  EXPECT_EQ(TovikThemeController::sizeClassFor(defaults, 600), "medium");
  EXPECT_EQ(TovikThemeController::sizeClassFor(defaults, 1240), "expanded");
  EXPECT_EQ(TovikThemeController::sizeClassFor(defaults, -3), "compact");
  EXPECT_EQ(TovikThemeController::sizeClassFor(jsonMap("{}"), 700), "medium");
  EXPECT_EQ(TovikThemeController::sizeClassFor(jsonMap(R"({"a":100,"b":0,"c":100})"), 50), "b");
  EXPECT_EQ(TovikThemeController::sizeClassFor(jsonMap(R"({"a":100,"b":0,"c":100})"), 150), "c")
      << "of equal minimums the later wins";
  EXPECT_EQ(TovikThemeController::sizeClassFor(jsonMap(R"({"a":100,"b":200})"), 50), "a");
  EXPECT_EQ(TovikThemeController::sizeClassFor(jsonMap(R"({"a":100,"b":200})"), TovikValue("wide")), "a");
}

TEST_F(ThemeControllerTest, ViewWidthUsesThePublishedBreakpointsOrTheDefaults) {
  auto custom = make("light", documents({{"light", R"({"breakpoints":{"small":0,"large":400}})"}}));
  custom->setViewWidth(500);
  EXPECT_EQ(custom->sizeClass(), "large");
  EXPECT_EQ(at(published(*custom), "sizeClass"), TovikValue("large"));

  auto broken = make("light", documents({{"light", R"({"breakpoints":{"small":"0"}})"}}));
  EXPECT_TRUE(at(published(*broken), "breakpoints").asMap()->empty());
  broken->setViewWidth(599);
  EXPECT_EQ(broken->sizeClass(), "compact");
}

TEST_F(ThemeControllerTest, SpacingAndRadiiResolveBySizeClassAndTextStylesScale) {
  auto controller = make("light", documents({{"light", R"({
      "spacing": {"gap": {"compact": 4, "expanded": 12}, "odd": {"wide": 7}, "fixed": 3, "none": {}},
      "radii": {"card": {"medium": 8}},
      "textStyle": {"body": {"fontSize": 20, "letterSpacing": 1, "height": 1.5}, "flat": 3},
      "typography": {"fontSize": 20}})"}}));
  struct Case {
    std::string sizeClass;
    TovikValue gap, card, fontSize, letterSpacing;
  };
  for (const Case& c : std::vector<Case>{{"expanded", 12, 8, 20, 1},
                                         {"medium", 12, 8, 19.0, 0.95},
                                         {"compact", 4, 8, 18.0, 0.9}}) {
    controller->setSizeClass(c.sizeClass);
    TovikMapPtr theme = published(*controller);
    EXPECT_EQ(at(theme, "spacing.gap"), c.gap) << c.sizeClass;
    EXPECT_EQ(at(theme, "spacing.odd"), TovikValue(7)) << c.sizeClass;
    EXPECT_EQ(at(theme, "spacing.fixed"), TovikValue(3));
    EXPECT_TRUE(at(theme, "spacing.none").isNone());
    EXPECT_EQ(at(theme, "radii.card"), c.card);
    EXPECT_NEAR(at(theme, "textStyle.body.fontSize").asDouble(), c.fontSize.asDouble(), 1e-9) << c.sizeClass;
    EXPECT_NEAR(at(theme, "textStyle.body.letterSpacing").asDouble(), c.letterSpacing.asDouble(), 1e-9);
    EXPECT_EQ(at(theme, "textStyle.body.height"), TovikValue(1.5));
    EXPECT_EQ(at(theme, "typography.fontSize"), TovikValue(20)) << "typography never scales";
  }
  EXPECT_TRUE(at(published(*controller), "textStyle.body.fontSize").isReal());
  controller->setSizeClass("expanded");
  EXPECT_TRUE(at(published(*controller), "textStyle.body.fontSize").isInt()) << "factor 1 leaves styles alone";
}

TEST_F(ThemeControllerTest, ColoursAreGatheredFromColorsAndTopLevelScalars) {
  auto controller = make("light", documents({{"light", R"({
      "colors": {"primary": "#111111", "accent": "#222222"},
      "accent": "#333333", "border": "#444444", "spacing": 4, "brightness": "light", "nested": {"x": 1}})"}}));
  TovikMapPtr theme = published(*controller);
  EXPECT_EQ(at(theme, "colors.primary"), TovikValue("#111111"));
  EXPECT_EQ(at(theme, "colors.accent"), TovikValue("#333333")) << "a later top-level entry replaces";
  EXPECT_EQ(at(theme, "colors.border"), TovikValue("#444444"));
  EXPECT_TRUE(at(theme, "colors.spacing").isNone()) << "reserved";
  EXPECT_TRUE(at(theme, "colors.nested").isNone());
  EXPECT_EQ(at(theme, "primary"), TovikValue("#111111"));
  EXPECT_EQ(at(theme, "brightness"), TovikValue("light")) << "the composed mode, not the document's";
}

TEST_F(ThemeControllerTest, LayersMergeInOrderOverTheDocument) {
  loader->files["a.json"] = R"({"colors":{"primary":"#aa0000","accent":"#00aa00"},"fonts":["A","B"]})";
  loader->files["b.json"] = R"({"colors":{"primary":"#0000aa"}})";
  loader->files["bad.json"] = "{not json";
  loader->files["list.json"] = "[1]";
  TovikThemeLayers layers;
  layers.set("light", {"a.json", "missing.json", "bad.json", "list.json", "b.json"});
  auto controller = make("light", documents({{"light", R"({"colors":{"error":"#ff0000"},"fonts":["X","Y","Z"]})"}}),
                         layers);
  EXPECT_TRUE(at(published(*controller), "primary").isNone()) << "layers arrive later";
  const int counter = countPublishes(*controller);
  loop.runUntilIdle();
  EXPECT_EQ(publishes(counter), 1);
  TovikMapPtr theme = published(*controller);
  EXPECT_EQ(at(theme, "primary"), TovikValue("#0000aa"));
  EXPECT_EQ(at(theme, "accent"), TovikValue("#00aa00"));
  EXPECT_EQ(at(theme, "error"), TovikValue("#ff0000"));
  EXPECT_EQ(at(theme, "fonts").asList()->items.size(), 2u) << "a list replaces, never merges";

  loader->requests.clear();
  controller->setMode("light");
  controller->setSizeClass("compact");
  EXPECT_TRUE(loader->requests.empty()) << "loaded layers are kept";
}

TEST_F(ThemeControllerTest, UnusableLayersLeaveTheDocumentAndLoadAgainLater) {
  loader->files["bad.json"] = "nope";
  TovikThemeLayers layers;
  layers.set("light", {"bad.json"});
  layers.set("dark", {"bad.json"});
  auto controller = make("light", documents({{"light", R"({"primary":"#123456"})"}}), layers);
  loop.runUntilIdle();
  EXPECT_EQ(at(published(*controller), "primary"), TovikValue("#123456"));
  EXPECT_EQ(controller->modes(), (std::vector<std::string>{"light", "dark"})) << "layer modes are declared too";
  controller->setMode("dark");
  controller->setMode("light");
  loop.runUntilIdle();
  EXPECT_EQ(std::count(loader->requests.begin(), loader->requests.end(), "bad.json"), 3);
}

TEST_F(ThemeControllerTest, ReplacedLayersForgetWhatWasLoaded) {
  loader->files["old.json"] = R"({"primary":"#000001"})";
  loader->files["new.json"] = R"({"primary":"#000002"})";
  loader->held["old.json"] = true;
  TovikThemeLayers oldLayers;
  oldLayers.set("light", {"old.json"});
  auto storage = std::make_shared<FakeStorage>();
  auto controller = make("sepia", documents({{"sepia", "{}"}}), oldLayers, storage);
  controller->setMode("light");
  TovikThemeLayers newLayers;
  newLayers.set("light", {"new.json"});
  newLayers.set("other", {});
  controller->setSourceLayers(newLayers);
  loop.runUntilIdle();
  EXPECT_EQ(at(published(*controller), "primary"), TovikValue("#000002"));
  loader->release("old.json");
  loop.runUntilIdle();
  EXPECT_EQ(at(published(*controller), "primary"), TovikValue("#000002")) << "a file of replaced layers never lands";

  TovikThemeLayers none;
  controller->setSourceLayers(none);
  EXPECT_EQ(controller->mode(), "sepia") << "an undeclared selection moves to the first mode";
  EXPECT_EQ(storage->values["themeMode"], TovikValue("sepia"));
}

TEST_F(ThemeControllerTest, AmbientSetAndToggleReportWhatTheyCannotDo) {
  testing::DegradeRecorder reports;
  auto storage = std::make_shared<FakeStorage>();
  auto controller = make("light", documents({{"light", "{}"}, {"dark", "{}"}}), {}, storage);
  auto inDocument = [&](const std::string& expression) {
    return testing::evaluateInDocument(expression, [&](language::TovikRootElement& root) {
      bindTovikRootToScope(root, hostScope);
    });
  };
  EXPECT_EQ(inDocument("theme.set(\"light\")"), TovikValue("light"));
  EXPECT_TRUE(reports.messages.empty()) << "the current selection is no failure";
  EXPECT_EQ(inDocument("theme.set(\"neon\")"), TovikValue("light"));
  EXPECT_EQ(inDocument("theme.set(3)"), TovikValue("light"));
  EXPECT_EQ(inDocument("theme.set(\"system\")"), TovikValue("system"));
  EXPECT_EQ(inDocument("theme.set(mode: \"dark\")"), TovikValue("dark"));
  EXPECT_EQ(storage->values["themeMode"], TovikValue("dark"));
  EXPECT_EQ(reports.messages,
            (std::vector<std::string>{
                "theme.set: \"neon\" is not a theme this project declares (system, light, dark) \u2014 the theme did not change",
                "theme.set: the mode must be text, got int \u2014 the theme did not change"}));
  EXPECT_EQ(call(*controller, "set", {}), TovikValue("dark")) << "nothing given does nothing";
  EXPECT_EQ(inDocument("theme.toggle()"), TovikValue("light"));
  EXPECT_EQ(inDocument("theme.colors"), TovikValue(at(published(*controller), "colors")));
}

TEST_F(ThemeControllerTest, ToggleAsksOnlyForDeclaredModes) {
  auto controller = make("sepia", documents({{"dark", "{}"}, {"sepia", "{}"}}));
  EXPECT_EQ(call(*controller, "toggle", {}), TovikValue("dark"));
  EXPECT_EQ(call(*controller, "toggle", {}), TovikValue("dark")) << "light is not declared";
}

TEST_F(ThemeControllerTest, LocalThemesFollowRepublishesAndRetarget) {
  testing::DegradeRecorder reports;
  auto controller = make("light", documents({{"light", R"({"primary":"#ffffff"})"},
                                             {"dark", R"({"primary":"#000000"})"}}));
  auto first = controller->localTheme("dark");
  auto second = controller->localTheme("dark");
  EXPECT_NE(first, second);
  EXPECT_TRUE(controller->ownsLocal(*first));
  EXPECT_FALSE(controller->ownsLocal(*controller->published()));
  EXPECT_EQ(at(first->value().asMap(), "mode"), TovikValue("dark"));
  EXPECT_EQ(at(first->value().asMap(), "primary"), TovikValue("#000000"));

  int firstChanges = 0;
  first->addListener(language::makeTovikListener([&] { ++firstChanges; }));
  controller->setSizeClass("compact");
  EXPECT_EQ(firstChanges, 1);
  EXPECT_EQ(at(second->value().asMap(), "sizeClass"), TovikValue("compact"));

  controller->retargetLocal(*first, "dark");
  EXPECT_EQ(firstChanges, 1);
  controller->retargetLocal(*first, "light");
  EXPECT_EQ(at(first->value().asMap(), "primary"), TovikValue("#ffffff"));

  auto unknown = controller->localTheme("neon");
  EXPECT_EQ(at(unknown->value().asMap(), "brightness"), TovikValue("light")) << "the effective mode instead";
  EXPECT_TRUE(reports.messages.empty()) << "outside an evaluation nothing is reported";

  second.reset();
  controller->setSizeClass("medium");
  EXPECT_EQ(at(first->value().asMap(), "sizeClass"), TovikValue("medium"));
}

TEST_F(ThemeControllerTest, ControllersAreFoundAndDisposed) {
  auto onHost = make("light", {});
  auto defaultOne = TovikThemeController::create("light", nullptr, {});
  EXPECT_EQ(TovikThemeController::current(), defaultOne) << "only controllers of the default scope become current";
  EXPECT_EQ(TovikAmbient::scope().themeController.lock(), defaultOne);
  EXPECT_EQ(TovikThemeController::publishing(TovikValue(defaultOne->published())), defaultOne);
  EXPECT_EQ(TovikThemeController::publishing(TovikValue(onHost->published())), onHost);
  EXPECT_EQ(TovikThemeController::publishing(TovikValue("theme")), nullptr);
  auto all = TovikThemeController::all();
  EXPECT_NE(std::find(all.begin(), all.end(), defaultOne), all.end());
  EXPECT_TRUE(language::ambientResolver);
  EXPECT_EQ(testing::evaluateInDocument("theme.mode"), TovikValue("light"));

  defaultOne->dispose();
  EXPECT_EQ(TovikThemeController::current(), nullptr);
  EXPECT_TRUE(TovikAmbient::scope().themeController.expired());
  EXPECT_TRUE(TovikAmbient::scope().resolve("theme").isNone());
  EXPECT_EQ(static_cast<bool>(language::ambientResolver), !TovikAmbient::scope().empty())
      << "the resolver is set exactly while the default scope holds an entry";
  std::weak_ptr<TovikThemeController> gone = defaultOne;
  all.clear();
  defaultOne.reset();
  EXPECT_TRUE(gone.expired()) << "nothing else keeps a disposed controller";
}

TEST_F(ThemeControllerTest, DeepMergeCopiesObjectsAndReplacesEverythingElse) {
  TovikMapPtr base = jsonMap(R"({"a":{"x":1,"y":{"z":2}},"b":[1,2],"c":{"k":1},"d":3})");
  TovikMapPtr over = jsonMap(R"({"a":{"y":{"w":3}},"b":[9],"c":5,"d":{"k":2}})");
  TovikMapPtr merged = TovikThemeController::deepMerge(base, over);
  EXPECT_EQ(at(merged, "a.x"), TovikValue(1));
  EXPECT_EQ(at(merged, "a.y.z"), TovikValue(2));
  EXPECT_EQ(at(merged, "a.y.w"), TovikValue(3));
  EXPECT_EQ(at(merged, "b").asList()->items.size(), 1u);
  EXPECT_EQ(at(merged, "c"), TovikValue(5));
  EXPECT_EQ(at(merged, "d.k"), TovikValue(2));
  at(merged, "a").asMap()->set("x", 100);
  EXPECT_EQ(at(base, "a.x"), TovikValue(1)) << "the base is copied deeply";
  EXPECT_TRUE(TovikThemeController::deepMerge(nullptr, nullptr)->empty());
}

}  // namespace
}  // namespace tovik::render
