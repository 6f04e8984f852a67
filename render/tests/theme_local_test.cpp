#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "language/functions/builtin_functions.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;
using quillon::Color;

constexpr std::uint32_t kLightPrimary = 0xFF2040A0;
constexpr std::uint32_t kDarkPrimary = 0xFFC08010;

// The material brightness the last swatch was built under.
std::optional<quillon::Brightness> seenBrightness;

// Paints its `color` attribute in a 40×40 box and records the material brightness around it.
class LocalSwatchBuilder : public TovikWidgetBuilder {
 public:
  LocalSwatchBuilder() : TovikWidgetBuilder("LocalSwatch") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    const Color color = params->getColor("color").value_or(Color(0));
    return quillon::makeView<quillon::Builder>([color](quillon::BuildContext& context) {
      seenBrightness = quillon::Theme::of(context).brightness;
      return quillon::makeView<quillon::ColoredBox>(color, quillon::makeView<quillon::SizedBox>(40.0, 40.0));
    });
  }
};

class ThemeLocalTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    language::registerBuiltinExpressionFunctions();
    scopedBuilders_.add({std::make_shared<LocalSwatchBuilder>()});
    TovikThemeDocuments documents;
    documents.set("light", testing::jsonMap(R"({"colors":{"primary":"#FF2040A0"}})"));
    documents.set("dark", testing::jsonMap(R"({"colors":{"primary":"#FFC08010"}})"));
    TovikThemeControllerOptions options;
    options.scope = scope;
    theme = TovikThemeController::create("light", nullptr, documents, options);
    tovikRenderHost().ambient.followPlatformBrightness = false;
    seenBrightness.reset();
  }
  void TearDown() override {
    theme->dispose();
    tovikRenderHost().ambient.followPlatformBrightness = true;
  }

  language::TovikRootElementPtr show(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    bindTovikRootToScope(*root, scope);
    host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, scope));
    host.pump();
    return root;
  }
  Color pixel(double x) { return host.frame().pixelAt(static_cast<int>(x), 20); }
  // The element's own `theme` attribute, or none.
  TovikValue localOf(const language::TovikElementPtr& element) {
    const TovikValue* value = element->params.find("theme");
    return value ? *value : TovikValue();
  }
  TovikSubscribeVariable& rootVariable(const std::string& name) {
    return *root->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }

  base::EventLoop loop;
  std::shared_ptr<TovikAmbientScope> scope = std::make_shared<TovikAmbientScope>();
  std::shared_ptr<TovikThemeController> theme;
  language::TovikRootElementPtr root;
  quillon::HeadlessHost host{{100, 50}};
};

TEST_F(ThemeLocalTest, ASubtreeUnderADarkThemeReadsDarkColoursWhileTheRestStaysLight) {
  show(
      "Row\n  LocalSwatch color: {theme.colors.primary}\n  Theme mode: dark\n    LocalSwatch color: "
      "{theme.primary}\n");
  EXPECT_EQ(pixel(20), Color(kLightPrimary));
  EXPECT_EQ(pixel(60), Color(kDarkPrimary));
  EXPECT_EQ(seenBrightness, quillon::Brightness::dark) << "the material brightness follows the local theme";

  auto local = localOf(root->children.at(0)->childElements().at(1)).objectAs<TovikSubscribeVariable>();
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(theme->ownsLocal(*local));
  EXPECT_NE(local, theme->published()) << "a variable of its own, not the ambient one";

  // The local theme follows the controller's republishes.
  theme->setSizeClass("compact");
  EXPECT_EQ(local->value().asMap()->get(TovikValue("sizeClass")).asText(), "compact");
}

