#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillon/material/badge.h"
#include "quillon/material/card.h"
#include "quillon/material/circle_avatar.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/divider.h"
#include "quillon/material/linear_progress_indicator.h"
#include "quillon/theme/material.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace surfaces_elements_test {

class SurfacesElementsTest : public testing::HeadlessDocumentTest {
 protected:
  void show(const std::string& text, quillon::Size size = {400, 600}) {
    HeadlessDocumentTest::show(text, size);
  }
  // The texts shown, in tree order.
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    for (const quillon::Text* text : views<quillon::Text>()) found.push_back(text->data);
    return found;
  }
};

}  // namespace surfaces_elements_test

using surfaces_elements_test::SurfacesElementsTest;

TEST_F(SurfacesElementsTest, MaterialDefaultsAndFallbacks) {
  show("Material\n  SizedBox width: 10 height: 10\n");
  const quillon::Material* plain = views<quillon::Material>().at(0);
  EXPECT_EQ(plain->type, quillon::MaterialType::canvas);
  EXPECT_EQ(plain->elevation, 0.0);
  EXPECT_EQ(plain->clipBehavior, quillon::Clip::none);
  struct Case {
    std::string attributes;
    quillon::MaterialType type;
    quillon::Clip clip;
    double elevation;
  };
  for (const Case& c : std::vector<Case>{{"type: circle clipBehavior: antiAlias elevation: 3",
                                          quillon::MaterialType::circle, quillon::Clip::antiAlias, 3},
                                         {"type: Card clipBehavior: odd elevation: -2",
                                          quillon::MaterialType::canvas, quillon::Clip::hardEdge, 0},
                                         {"type: transparency elevation: abc",
                                          quillon::MaterialType::transparency, quillon::Clip::none, 0}}) {
    show("Material " + c.attributes + "\n  SizedBox width: 10 height: 10\n");
    const quillon::Material* m = views<quillon::Material>().at(0);
    EXPECT_EQ(m->type, c.type) << c.attributes;
    EXPECT_EQ(m->clipBehavior, c.clip) << c.attributes;
    EXPECT_EQ(m->elevation, c.elevation) << c.attributes;
  }
  EXPECT_TRUE(reported("elevation", "double"));
}

TEST_F(SurfacesElementsTest, SurfacesDrawTheirShapesBorder) {
  for (const std::string element : {"Material", "Card", "Drawer", "AppBar"}) {
    show(element + "\n  #shape rounded\n    #side color:#FF0000 width:4\n  SizedBox width: 40 height: 40\n",
         {400, 100});
    const quillon::Rect surface = rectOf<quillon::Material>();
    const quillon::Color edge = host->frame().pixelAt(int(surface.left) + 1, int(surface.center().dy));
    const quillon::Color inside = host->frame().pixelAt(int(surface.left) + 10, int(surface.center().dy));
    EXPECT_EQ(edge, quillon::Color(0xFFFF0000)) << element;
    EXPECT_NE(inside, quillon::Color(0xFFFF0000)) << element << ": the border only";
  }
}

TEST_F(SurfacesElementsTest, CardDoesNotClipUnlessAskedEvenUnderATheme) {
  root = language::TovikElementParser::fromString("Card\n  SizedBox width: 10 height: 10\n");
  quillon::ThemeData theme = quillon::ThemeData::light();
  theme.cardTheme.clipBehavior = quillon::Clip::antiAlias;
  host = std::make_unique<quillon::HeadlessHost>(quillon::Size{400, 600});
  host->render(quillon::makeView<quillon::Theme>(
      theme, quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                               quillon::makeView<TovikBuilder>(root))));
  EXPECT_EQ(views<quillon::Card>().at(0)->clipBehavior, quillon::Clip::none);
  EXPECT_EQ(views<quillon::Material>().at(0)->clipBehavior, quillon::Clip::none);
  EXPECT_EQ(views<quillon::Material>().at(0)->elevation, quillon::Card::kDefaultElevation);
  EXPECT_EQ(rectOf<quillon::Card>().size(), (quillon::Size{18, 18}))
      << "the default margin is 4 on each side";

  show("Card clipBehavior: hardEdge elevation: 6\n  #margin all 10\n  SizedBox width: 10 height: 10\n");
  EXPECT_EQ(views<quillon::Material>().at(0)->clipBehavior, quillon::Clip::hardEdge);
  EXPECT_EQ(views<quillon::Material>().at(0)->elevation, 6);
  EXPECT_EQ(rectOf<quillon::Card>().size(), (quillon::Size{30, 30}));
}

