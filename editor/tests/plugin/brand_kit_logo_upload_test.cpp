/*
 * Checks uploadLogoAsset, which finds a kit's folder, asks for an image, copies it into the kit's
 * assets and returns its path relative to the kit. The wiring from wiringFor takes the place of
 * the library and the dialog, and a Picker holds the answer to give and the requests received.
 */
#include "editor/plugin/brand_kit_logo_upload.h"

#include <gtest/gtest.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::editor {
namespace brand_kit_logo_upload_test {

// An empty `answer` acts as a cancelled dialog.
struct Picker {
  std::optional<std::string> answer;
  std::vector<FileChooserRequest> asked;
};

// The wiring keeps a reference to `picker`, which must outlive it. The answer is read when the
// dialog is asked for, not when the wiring is made.
BrandKitLogoUploadWiring wiringFor(const std::string& kitRoot, Picker& picker) {
  BrandKitLogoUploadWiring wiring;
  wiring.kitRootByUid = [kitRoot](const std::string& uid) {
    return base::makeReadyFuture(uid == "bk_1" ? std::optional<std::string>(kitRoot) : std::nullopt);
  };
  wiring.chooseFile = [&picker](FileChooserRequest request) {
    picker.asked.push_back(std::move(request));
    return base::makeReadyFuture(picker.answer);
  };
  return wiring;
}

class BrandKitLogoUploadTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  base::TempDir folder{"tovik-logo-upload"};
  // Only a path: the folder does not exist until a test creates it, which the last check of the
  // second test relies on.
  std::string kit = folder.file("kit");
  Picker picker;
};

TEST_F(BrandKitLogoUploadTest, APickedImageReplacesItsNamesakeUnderAssetsOfTheKit) {
  base::makeDirectories(kit + "/assets");
  base::writeFileAtomically(kit + "/assets/mark.svg", "old");
  base::makeDirectories(folder.file("picked"));
  base::writeFileAtomically(folder.file("picked/mark.svg"), "<svg/>");
  picker.answer = folder.file("picked/mark.svg");
  // The returned path keeps the picked file's name even though assets already holds a mark.svg;
  // the content check below shows that the old file was replaced.
  EXPECT_EQ(base::waitFor(uploadLogoAsset(wiringFor(kit, picker), "bk_1")),
            std::optional<std::string>("assets/mark.svg"));
  EXPECT_EQ(base::readFile(kit + "/assets/mark.svg"), "<svg/>");
  ASSERT_EQ(picker.asked.size(), 1u);
  EXPECT_EQ(picker.asked[0].kind, FileChooserRequest::Kind::file);
  ASSERT_EQ(picker.asked[0].filters.size(), 1u);
  EXPECT_EQ(picker.asked[0].filters[0].label, "Images");
  EXPECT_EQ(picker.asked[0].filters[0].extensions,
            (std::vector<std::string>{"svg", "png", "webp", "jpg", "jpeg"}));
}

TEST_F(BrandKitLogoUploadTest, AnUnknownKitAsksNothingAndACancelOrAFolderWritesNothing) {
  picker.answer = folder.file("picked/mark.svg");
  EXPECT_EQ(base::waitFor(uploadLogoAsset(wiringFor(kit, picker), "bk_unknown")), std::nullopt);
  EXPECT_TRUE(picker.asked.empty()) << "no dialog for a kit that is not in the library";
  // The first answer is a cancel. The other two end in ".." and in a slash, so their last part
  // names no file that could be copied.
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>(folder.file("picked") + "/.."),
        std::optional<std::string>(folder.file("picked") + "/")}) {
    picker.answer = answer;
    EXPECT_EQ(base::waitFor(uploadLogoAsset(wiringFor(kit, picker), "bk_1")), std::nullopt);
  }
  // The assets folder may be created only once there is a file to copy, so a refused answer must
  // not leave even an empty one.
  EXPECT_FALSE(base::isDirectory(kit + "/assets")) << "nothing was written";
}

}  // namespace brand_kit_logo_upload_test
}  // namespace tovik::editor
