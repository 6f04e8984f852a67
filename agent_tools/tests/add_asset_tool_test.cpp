#include "agent_tools/tools/add_asset_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "agent_tools/mcp/project_files.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace add_asset_tool_test {

TEST(AddAssetName, KeepsOnlyASafeLastSegment) {
  const std::pair<const char*, const char*> cases[] = {
      {"My Photo.JPG", "My-Photo.jpg"}, {"../../x.png", "x.png"}, {"...", "file"},
      {"a\\b\\c.PDF", "c.pdf"},         {"\"q\"`'.txt", "q.txt"}, {"..hidden.png", "hidden.png"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(sanitiseAssetName(given), expected) << given;
}

class Landing : public ::testing::Test {
 protected:
  void SetUp() override {
    root = canonicalPath(dir.path());
    base::makeDirectories(root + "/in");
    base::writeFileAtomically(root + "/in/logo.png", "one");
    base::writeFileAtomically(root + "/in/other.png", "two");
    base::writeFileAtomically(root + "/in/doc.pdf", "%PDF");
  }
  std::string text(base::Json args) {
    const base::Json result = base::waitFor(tool.call(args));
    return result["content"][0]["text"].get<std::string>() +
           (result["isError"].get<bool>() ? " [error]" : "");
  }
  base::EventLoop loop;
  base::TempDir dir;
  std::string root;
  AddAssetTool tool{dir.path()};
};

TEST_F(Landing, FoldersBelowDataOnlyAndNamedAsAsked) {
  const std::pair<const char*, const char*> landed[] = {
      {"data/images/onboarding/", "data/images/onboarding/logo.png"},
      {"/data/x", "data/x/logo.png"},
      {"", "data/images/logo.png"},
  };
  for (const auto& [folder, path] : landed) {
    EXPECT_EQ(text({{"source", "in/logo.png"}, {"dir", folder}}).rfind(std::string("## `") + path + "`", 0),
              0u)
        << folder;
    EXPECT_TRUE(base::isFile(root + "/" + path)) << path;
  }
  for (const char* folder : {"assets", "data/../x", "./data", "data//x", "data/.hidden"}) {
    EXPECT_EQ(text({{"source", "in/logo.png"}, {"dir", folder}}),
              std::string(
                  "Files go under `data/`, and nowhere else: anything outside it either misses the build or "
                  "misses the published snapshot. Asked for `") +
                  folder + "`. [error]");
  }
  EXPECT_NE(text({{"source", "in/doc.pdf"}})
                .find("On a `kind:website` project it is served at `/data/files/doc.pdf`."),
            std::string::npos);
}

TEST_F(Landing, SameBytesLandOnceOtherBytesBesideAndOverwriteOnlyWithTrue) {
  EXPECT_EQ(text({{"source", "in/logo.png"}}).find("Already"), std::string::npos);
  EXPECT_NE(text({{"source", "in/logo.png"}}).find("Already in the project — same bytes."),
            std::string::npos);
  EXPECT_NE(text({{"source", "in/other.png"}, {"name", "logo.png"}}).find("so this one is `logo-2.png`."),
            std::string::npos);
  base::writeFileAtomically(root + "/in/third.png", "three");
  EXPECT_NE(text({{"source", "in/third.png"}, {"name", "logo.png"}}).find("`logo-3.png`"), std::string::npos);
  // Only the boolean true overwrites: the text "true" lands beside again.
  EXPECT_NE(
      text({{"source", "in/third.png"}, {"name", "logo.png"}, {"overwrite", "true"}}).find("`logo-4.png`"),
      std::string::npos);
  EXPECT_NE(text({{"source", "in/third.png"}, {"name", "logo.png"}, {"overwrite", true}})
                .find("Replaced the file that was there."),
            std::string::npos);
  EXPECT_EQ(base::readFile(root + "/data/images/logo.png"), "three");
}

// A data folder that is a link out of the project: refused, and nothing is made where it leads.
TEST_F(Landing, ALinkedDataFolderMakesNothingOutside) {
  base::TempDir elsewhere;
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), (root + "/data").c_str()), 0);
  for (const char* folder : {"data/images/new", "data/files", ""}) {
    EXPECT_EQ(text({{"source", "in/logo.png"}, {"dir", folder}}).rfind("Files go under `data/`", 0), 0u) << folder;
  }
  EXPECT_TRUE(base::listDirectory(elsewhere.path()).empty());
}