TEST_F(SurfacesElementsTest, BadgeLabels) {
  struct Case {
    std::string attributes;
    std::vector<std::string> texts;
    bool badge;
  };
  const std::vector<Case> cases = {
      {"count: 7", {"7"}, true},       {"", {}, true},
      {"count: \"12\"", {"12"}, true}, {"count: 2.9", {"2"}, true},
      {"count: many", {}, true},       {"count: 3 isLabelVisible: false", {}, false},
  };
  for (const Case& c : cases) {
    show("Badge " + c.attributes + "\n  SizedBox width: 24 height: 24\n");
    EXPECT_EQ(texts(), c.texts) << c.attributes;
    EXPECT_EQ(views<quillon::DecoratedBox>().empty(), !c.badge) << c.attributes;
  }
  EXPECT_TRUE(reported("count", "int"));
  show("Badge\n  SizedBox width: 24 height: 24\n");
  EXPECT_EQ(views<quillon::DecoratedBox>().at(0)->decoration.shape, quillon::BoxShape::circle)
      << "no count: a dot";
  show("Badge count: 1 alignment: bottomLeft\n  #offset x:2 y:3\n  SizedBox width: 24 height: 24\n");
  const quillon::Badge* badge = views<quillon::Badge>().at(0);
  EXPECT_EQ(badge->alignment, quillon::Alignment::bottomLeft());
  EXPECT_EQ(badge->offset, (quillon::Offset{2, 3}));
}

TEST_F(SurfacesElementsTest, DividerTakesItsFormFromAxis) {
  show("Row\n  Divider axis: vertical width: 20 thickness: 2 height: 99\n  SizedBox width: 10 height: 50\n");
  ASSERT_EQ(views<quillon::VerticalDivider>().size(), 1u);
  EXPECT_EQ(rectOf<quillon::VerticalDivider>().width(), 20);
  show("Column\n  Divider axis: Vertical height: 30 width: 5\n");
  ASSERT_EQ(views<quillon::Divider>().size(), 1u) << "the axis word is compared exactly";
  EXPECT_EQ(rectOf<quillon::Divider>().height(), 30);
  EXPECT_EQ(views<quillon::Divider>().at(0)->indent, std::nullopt);
  show("Column\n  Divider\n");
  EXPECT_EQ(rectOf<quillon::Divider>().height(), quillon::Divider::kDefaultSpace);
}

TEST_F(SurfacesElementsTest, ProgressIndicators) {
  show("CircularProgressIndicator size: 24 key: spinner value: 0.25\n");
  const quillon::CircularProgressIndicator* circular = views<quillon::CircularProgressIndicator>().at(0);
  EXPECT_NE(circular->key(), nullptr) << "the key stays on the indicator";
  EXPECT_EQ(circular->value, 0.25);
  EXPECT_EQ(circular->strokeWidth, 4.0);
  EXPECT_EQ(rectOf<quillon::CircularProgressIndicator>().size(), (quillon::Size{24, 24}));
  EXPECT_EQ(views<quillon::SizedBox>().at(0)->key(), nullptr);

  show("CircularProgressIndicator strokeWidth: wide\n");
  EXPECT_EQ(views<quillon::CircularProgressIndicator>().at(0)->strokeWidth, 4.0);
  EXPECT_EQ(views<quillon::CircularProgressIndicator>().at(0)->value, std::nullopt);
  EXPECT_EQ(rectOf<quillon::CircularProgressIndicator>().size(), (quillon::Size{36, 36}));

  show("SizedBox width: 200\n  LinearProgressIndicator value: 1.0 minHeight: 6 color: \"#FF00FF00\"\n");
  EXPECT_EQ(views<quillon::LinearProgressIndicator>().at(0)->value, 1.0);
  EXPECT_EQ(rectOf<quillon::LinearProgressIndicator>().size(), (quillon::Size{200, 6}));
  const quillon::Image& frame = host->frame();
  EXPECT_EQ(frame.pixelAt(199, 3), quillon::Color(0xFF00FF00)) << "a value of 1 fills the bar";
  show("SizedBox width: 200\n  LinearProgressIndicator\n");
  EXPECT_EQ(views<quillon::LinearProgressIndicator>().at(0)->value, std::nullopt)
      << "no value: it runs without end";
}

TEST_F(SurfacesElementsTest, CircleAvatarSizes) {
  show("CircleAvatar\n  Text \"AB\"\n");
  EXPECT_EQ(rectOf<quillon::CircleAvatar>().size(), (quillon::Size{40, 40}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"AB"}));
  show("CircleAvatar radius: 12 backgroundColor: \"#FF0000FF\"\n");
  EXPECT_EQ(rectOf<quillon::CircleAvatar>().size(), (quillon::Size{24, 24}));
  EXPECT_EQ(views<quillon::CircleAvatar>().at(0)->backgroundColor, quillon::Color(0xFF0000FF));
  show("CircleAvatar backgroundImage: \"images/missing.png\"\n");
  EXPECT_NE(views<quillon::CircleAvatar>().at(0)->backgroundImage, nullptr);
}

}  // namespace tovik::render
