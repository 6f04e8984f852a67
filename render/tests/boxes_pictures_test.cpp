/*
 * Renders two dense documents in a 200 by 120 window and compares each whole frame with a named
 * reference picture. Building and layout finish in the BoxesDocument constructor, and picture()
 * then takes the frame. Since no single value is asserted, a change in the layout, painting or
 * colours of one element can fail the whole picture.
 */
#include <gtest/gtest.h>


#include "quillon/painting/image.h"
#include "render/tests/boxes_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

using testing::BoxesDocument;

TEST(BoxesPictures, BoxesAndDecorations) {
  // The padding of 8 leaves 184 by 104. The row needs 56 + 8 + 60 + 8 + 28 = 160 across and its
  // tallest child, the column, 20 + 6 + 40 = 66, so everything fits without overflow. Sizes added
  // here should stay within that room.
  BoxesDocument doc(
      "ColoredBox color: \"#FFF5F5F5\"\n"
      "  Padding\n"
      "    #padding all 8\n"
      "    Row crossAxisAlignment: start spacing: 8\n"
      "      Container width: 56 height: 48 clipBehavior: antiAlias\n"
      "        #decoration\n"
      "          #borderRadius circular 10\n"
      "          #gradient linear begin:topLeft end:bottomRight\n"
      "            #colors #FF3F51B5 #FFE91E63\n"
      "          #boxShadow\n"
      "            :# color:#66000000 blurRadius:6\n"
      "              #offset x:0 y:3\n"
      "      Container width: 60 height: 48\n"
      "        #padding all 6\n"
      "        #decoration color:#FFFFFFFF\n"
      "          #border style:dashed color:#FF444444 width:2\n"
      "        ClipRRect\n"
      "          #borderRadius circular 12\n"
      "          ColoredBox color: \"#FF4CAF50\"\n"
      "      Column spacing: 6\n"
      "        Opacity opacity: 0.5\n"
      "          SizedBox.square dimension: 20\n"
      "            ColoredBox color: \"#FF000000\"\n"
      "        SizedBox width: 28 height: 40\n"
      "          Placeholder strokeWidth: 1\n",
      {200, 120});
  EXPECT_TRUE(testing::matchesReviewedPicture(doc.picture(), "boxes/boxes.png"));
}

TEST(BoxesPictures, FlexStackAndTransforms) {
  // In the top row three gaps of 4 and the fixed 20 leave 200 - 12 - 20 = 168, shared 1:2:1 as 42,
  // 84 and 42; the last share is the Spacer, where the white background shows. The Stack gets the
  // remaining height, 120 - 30 - 6 = 84.
  BoxesDocument doc(
      "ColoredBox color: \"#FFFFFFFF\"\n"
      "  Column spacing: 6\n"
      "    SizedBox height: 30\n"
      "      Row spacing: 4 crossAxisAlignment: stretch\n"
      "        Expanded\n"
      "          ColoredBox color: \"#FFF44336\"\n"
      "        Expanded flex: 2\n"
      "          ColoredBox color: \"#FF2196F3\"\n"
      "        Spacer\n"
      "        SizedBox width: 20\n"
      "          ColoredBox color: \"#FF4CAF50\"\n"
      "    Expanded\n"
      "      Stack\n"
      "        ColoredBox color: \"#FFEEEEEE\"\n"
      "          SizedBox.expand\n"
      "        Positioned left: 10% top: 10 width: 40 height: 40\n"
      "          Transform rotate: 0.5\n"
      "            ColoredBox color: \"#FFFF9800\"\n"
      "        Positioned right: 10 bottom: 10\n"
      "          Wrap spacing: 3 runSpacing: 3\n"
      "            SizedBox width: 12 height: 12\n"
      "              ColoredBox color: \"#FF9C27B0\"\n"
      "            SizedBox width: 12 height: 12\n"
      "              ColoredBox color: \"#FF009688\"\n"
      "            SizedBox width: 12 height: 12\n"
      "              ColoredBox color: \"#FF795548\"\n"
      "        Positioned left: 110 top: 20\n"
      "          Transform scale: 1.5 flipX: true\n"
      "            SizedBox width: 20 height: 20\n"
      "              DecoratedBox\n"
      "                #decoration shape:circle color:#FF607D8B\n",
      {200, 120});
  // Each test names its own picture, so a layout change here leaves the reference for the
  // decorations alone.
  EXPECT_TRUE(testing::matchesReviewedPicture(doc.picture(), "boxes/flex.png"));
}

}  // namespace
}  // namespace tovik::render
