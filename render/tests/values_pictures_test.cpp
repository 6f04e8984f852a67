/*
 * Paints six parsed decorations onto one image and compares the whole image with a stored picture.
 * Each goes from document text through parseDecoration to the canvas at its own rectangle, so one
 * comparison covers parsing and painting together. The rectangles do not overlap, which keeps a
 * difference traceable to one decoration.
 */
#include <gtest/gtest.h>


#include "quillon/painting/canvas.h"
#include "quillon/painting/image.h"
#include "render/tests/values_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

using testing::ValuesDocument;

// Parses the body and paints whichever alternative the variant holds. A dashed decoration takes
// its position as an argument; a box decoration is painted at the origin of a moved canvas.
void paintDecoration(quillon::Canvas& canvas, const std::string& body, quillon::Rect rect) {
  ValuesDocument doc(body);
  auto decoration = TovikValueParser::parseDecoration(doc.object("decoration"));
  if (auto* dashed = std::get_if<TovikDashedDecoration>(&decoration)) {
    dashed->paint(canvas, rect.topLeft(), rect.size());
  } else {
    // Painted in the box's own coordinates, as a decorated box paints its child space.
    canvas.save();
    canvas.translate(rect.left, rect.top);
    // Resolving takes the size and text direction, not the position, which is already in the
    // canvas translation.
    std::get<TovikBoxDecoration>(decoration)
        .resolve(rect.size(), quillon::TextDirection::ltr)
        .paint(canvas, quillon::Rect::fromOffsetSize({}, rect.size()));
    // Without this, the translations would add up and shift the decorations painted later.
    canvas.restore();
  }
}

TEST(ValuesPictures, DecorationsGradientsShadowsAndDashedBorders) {
  quillon::Image image = quillon::Image::create(360, 200);
  {
    // The inner block ends the canvas before the image is compared.
    quillon::Canvas canvas(image);
    // The grey ground lets the white boxes stand out.
    canvas.drawRect(quillon::Rect::fromLTWH(0, 0, 360, 200),
                    quillon::Paint::fill(quillon::Color(0xFFF5F5F5)));
    paintDecoration(canvas,
                    "  #decoration color:#FFFFFF\n"
                    "    #border style:dashed color:#FF444444 width:2 dashLength:4 dashGap:3\n",
                    quillon::Rect::fromLTWH(10, 10, 100, 40));
    // Rounded corners make the dashes follow curves as well as straight edges.
    paintDecoration(canvas,
                    "  #decoration color:#FFFFFF\n"
                    "    #borderRadius circular 8\n"
                    "    #border style:dashed color:#888888 width:2 dashLength:6 dashGap:4\n",
                    quillon::Rect::fromLTWH(130, 10, 100, 40));
    paintDecoration(canvas,
                    "  #decoration\n"
                    "    #gradient radial radiusX:0.5 radiusY:0.5\n"
                    "      #colors #FFFFEB3B #FFE91E63\n",
                    quillon::Rect::fromLTWH(250, 10, 100, 60));
    // The first and last colours are equal, so the sweep closes without a visible seam.
    paintDecoration(canvas,
                    "  #decoration shape:circle\n"
                    "    #gradient sweep\n"
                    "      #colors #FFFFC107 #FF4CAF50 #FF2196F3 #FFFFC107\n",
                    quillon::Rect::fromLTWH(10, 90, 80, 80));
    // The shadow has room: the box ends at 160 in an image 200 high.
    paintDecoration(canvas,
                    "  #decoration color:#FFFFFF\n"
                    "    #borderRadius circular 12\n"
                    "    #boxShadow\n"
                    "      :# color:#66000000 blurRadius:12 spreadRadius:1\n"
                    "        #offset x:0 y:4\n",
                    quillon::Rect::fromLTWH(120, 100, 100, 60));
    // The last stop is 0.7, so the rest of the gradient line keeps the second colour.
    paintDecoration(canvas,
                    "  #decoration\n"
                    "    #gradient linear begin:topLeft end:bottomRight\n"
                    "      #colors #FF3F51B5 #FFE91E63\n"
                    "      #stops 0 0.7\n"
                    "    #border symmetric\n"
                    "      #vertical color:#FF000000 width:3\n",
                    quillon::Rect::fromLTWH(250, 100, 100, 60));
  }
  EXPECT_TRUE(testing::matchesReviewedPicture(image, "values/decorations.png"));
}

}  // namespace
}  // namespace tovik::render