TEST_F(ThemeLocalTest, AReactiveModeRetargetsTheSameLocalVariable) {
  show(
      "Row @m: \"light\"\n  LocalSwatch color: {theme.primary}\n  Theme mode: $m\n    LocalSwatch color: "
      "{theme.primary}\n");
  auto row = root->children.at(0);
  auto local = localOf(row->childElements().at(1)).objectAs<TovikSubscribeVariable>();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(pixel(60), Color(kLightPrimary));
  EXPECT_EQ(seenBrightness, quillon::Brightness::light);
  int told = 0;
  language::TovikListener listener = std::make_shared<const std::function<void()>>([&] { ++told; });
  local->addListener(listener);

  row->params.find("m")->objectPtr<TovikSubscribeVariable>()->setValue(TovikValue("dark"));
  host.pump();
  host.pump();
  EXPECT_EQ(localOf(row->childElements().at(1)).objectAs<TovikSubscribeVariable>(), local)
      << "the same variable";
  EXPECT_GE(told, 1) << "its readers are told";
  EXPECT_EQ(local->value().asMap()->get(TovikValue("brightness")).asText(), "dark");
  EXPECT_EQ(pixel(20), Color(kLightPrimary));
  EXPECT_EQ(pixel(60), Color(kDarkPrimary));
  EXPECT_EQ(seenBrightness, quillon::Brightness::dark) << "the brightness follows when none is given";
  local->removeListener(listener);
}

TEST_F(ThemeLocalTest, NoModeOrNoModeAtFirstMountGivesNoLocalTheme) {
  show(
      "Row @m: null\n  Theme brightness: dark\n    LocalSwatch color: {theme.primary}\n  Theme mode: $m\n    "
      "LocalSwatch color: {theme.primary}\n");
  auto row = root->children.at(0);
  EXPECT_TRUE(localOf(row->childElements().at(0)).isNone());
  EXPECT_TRUE(localOf(row->childElements().at(1)).isNone());
  EXPECT_EQ(pixel(20), Color(kLightPrimary)) << "the ambient theme";

  // A later mode does not make one: the local theme is made only at the first mount.
  row->params.find("m")->objectPtr<TovikSubscribeVariable>()->setValue(TovikValue("dark"));
  host.pump();
  host.pump();
  EXPECT_TRUE(localOf(row->childElements().at(1)).isNone());
  EXPECT_EQ(pixel(60), Color(kLightPrimary));
}

TEST_F(ThemeLocalTest, AnUndeclaredModeIsComposedForTheEffectiveModeAndReported) {
  show("Row\n  Theme mode: sepia\n    LocalSwatch color: {theme.primary}\n");
  auto local = localOf(root->children.at(0)->childElements().at(0)).objectAs<TovikSubscribeVariable>();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(pixel(20), Color(kLightPrimary));
  EXPECT_EQ(local->value().asMap()->get(TovikValue("brightness")).asText(), "light");

  // Recomposed while an expression runs, the undeclared mode is reported.
  testing::DegradeRecorder degrades;
  testing::evaluateInDocument("theme.set(\"dark\")",
                              [&](language::TovikRootElement& r) { bindTovikRootToScope(r, scope); });
  host.pump();
  host.pump();
  EXPECT_EQ(local->value().asMap()->get(TovikValue("brightness")).asText(), "dark");
  EXPECT_EQ(pixel(20), Color(kDarkPrimary));
  bool reported = false;
  for (const std::string& message : degrades.messages)
    reported = reported || message.rfind("Theme.mode: ", 0) == 0;
  EXPECT_TRUE(reported);
}

TEST_F(ThemeLocalTest, NestedLocalThemesFollowTheirOwnModes) {
  show(
      "Row\n  Theme mode: dark\n    Row\n      LocalSwatch color: {theme.primary}\n      Theme mode: light\n "
      "       LocalSwatch color: {theme.primary}\n");
  EXPECT_EQ(pixel(20), Color(kDarkPrimary));
  EXPECT_EQ(pixel(60), Color(kLightPrimary));
  EXPECT_EQ(seenBrightness, quillon::Brightness::light);
}

}  // namespace
}  // namespace tovik::render
