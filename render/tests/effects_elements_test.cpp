/*
 * Shows small documents on a headless host and checks the effect elements by the pixels of the
 * finished frame. Most of the geometry is chosen so that one pixel column tells a blurred edge
 * from a sharp one. Where a picture can't show the difference, the tests count the views that were
 * built, and the saturation matrix is checked directly by its numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/effects/backdrop_filter.h"
#include "quillon/effects/shader_mask.h"
#include "render/builders/widgets/effects/tovik_effect_builders.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace effects_elements_test {

// Red and blue halves with a backdrop-filtered band over the middle.
std::string backdropScene(const std::string& filter) {
  // A Stack paints its children in order, so the band comes after the Row and has both halves as
  // its backdrop. The colours meet at x = 60 and the band covers x 30 to 89 and y 10 to 49. So
  // (60, 30) is on the seam inside the band, while (10, 30) is plain red outside it.
  return "Stack\n"
         "  Row\n"
         "    SizedBox width: 60 height: 60\n      ColoredBox color: \"#FFFF0000\"\n"
         "    SizedBox width: 60 height: 60\n      ColoredBox color: \"#FF0000FF\"\n"
         "  Positioned left: 30 top: 10 width: 60 height: 40\n"
         "    " + filter + "\n"
         "      SizedBox width: 60 height: 40\n";
}

class EffectsElementsTest : public testing::HeadlessDocumentTest {
 protected:
  quillon::Color at(int x, int y) { return host->frame().pixelAt(x, y); }
  // Compares red with green and green with blue, so red and blue may differ by up to 6: (50, 53,
  // 56) passes. Alpha isn't looked at, and black counts as grey.
  static bool grey(quillon::Color c) {
    return std::abs(c.red() - c.green()) <= 3 && std::abs(c.green() - c.blue()) <= 3;
  }
};

TEST(SaturationMatrix, FollowsTheSaturateOperation) {
  const std::vector<double> half = saturationMatrix(0.5);
  ASSERT_EQ(half.size(), 20u);
  // The first row is 0.213 + 0.787s, 0.715 - 0.715s and 0.072 - 0.072s. With s = 0.5 that gives
  // 0.6065, 0.3575 and 0.036, which add up to 1, so a grey input keeps its value.
  EXPECT_NEAR(half[0], 0.6065, 1e-9);
  EXPECT_NEAR(half[1], 0.3575, 1e-9);
  EXPECT_NEAR(half[2], 0.036, 1e-9);
  EXPECT_EQ(half[3], 0.0);
  EXPECT_EQ(half[4], 0.0);
  const std::vector<double> identity = saturationMatrix(1.0);
  EXPECT_EQ(identity[0], 1.0);
  // With five entries to a row, index 6 is row 1, column 1, the green diagonal term.
  EXPECT_EQ(identity[6], 1.0);
  EXPECT_EQ(identity[1], 0.0);
}

TEST_F(EffectsElementsTest, BackdropBlurSamplesWhatIsPaintedUnderIt) {
  show(backdropScene("BackdropFilter sigmaX: 6 sigmaY: 6"), {120, 60});
  const quillon::Color edge = at(60, 30);
  EXPECT_GT(edge.red(), 60) << "the blur mixes the halves at their edge";
  EXPECT_GT(edge.blue(), 60);
  EXPECT_EQ(at(10, 30), quillon::Color(0xFFFF0000)) << "outside the band nothing changes";
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "effects/blurred_backdrop.png"));
  show(backdropScene("BackdropFilter sigmaX: 6 sigmaY: 6 saturate: 0.0"), {120, 60});
  EXPECT_TRUE(grey(at(45, 30))) << "a saturation of 0 greys the blurred backdrop";
  EXPECT_FALSE(grey(at(10, 30)));
  show(backdropScene("BackdropFilter"), {120, 60});
  // These pixels lie on either side of the seam, so even a slight blur would change their exact
  // colours.
  EXPECT_EQ(at(59, 30), quillon::Color(0xFFFF0000)) << "no sigma: no visible change";
  EXPECT_EQ(at(61, 30), quillon::Color(0xFF0000FF));
}

TEST_F(EffectsElementsTest, ImageFilteredBlursItsChildUnlessDisabled) {
  const std::string child = "\n  SizedBox width: 40 height: 40\n    ColoredBox color: \"#FF000000\"\n";
  show("ImageFiltered sigmaX: 4 sigmaY: 4" + child, {80, 80});
  // The child ends at x = 39, so x = 42 is less than one sigma outside it and still receives
  // colour. The centre is 20 pixels, or five sigmas, from each edge and stays opaque.
  EXPECT_GT(at(42, 20).alpha(), 0) << "the blur spreads beyond the child";
  EXPECT_LT(at(39, 20).alpha(), 255);
  EXPECT_EQ(at(20, 20).alpha(), 255);
  show("ImageFiltered sigmaX: 4 sigmaY: 4 enabled: false" + child, {80, 80});
  EXPECT_EQ(at(39, 20), quillon::Color(0xFF000000));
  EXPECT_EQ(at(42, 20).alpha(), 0);
}

TEST_F(EffectsElementsTest, ImageFilteredReadsBeyondTheChildAsItsTileModeSays) {
  // A 40 by 40 child: a green strip at the left edge, then red, then blue on the right half.
  // Near one edge clamp and mirror read nearly the same; repeated reads the far edge.
  const std::string child =
      "\n  SizedBox width: 40 height: 40\n    Row\n"
      "      SizedBox width: 2 height: 40\n        ColoredBox color: \"#FF00FF00\"\n"
      "      SizedBox width: 18 height: 40\n        ColoredBox color: \"#FFFF0000\"\n"
      "      SizedBox width: 20 height: 40\n        ColoredBox color: \"#FF0000FF\"\n";
  // Each call shows a new document and returns the colour by value, so the results can be compared
  // after later calls have replaced the frame. The check at x = 42 leaves out the empty mode and
  // decal, whose blur does spread past the child.
  const auto edge = [&](const std::string& mode) {
    show("ImageFiltered sigmaX: 4 sigmaY: 4" + mode + child, {80, 80});
    if (!mode.empty() && mode != " tileMode: decal") {
      EXPECT_EQ(at(42, 20).alpha(), 0) << mode << " stays within the child";
    }
    return at(0, 20);
  };
  const quillon::Color decal = edge(""), clamp = edge(" tileMode: clamp"), mirror = edge(" tileMode: mirror"),
                       repeated = edge(" tileMode: repeated"), unknown = edge(" tileMode: sideways");
  EXPECT_LT(decal.alpha(), 255) << "without a tile mode the edge fades";
  EXPECT_EQ(edge(" tileMode: decal"), decal);
  for (const quillon::Color kept : {clamp, mirror, repeated}) EXPECT_EQ(kept.alpha(), 255);
  // Left of x = 0, repeated continues with the child's right end, which is blue. Clamp goes on
  // with the green edge, and mirror reads the green strip and then red, with blue only 20 pixels
  // (five sigmas) away.
  EXPECT_GT(repeated.blue(), 40) << "repeated reads the far edge's blue";
  EXPECT_LT(clamp.blue(), 10);
  EXPECT_LT(mirror.blue(), 10);
  EXPECT_EQ(unknown, clamp) << "an unknown mode clamps";
}

TEST_F(EffectsElementsTest, ShaderMaskAndColorFilteredWithoutObjectsAreTheChild) {
  show("Column\n  ShaderMask\n    SizedBox width: 10 height: 10\n  ColorFiltered\n    SizedBox width: 10 height: 10\n",
       {50, 50});
  // Without a shader or filter object no effect view is built, yet both SizedBox children must
  // still be there.
  EXPECT_TRUE(views<quillon::ShaderMask>().empty());
  EXPECT_TRUE(views<quillon::ColorFiltered>().empty());
  EXPECT_EQ(views<quillon::SizedBox>().size(), 2u);
}

TEST_F(EffectsElementsTest, ColorFilteredSaturationZeroIsGrey) {
  show("ColorFiltered\n  #colorFilter saturation 0\n  SizedBox width: 20 height: 20\n    ColoredBox color: \"#FFFF0000\"\n",
       {40, 40});
  ASSERT_EQ(views<quillon::ColorFiltered>().size(), 1u);
  EXPECT_TRUE(grey(at(10, 10)));
  // A black or empty pixel would also pass as grey, so this shows that the red box was really
  // painted.
  EXPECT_GT(at(10, 10).red(), 20);
}

}  // namespace effects_elements_test
}  // namespace tovik::render
