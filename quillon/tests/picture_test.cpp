#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

using namespace quillon;

namespace {

// Compares with a reviewed picture in the test data; QUILLON_UPDATE_PICTURES=1 rewrites it.
void expectMatchesPicture(const Image& actual, const std::string& name) {
  const std::string path = std::string(TOVIK_TEST_DATA_DIR) + "/" + name;
  if (std::getenv("QUILLON_UPDATE_PICTURES")) {
    ASSERT_TRUE(actual.writePng(path));
    return;
  }
  auto expected = loadImageFile(path);
  ASSERT_TRUE(expected) << "missing reviewed picture " << path;
  const double differing = imageDifference(actual, *expected, 8);
  if (differing > 0.002) {
    const auto out = std::filesystem::temp_directory_path() / ("actual-" + name);
    (void)actual.writePng(out.string());
    FAIL() << name << ": " << differing * 100 << "% of pixels differ; actual picture at " << out;
  }
}

ViewRef scene() {
  BoxDecoration card;
  card.color = Color(0xFFFFFFFF);
  card.borderRadius = BorderRadius::circular(12);
  card.boxShadow.push_back({Color(0x66000000), {0, 4}, 12, 0});
  BoxDecoration gradient;
  gradient.gradient = Gradient::linear({0, 0}, {100, 60}, {Color(0xFF3F51B5), Color(0xFFE91E63)});
  gradient.borderRadius = BorderRadius::circular(8);
  BoxDecoration sweep;
  sweep.gradient = Gradient::sweep({30, 30}, {Color(0xFFFFC107), Color(0xFF4CAF50), Color(0xFF2196F3), Color(0xFFFFC107)});
  sweep.shape = BoxShape::circle;
  BoxDecoration bordered;
  bordered.color = Color(0xFFE0F7FA);
  bordered.border = Border::all({Color(0xFF006064), 3});
  TextStyle title;
  title.fontSize = 18;
  title.fontWeight = FontWeight::bold();
  title.color = Color(0xFF212121);
  TextStyle body;
  body.fontSize = 12;
  body.color = Color(0xFF424242);
  TextStyle underline = body;
  underline.decoration = TextDecoration{true, false, false};
  underline.color = Color(0xFFD32F2F);
  FlexConfig column;
  column.crossAxisAlignment = CrossAxisAlignment::start;
  FlexConfig row;
  row.spacing = 12;
  return makeView<ColoredBox>(
      Color(0xFFECEFF1),
      makeView<Padding>(
          EdgeInsets::all(16),
          makeView<DecoratedBox>(
              card,
              makeView<Padding>(
                  EdgeInsets::all(14),
                  makeView<Column>(
                      ViewList{
                          makeView<Text>("Quillon picture", title),
                          makeView<SizedBox>(std::nullopt, 6.0),
                          makeView<Text>(TextSpan{"Boxes, gradients, shadows and ", body,
                                                  {TextSpan{"clipped corners", underline, {}},
                                                   TextSpan{" laid out by the toolkit.", {}, {}}}}),
                          makeView<SizedBox>(std::nullopt, 12.0),
                          makeView<Row>(
                              ViewList{
                                  makeView<DecoratedBox>(gradient, makeView<SizedBox>(100.0, 60.0)),
                                  makeView<DecoratedBox>(sweep, makeView<SizedBox>(60.0, 60.0)),
                                  makeView<ClipRRect>(BorderRadius::circular(16),
                                                      makeView<DecoratedBox>(bordered, makeView<SizedBox>(70.0, 60.0))),
                              },
                              row),
                      },
                      column)))));
}

}  // namespace

TEST(Pictures, SceneOfBoxesGradientsShadowsClipsAndText) {
  HeadlessHost host({320, 200});
  expectMatchesPicture(host.render(scene()), "scene.png");
}

TEST(Pictures, SceneAtPixelRatioTwo) {
  HeadlessHost host({320, 200}, 2.0);
  const Image image = host.render(scene());
  EXPECT_EQ(image.width(), 640);
  expectMatchesPicture(image, "scene@2x.png");
}
