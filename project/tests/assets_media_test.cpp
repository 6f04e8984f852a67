/*
 * Checks that media type, plaintext travel and renderability follow the extension of a path's last
 * segment. The last two are independent answers: an ico travels as a plaintext blob but is not
 * renderable, and an svg is the reverse.
 */
#include <gtest/gtest.h>

#include "project/assets/tovik_asset_media.h"

namespace tovik::project {
namespace {

TEST(TovikAssetMedia, ExtensionsMediaTypesAndKindsFollowTheLastSegment) {
  EXPECT_EQ(tovikAssetExtension("img/LOGO.PNG"), ".png");
  EXPECT_EQ(tovikAssetExtension("v1.2/readme"), "");
  EXPECT_EQ(tovikAssetExtension("a/.env"), ".env");
  EXPECT_EQ(tovikAssetExtension("a/b."), ".");
  EXPECT_EQ(tovikAssetExtension("a.png?v=2"), ".png?v=2");
  // The query belongs to the extension, so ".png?v=2" is not recognised as ".png" and gets the
  // same fallback type as a name without an extension.
  EXPECT_EQ(tovikAssetMime("a.png?v=2"), "application/octet-stream");
  EXPECT_EQ(tovikAssetMime("x.JPEG"), "image/jpeg");
  EXPECT_EQ(tovikAssetMime("s/en.arb"), "application/json; charset=utf-8");
  EXPECT_EQ(tovikAssetMime("f.woff2"), "font/woff2");
  EXPECT_EQ(tovikAssetMime("icon.ico"), "image/x-icon");
  EXPECT_EQ(tovikAssetMime("noext"), "application/octet-stream");
  EXPECT_TRUE(travelsAsPlaintextBlob("icon.ico"));
  EXPECT_FALSE(isTovikRenderableImage("icon.ico"));
  EXPECT_TRUE(isTovikRenderableImage("logo.svg"));
  EXPECT_FALSE(travelsAsPlaintextBlob("logo.svg"));
  EXPECT_FALSE(travelsAsPlaintextBlob("x.wbmp"));
  EXPECT_TRUE(isTovikRenderableImage("x.wbmp"));
  EXPECT_FALSE(isTovikRenderableImage("x.avif"));
}

}  // namespace
}  // namespace tovik::project
