/*
 * Checks how the panel looks with a device chosen: the whole frame against a stored picture, the
 * size label through the text views in the element tree, and, without a panel, the dot spacing for
 * a given canvas scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/edit_canvas/dotted_canvas_painter.h"
#include "editor/tests/preview_panel_fixture.h"
#include "quillon/views/text_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace preview_panel_picture_test {

using preview_panel_fixture::PreviewPanelFixture;

class PreviewPanelPictureTest : public PreviewPanelFixture {};

TEST_F(PreviewPanelPictureTest, AnIPhoneSEFrameOnTheDottedCanvasWithItsSizeLabel) {
  showReady();
  setDevice({{"preset", "iPhone SE"}});
  host->pump();
  const quillon::Image picture = host->frame();
  EXPECT_EQ(picture.width(), 800);
  EXPECT_TRUE(render::testing::matchesReviewedPicture(picture, "preview_panel/iphone_se_frame.png"));

  std::vector<std::string> texts;
  for (quillon::Element* e : quillon::testing::elementsOf<quillon::Text>(*host->binding().rootElement(host->viewId())))
    texts.push_back(static_cast<const quillon::Text&>(e->view()).data);
  // The label joins the numbers with the multiplication sign U+00D7, so a label with a plain
  // letter x would not be found.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "375 \u00d7 667"), texts.end());
}

TEST(PreviewPanelCanvasTest, DotsAreNeverCloserThanTwelve) {
  struct Case {
    double scale;
    std::optional<double> spacing;
  };
  // The expected values fit 24 times the scale, doubled until it reaches 12: 0.25 gives 6, then
  // 12; 0.1 gives 2.4, 4.8, 9.6, then 19.2. A zero or negative scale has no spacing.
  const Case cases[] = {{1, 24}, {0.25, 12}, {0.4, 19.2}, {0.1, 19.2}, {0, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<double> spacing = DottedCanvasPainter::spacingFor(c.scale);
    ASSERT_EQ(spacing.has_value(), c.spacing.has_value()) << c.scale;
    if (spacing) {
      EXPECT_DOUBLE_EQ(*spacing, *c.spacing) << c.scale;
    }
  }
}

}  // namespace preview_panel_picture_test
}  // namespace tovik::editor
