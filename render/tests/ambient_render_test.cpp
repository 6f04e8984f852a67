#include <gtest/gtest.h>

#include "language/functions/builtin_functions.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "render/components/strings/tovik_strings_controller.h"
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

using quillon::Color;

// Paints its `color` attribute over the whole box.
class SwatchBuilder : public TovikWidgetBuilder {
 public:
  SwatchBuilder() : TovikWidgetBuilder("TestSwatch") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::ColoredBox>(params->getColor("color").value_or(Color(0)),
                                                  quillon::makeView<quillon::SizedBox>(40.0, 40.0));
  }
};

// Paints the primary colour of the material theme around it.
class ThemePrimaryView : public quillon::StatelessView {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    return quillon::makeView<quillon::ColoredBox>(quillon::Theme::of(context).colorScheme.primary(),
                                                  quillon::makeView<quillon::SizedBox>(40.0, 40.0));
  }
};

class ThemePrimaryBuilder : public TovikWidgetBuilder {
 public:
  ThemePrimaryBuilder() : TovikWidgetBuilder("TestThemePrimary") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return quillon::makeView<ThemePrimaryView>();
  }
};

// Remembers each text it was built with.
class LabelBuilder : public TovikWidgetBuilder {
 public:
  LabelBuilder() : TovikWidgetBuilder("TestLabel") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    texts.push_back(params->get<std::string>("text"));
    return quillon::makeView<quillon::SizedBox>(10.0, 10.0);
  }
  mutable std::vector<std::string> texts;
};

class AmbientRenderTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    language::registerBuiltinExpressionFunctions();
    scopedBuilders_.add(
        {std::make_shared<SwatchBuilder>(), std::make_shared<ThemePrimaryBuilder>(), label});
    TovikThemeDocuments documents;
    documents.set("light", testing::jsonMap(R"({"colors":{"primary":"#FF2040A0"}})"));
    documents.set("dark", testing::jsonMap(R"({"colors":{"primary":"#FFC08010"}})"));
    TovikThemeControllerOptions themeOptions;
    themeOptions.scope = scope;
    theme = TovikThemeController::create("light", nullptr, documents, themeOptions);
    loader->files["en.json"] = R"({"hello":"Hello, {0}!"})";
    loader->files["de.json"] = R"({"hello":"Hallo, {0}!"})";
    TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope;
    stringsOptions.sources.set("en", "en.json");
    stringsOptions.sources.set("de", "de.json");
    strings = TovikStringsController::create("en", loader, stringsOptions);
    tovikRenderHost().ambient.followPlatformLocale = false;
    tovikRenderHost().ambient.followPlatformBrightness = false;
  }
  void TearDown() override {
    theme->dispose();
    strings->dispose();
    tovikRenderHost().ambient.followPlatformLocale = true;
    tovikRenderHost().ambient.followPlatformBrightness = true;
  }

  language::TovikRootElementPtr document(const std::string& text) {
    auto root = language::TovikElementParser::fromString(text);
    bindTovikRootToScope(*root, scope);
    return root;
  }

  base::EventLoop loop;
  std::shared_ptr<testing::FakeDataLoader> loader = std::make_shared<testing::FakeDataLoader>();
  std::shared_ptr<TovikAmbientScope> scope = std::make_shared<TovikAmbientScope>();
  std::shared_ptr<LabelBuilder> label = std::make_shared<LabelBuilder>();
  std::shared_ptr<TovikThemeController> theme;
  std::shared_ptr<TovikStringsController> strings;
};

TEST_F(AmbientRenderTest, SwitchingTheModeRepaintsWithTheNewColours) {
  auto root = document("Row\n  TestSwatch color: {theme.colors.primary}\n  TestThemePrimary\n");
  quillon::HeadlessHost host({100, 50});
  host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, scope));
  host.pump();
  EXPECT_EQ(host.frame().pixelAt(20, 20), Color(0xFF2040A0)) << "the colour handed to the view";
  EXPECT_EQ(host.frame().pixelAt(60, 20), Color(0xFF2040A0)) << "the material theme's primary";

  testing::evaluateInDocument("theme.set(\"dark\")",
                              [&](language::TovikRootElement& r) { bindTovikRootToScope(r, scope); });
  host.pump();
  host.pump();
  EXPECT_EQ(host.frame().pixelAt(20, 20), Color(0xFFC08010));
  EXPECT_EQ(host.frame().pixelAt(60, 20), Color(0xFFC08010));
}

TEST_F(AmbientRenderTest, TheAmbientViewTellsTheControllerTheWidth) {
  auto root = document("TestSwatch color: {theme.colors.primary}\n");
  quillon::HeadlessHost host({500, 50});
  host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, scope));
  host.pump();
  host.pump();
  EXPECT_EQ(theme->sizeClass(), "compact");
}

TEST_F(AmbientRenderTest, SwitchingTheLocaleRebuildsWithTheNewText) {
  auto root = document("TestLabel text: {strings.t(\"hello\", \"Ana\")}\n");
  loop.runUntilIdle();
  quillon::HeadlessHost host({100, 50});
  host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, scope));
  host.pump();
  ASSERT_FALSE(label->texts.empty());
  EXPECT_EQ(label->texts.back(), "Hello, Ana!");

  testing::evaluateInDocument("strings.set(\"de\")",
                              [&](language::TovikRootElement& r) { bindTovikRootToScope(r, scope); });
  loop.runUntilIdle();
  host.pump();
  host.pump();
  EXPECT_EQ(label->texts.back(), "Hallo, Ana!");
}

TEST_F(AmbientRenderTest, RichTextRunsFollowTheStringsTheyShow) {
  auto root = document("RichText\n  Span {strings.t(\"hello\", \"Ana\")}\n  Span \" ok\"\n");
  quillon::HeadlessHost host({300, 50});
  host.setRootView(quillon::makeView<TovikBuilder>(root, nullptr, scope));
  host.pump();
  const auto shown = [&] {
    std::vector<quillon::Element*> texts =
        quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId()));
    if (texts.empty()) return std::string();
    std::string joined;
    for (const quillon::TextSpan& run :
         static_cast<const quillon::RichText&>(texts.front()->view()).text.children)
      joined += run.text;
    return joined;
  };
  // Built before the strings file arrived: the runs take its text once it has.
  loop.runUntilIdle();
  host.pump();
  host.pump();
  EXPECT_EQ(shown(), "Hello, Ana! ok");

  testing::evaluateInDocument("strings.set(\"de\")",
                              [&](language::TovikRootElement& r) { bindTovikRootToScope(r, scope); });
  loop.runUntilIdle();
  host.pump();
  host.pump();
  EXPECT_EQ(shown(), "Hallo, Ana! ok");
}

}  // namespace
}  // namespace tovik::render