TEST_F(Landing, SourcesOutsideTheProjectAndFontsAreRefused) {
  base::TempDir elsewhere;
  base::writeFileAtomically(elsewhere.path() + "/key.png", "secret");
  EXPECT_EQ(text({{"source", elsewhere.path() + "/key.png"}}),
            "Only files inside the project can be added: `" + elsewhere.path() + "/key.png`. [error]");
  tool.setStagingFolder(elsewhere.path());
  EXPECT_EQ(text({{"source", elsewhere.path() + "/key.png"}}).rfind("## `data/images/key.png`", 0), 0u);
  base::writeFileAtomically(root + "/in/face.ttf", "font");
  EXPECT_EQ(
      text({{"source", "in/face.ttf"}, {"dir", "data/fonts"}}).rfind("A font is not copied like this.", 0),
      0u);
  EXPECT_EQ(text({{"source", "in/missing.png"}}), "No file at `" + root + "/in/missing.png`. [error]");
}

}  // namespace add_asset_tool_test
}  // namespace tovik::agent_tools

#include "agent_tools/tools/assets_tool.h"

namespace tovik::agent_tools {
namespace assets_tool_test {

TEST(Assets, WeightsInCyrillicUnits) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {1023, "1023 Б"}, {1536, "2 КБ"}, {1048575, "1024 КБ"}, {1048576, "1.0 МБ"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(assetWeight(bytes), text) << bytes;
}

TEST(Assets, ListsVisiblePicturesWithTheProjectsDescriptions) {
  base::EventLoop loop;
  base::TempDir dir;
  AssetsTool tool(dir.path());
  auto text = [&](base::Json args) {
    return base::waitFor(tool.call(args))["content"][0]["text"].get<std::string>();
  };
  EXPECT_NE(text(base::Json::object()).find("No pictures in this project yet."), std::string::npos);
  base::makeDirectories(dir.path() + "/data/images/.cache");
  base::writeFileAtomically(dir.path() + "/data/images/logo.png", "not a png");
  base::writeFileAtomically(dir.path() + "/data/images/.thumb.png", "x");
  base::writeFileAtomically(dir.path() + "/data/images/.cache/a.png", "x");
  base::writeFileAtomically(dir.path() + "/data/Index.md", "- `logo.png` — the brand mark\n");
  EXPECT_EQ(text({{"query", " LOGO "}}),
            "## Assets\n| path | kind | size | weight | what it is |\n| --- | --- | --- | --- | --- |\n"
            "| `data/images/logo.png` | png | — | 9 Б | the brand mark |\n\n"
            "Reference a picture BY PATH FROM THE PROJECT ROOT — never relative to the file:\n"
            "```tovik\nImage src:\"data/images/logo.png\"\n```\n");
  EXPECT_NE(text({{"query", "   "}}).find("`data/images/logo.png`"), std::string::npos);
  EXPECT_EQ(text({{"query", "x"}}).rfind("## Assets\nNothing matches \"x\".\n\nPictures live in", 0), 0u);
}

// A JPEG of 300×200 whose frame header follows 80 KB of metadata, past any head a scan reads.
std::string jpegBehindMetadata() {
  std::string bytes = "\xFF\xD8";
  for (int segment = 0; segment < 2; ++segment)
    bytes += std::string("\xFF\xE1\x9C\x40", 4) + std::string(39998, 'm');
  bytes += std::string("\xFF\xC0\x00\x11\x08\x00\xC8\x01\x2C\x03", 10) + std::string(15, '\0') + "\xFF\xD9";
  return bytes;
}

TEST(Assets, HeavyPicturesAreSizedFromTheirHeadsAndAJpegPastItsHeadStillIs) {
  base::EventLoop loop;
  base::TempDir dir;
  base::makeDirectories(dir.path() + "/data/images");
  // A PNG's signature and header chunk, then 200 KB that only its weight counts.
  std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x02\x80\x00\x00\x01\xe0\x08\x06\x00\x00\x00",
                  29);
  png.resize(200000);
  base::writeFileAtomically(dir.path() + "/data/images/heavy.png", png);
  base::writeFileAtomically(dir.path() + "/data/images/photo.jpg", jpegBehindMetadata());
  AssetsTool tool(dir.path());
  const std::string text = base::waitFor(tool.call(base::Json::object()))["content"][0]["text"];
  EXPECT_NE(text.find("| `data/images/heavy.png` | png | 640×480 | 195 КБ |"), std::string::npos) << text;
  EXPECT_NE(text.find("| `data/images/photo.jpg` | jpeg | 300×200 | 78 КБ |"), std::string::npos) << text;
}

}  // namespace assets_tool_test
}  // namespace tovik::agent_tools
