// The kit editor's font and icon font libraries: the naming rules, the catalogue of a stand-in
// store on its stable channel with the person's own imports, previews, icon names, copies into a
// kit with their licence, and copies the store has since replaced.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/plugin/outdated_artifacts.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/services/design_system/font_library_service.h"
#include "editor/services/design_system/icon_font_library_service.h"
#include "platform/store/http_artifact_fetcher.h"
#include "project/icons/icon_font_glyphs.h"
#include "render/components/fonts/icon_font_registry.h"

namespace tovik::editor {
namespace font_libraries_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;

// Inter 2.10 is served from this file and Inter 2.9 from the bold one below. The tests tell the
// two versions apart by their bytes alone, so the two files must differ.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kMaterial =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// Hex digest in the form the manifest's sha256 field takes. Computing it from the installed file
// keeps the manifest right whichever release of the font the machine has.
std::string digestOfFile(const std::string& path) {
  return base::crypto::hexOf(base::crypto::sha256OfFile(path));
}

TEST(FontLibraryNames, SlugsExtensionsFileNamesAndVersions) {
  // Letters are lowered, each run of other characters becomes one dash, and dashes at the ends go:
  // "--Roboto  Slab__2--" gives "roboto-slab-2". A name with nothing usable gives an empty slug,
  // not a fallback.
  EXPECT_EQ(ArtifactLibraryNames::slugOf("My Font!"), "my-font");
  EXPECT_EQ(ArtifactLibraryNames::slugOf("--Roboto  Slab__2--"), "roboto-slab-2");
  EXPECT_EQ(ArtifactLibraryNames::slugOf("!!!"), "");
  // The query is cut before the extension is read, and the case is lowered. An extension such as
  // woff2, or none at all, answers ttf, so a caller cannot learn the real format from this.
  EXPECT_EQ(ArtifactLibraryNames::fileExt("/a/b.OTF?v=2"), "otf");
  EXPECT_EQ(ArtifactLibraryNames::fileExt("font.woff2"), "ttf");
  EXPECT_EQ(ArtifactLibraryNames::fileExt("no-dot"), "ttf");
  // The first argument gives the name and the second only the extension, so "Roboto Slab" with
  // "x/Roboto.ttf" is RobotoSlab.ttf. When no character of the name survives, the name is Font.
  EXPECT_EQ(ArtifactLibraryNames::sanitizedFile("Roboto Slab", "x/Roboto.ttf"), "RobotoSlab.ttf");
  EXPECT_EQ(ArtifactLibraryNames::sanitizedFile("!!!", "x.otf"), "Font.otf");
  EXPECT_EQ(ArtifactLibraryNames::join("/kit/", "assets/fonts/A.ttf"), "/kit/assets/fonts/A.ttf");
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Versions compare part by part, numbers as numbers: 2.10 beats 2.9 because 10 > 9, where a
  // plain text comparison would say the opposite. A part that one side lacks counts as zero, so 1
  // equals 1.0, and parts that are not numbers compare as text.
  for (const Case& c : std::vector<Case>{{"2.10", "2.9", 1},
                                         {"1", "1.0", 0},
                                         {"1.0.1", "1", 1},
                                         {"1.b", "1.a", 1},
                                         {"1.2", "1.10", -1},
                                         {"2", "10", -1}})
    EXPECT_EQ(ArtifactLibraryNames::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(FontLibraryNames, FamiliesFromFileNames) {
  // The extension goes and each run of dashes and underscores becomes one space, while the case
  // stays. A dot at the very start does not begin an extension, so ".ttf" is kept whole; "---.ttf"
  // has nothing left and falls back to Custom.
  for (const auto& [file, family] :
       std::vector<std::pair<std::string, std::string>>{{"Inter-Bold.ttf", "Inter Bold"},
                                                        {"my__font--beta.otf", "my font beta"},
                                                        {".ttf", ".ttf"},
                                                        {"---.ttf", "Custom"},
                                                        {"Plain", "Plain"}})
    EXPECT_EQ(StudioFontLibraries::familyFromFileName(file), family) << file;
  // The same prefixed key is used further down to look up a previewed icon font in the registry.
  EXPECT_EQ(StudioFontLibraries::previewIconSlug("material"), "catalog:material");
}

// A store on the loopback's stable channel: Inter in 2.9 and 2.10 with its licence, and Material
// Icons whose licence is gone.
class FontLibrariesTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order. The hooks built in make() point back into this
  // fixture, so libraries stays last and goes first, while the lists, the server and the loop it
  // uses still exist.
  base::EventLoop loop;
  base::TempDir home{"tovik-font-libraries"};
  std::unique_ptr<ScriptedHttpServer> server;
  // Family and byte count of each font handed to the loadFont hook, in call order, so back() is
  // the latest load.
  std::vector<std::pair<std::string, std::size_t>> loaded;
  std::vector<FileChooserRequest> asked;
  // What the file chooser answers next; nullopt plays a person who cancels.
  std::optional<std::string> picked;
  std::unique_ptr<StudioFontLibraries> libraries;

  std::string kit() const { return home.file("kits/bk_1"); }
  // Every library built by make() shares this cache root, which is how a second instance sees the
  // imports of the first.
  std::string cache() const { return home.file("store"); }

  void SetUp() override {
    // 2.9 stands before 2.10, and also sorts after it as text, so only a numeric comparison picks
    // the right row. The two differ in digest, licence and subsets. The {{origin}} marks hold the
    // place of the server's address, as the server is built only after this text.
    const Json manifest = {{"schema", 2},
                           {"artifacts",
                            {{{"category", "font"},
                              {"id", "inter"},
                              {"version", "2.9"},
                              {"sha256", digestOfFile(kDejaVuBold)},
                              {"sources", {{{"url", "{{origin}}/files/2.9/Inter.ttf"}}}},
                              {"family", "Inter"}},
                             {{"category", "font"},
                              {"id", "inter"},
                              {"version", "2.10"},
                              {"sha256", digestOfFile(kDejaVu)},
                              {"sources", {{{"url", "{{origin}}/files/2.10/Inter.ttf"}}}},
                              {"license", "{{origin}}/licences/inter.txt"},
                              {"family", "Inter"},
                              {"subsets", {"latin", "cyrillic"}},
                              {"variable", true}},
                             {{"category", "iconfont"},
                              {"id", "material"},
                              {"version", "4"},
                              {"sha256", digestOfFile(kMaterial)},
                              {"sources", {{{"url", "{{origin}}/files/MaterialIcons-Regular.ttf"}}}},
                              {"license", "{{origin}}/licences/gone.txt"},
                              {"family", "Material Icons"},
                              {"styled", true}}}}};
    // There is no route for /licences/gone.txt, which makes the Material Icons licence the one
    // download that fails while its font file can still be fetched.
    server = std::make_unique<ScriptedHttpServer>(
        Json{{"routes",
              {{"/stable/index.json", {{{"body", base::writeCompactJson(manifest)}}}},
               {"/files/2.9/Inter.ttf", {{{"bodyFile", kDejaVuBold}}}},
               {"/files/2.10/Inter.ttf", {{{"bodyFile", kDejaVu}}}},
               {"/files/MaterialIcons-Regular.ttf", {{{"bodyFile", kMaterial}}}},
               {"/licences/inter.txt", {{{"body", "SIL Open Font License"}}}}}}},
        base::testing_http::Transport::https);
    base::makeDirectories(kit());
    // url("/") ends in a slash, and the last character is cut so that the base address carries
    // none.
    libraries = make(server->url("/").substr(0, server->url("/").size() - 1));
  }

  std::unique_ptr<StudioFontLibraries> make(std::string storeBase) {
    // The server speaks https with its own certificate, so the client has to be given that
    // server's CA file or its requests would fail.
    auto client =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = server->caFile()});
    StudioFontLibraries::Wiring wiring;
    wiring.files = std::make_shared<LocalEditorFileSystem>();
    // The address is captured by value because the hook outlives this call and its parameter.
    wiring.storeManifestsBaseUrl = [storeBase] { return storeBase; };
    wiring.fetcher = std::make_shared<platform::HttpArtifactFetcher>(client);
    wiring.cacheRoot = cache();
    // Only bk_1 has a folder. Any other uid answers nullopt, which is the case of a kit that is
    // not there.
    wiring.kitRootByUid = [this](const std::string& uid) {
      return base::makeReadyFuture(uid == "bk_1" ? std::optional<std::string>(kit()) : std::nullopt);
    };
    wiring.chooseFile = [this](FileChooserRequest request) {
      asked.push_back(request);
      return base::makeReadyFuture(picked);
    };
    // Nothing is really loaded: the call is noted and reported as a success, so the tests can
    // check which family name a font was registered under.
    wiring.loadFont = [this](std::span<const std::uint8_t> bytes, const std::string& family) {
      loaded.emplace_back(family, bytes.size());
      return true;
    };
    return std::make_unique<StudioFontLibraries>(std::move(wiring));
  }
};

TEST_F(FontLibrariesTest, TheCatalogueKeepsTheNewestVersionAndVendoringCopiesFileAndLicence) {
  // The manifest has two rows with the id inter, yet one entry comes back. Its subsets exist only
  // on the 2.10 row, so they show which row won; "sans" is a default, as the manifest gives no
  // such value.
  std::vector<AiFontEntry> fonts = base::waitFor(libraries->loadFontCatalog());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0], (AiFontEntry{"inter", "Inter", "sans", {"latin", "cyrillic"}, true, false, false}));
  // The preview loads the font under the family name the caller passes, not the manifest's. It
  // also leaves the file in the cache, so a fresh read of the catalogue reports the entry as
  // cached.
  EXPECT_TRUE(base::waitFor(libraries->ensureFontPreview("inter", "Inter Preview")));
  EXPECT_EQ(loaded.back().first, "Inter Preview");
  EXPECT_TRUE(base::waitFor(libraries->loadFontCatalog())[0].cached);

  // An unknown kit and an unknown slug both answer nullopt, and neither may leave an empty assets
  // folder behind in the kit.
  EXPECT_EQ(base::waitFor(libraries->vendorFont("nobody", "inter")), std::nullopt);
  EXPECT_EQ(base::waitFor(libraries->vendorFont("bk_1", "unknown")), std::nullopt);
  EXPECT_FALSE(base::pathExists(kit() + "/assets"));

  // The answered path is relative to the kit's root, and the file is named after the family rather
  // than after the name in the store's address.
  const std::optional<VendoredKitPath> placed = base::waitFor(libraries->vendorFont("bk_1", "inter"));
  EXPECT_EQ(placed, (VendoredKitPath{"Inter", "assets/fonts/Inter.ttf"}));
  // These are the bytes served for 2.10; a copy of 2.9 would match kDejaVuBold instead.
  EXPECT_EQ(base::readFile(kit() + "/assets/fonts/Inter.ttf"), base::readFile(kDejaVu));
  EXPECT_EQ(base::readFile(kit() + "/assets/fonts/inter-LICENSE.txt"), "SIL Open Font License");
  // Copying into a kit also loads the font, this time under its own family name instead of the
  // preview's.
  EXPECT_EQ(loaded.back().first, "Inter");

  // A licence that cannot be fetched leaves the icon font in the kit without one.
  EXPECT_EQ(base::waitFor(libraries->vendorIcon("bk_1", "material")),
            (VendoredKitPath{"Material Icons", "assets/icons/MaterialIcons.ttf"}));
  EXPECT_TRUE(base::isFile(kit() + "/assets/icons/MaterialIcons.ttf"));
  EXPECT_FALSE(base::pathExists(kit() + "/assets/icons/material-icons-LICENSE.txt"));
}

TEST_F(FontLibrariesTest, IconPreviewsRegisterTheFontAndAnswerSortedNames) {
  const std::string bytes = base::readFile(kMaterial);
  // The expected names are read from the installed font itself, so the test does not depend on
  // which icons that release holds. They are sorted here because the library answers them sorted.
  std::vector<std::string> all = project::IconFontGlyphs::ligatureNames(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  std::sort(all.begin(), all.end());
  // More than 14 names are needed twice over: all.begin() + 14 must stay inside the list, and a
  // shorter list could not show that the preview is cut.
  ASSERT_GT(all.size(), 14u);

  const std::vector<AiIconFontEntry> icons = base::waitFor(libraries->loadIconCatalog());
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0], (AiIconFontEntry{"material", "Material Icons", true, false, false}));
  const auto preview = base::waitFor(libraries->ensureIconPreview("material", "Preview Icons"));
  // A preview answers the first 14 names of the sorted list, while iconNames answers the whole
  // list for the same font.
  EXPECT_EQ(preview, std::vector<std::string>(all.begin(), all.begin() + 14));
  EXPECT_EQ(base::waitFor(libraries->iconNames("material", "Preview Icons")), all);
  // The registry is shared by the whole process, so the entry is found by its prefixed key without
  // going through libraries. It must carry the family name passed to ensureIconPreview, not
  // "Material Icons".
  const std::optional<render::IconFontSpec> spec =
      render::IconFontRegistry::instance().specFor(std::string("catalog:material"));
  ASSERT_TRUE(spec);
  EXPECT_EQ(*spec, (render::IconFontSpec{"Preview Icons", true, "baseline"}));
  EXPECT_EQ(base::waitFor(libraries->ensureIconPreview("unknown", "X")), std::nullopt);
}

TEST_F(FontLibrariesTest, ImportsJoinTheCatalogueAndACancelChangesNothing) {
  // The mixed separators show both rules at once: the slug becomes my-font-bold, while the family
  // keeps its capitals as My Font Bold.
  const std::string source = home.file("My_Font--Bold.ttf");
  base::writeFileAtomically(source, base::readFile(kDejaVuBold));
  picked = source;
  const std::optional<AiFontEntry> imported = base::waitFor(libraries->importLocalFont());
  EXPECT_EQ(imported, (AiFontEntry{"my-font-bold", "My Font Bold", "sans", {}, true, true, true}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, FileChooserRequest::Kind::file);
  ASSERT_EQ(asked[0].filters.size(), 1u);
  EXPECT_EQ(asked[0].filters[0].label, "Fonts");
  EXPECT_EQ(asked[0].filters[0].extensions, (std::vector<std::string>{"ttf", "otf"}));
  // Imports live under the cache root in a _local folder, with one index keyed by slug and one
  // folder per slug for the font's bytes.
  const std::string index = cache() + "/font/_local/index.json";
  EXPECT_EQ(base::parseJson(base::readFile(index)),
            Json::parse(R"({"my-font-bold":{"family":"My Font Bold","sub":"sans","ext":"ttf"}})"));
  // Comparing exactly the last two characters catches both mistakes: with no line break the text
  // would end in "}" alone, and with two it would end in "\n\n".
  EXPECT_EQ(base::readFile(index).substr(base::readFile(index).size() - 2), "}\n") << "one line break at the end";
  EXPECT_EQ(base::readFile(cache() + "/font/_local/my-font-bold/font.ttf"), base::readFile(kDejaVuBold));
  // Rows from the store come first and imports follow, so the new entry is at position 1.
  std::vector<AiFontEntry> fonts = base::waitFor(libraries->loadFontCatalog());
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[1].slug, "my-font-bold");
  // A local entry vendors from its own file.
  EXPECT_EQ(base::waitFor(libraries->vendorFont("bk_1", "my-font-bold")),
            (VendoredKitPath{"My Font Bold", "assets/fonts/MyFontBold.ttf"}));

  // A cancel and a chosen path with no file behind it must both answer nullopt and leave the index
  // the same byte for byte.
  const std::string before = base::readFile(index);
  picked = std::nullopt;
  EXPECT_EQ(base::waitFor(libraries->importLocalFont()), std::nullopt);
  picked = home.file("gone.ttf");
  EXPECT_EQ(base::waitFor(libraries->importLocalFont()), std::nullopt);
  EXPECT_EQ(base::readFile(index), before);

  // A woff2 file is kept as font.ttf; a broken index reads as empty and is rewritten.
  base::writeFileAtomically(index, "not json");
  // The bytes are not a real font, and the import is still accepted: addLocal takes the family
  // from the caller and copies the file as it is.
  const std::string webFont = home.file("Web.woff2");
  base::writeFileAtomically(webFont, "bytes");
  EXPECT_TRUE(base::waitFor(libraries->fontLibrary().addLocal(webFont, "Web")));
  EXPECT_TRUE(base::isFile(cache() + "/font/_local/web/font.ttf"));
  // One entry, not two: my-font-bold was lost with the broken index and only web was written back,
  // although the earlier import's own file was not touched here.
  EXPECT_EQ(base::parseJson(base::readFile(index)).size(), 1u);

  // Offline, the catalogue is the local imports alone.
  std::unique_ptr<StudioFontLibraries> offline = make("https://127.0.0.1:9");
  // Nothing is expected to answer at this address, and a failed manifest read must not fail the
  // catalogue. The one row left is web, read from the cache root both instances share.
  fonts = base::waitFor(offline->loadFontCatalog());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_TRUE(fonts[0].local);
}

TEST_F(FontLibrariesTest, CopiesOfAnOlderVersionAreOutdated) {
  base::makeDirectories(kit() + "/assets/fonts");
  // A file that is not a font does not count as a copy, so a folder holding only a licence reports
  // nothing.
  base::writeFileAtomically(kit() + "/assets/fonts/LICENSE.txt", "text");
  EXPECT_TRUE(base::waitFor(libraries->outdatedVendored(kit())).empty());
  // A copy's version is found by its digest, not its name. Old.TTF has the bytes of 2.9 and is
  // reported despite its upper-case extension; New.ttf matches the newest version and Unknown.ttf
  // matches no row, so both stay out.
  base::writeFileAtomically(kit() + "/assets/fonts/Old.TTF", base::readFile(kDejaVuBold));
  base::writeFileAtomically(kit() + "/assets/fonts/New.ttf", base::readFile(kDejaVu));
  base::writeFileAtomically(kit() + "/assets/fonts/Unknown.ttf", "other");
  // A project the kit was applied to holds its copies in data/fonts.
  base::makeDirectories(kit() + "/data/fonts");
  base::writeFileAtomically(kit() + "/data/fonts/Applied.otf", base::readFile(kDejaVuBold));
  // The list is compared in order, assets/fonts before data/fonts, with paths relative to the
  // folder that was asked about. Each row gives the version found and then the newest one.
  EXPECT_EQ(base::waitFor(libraries->outdatedVendored(kit())),
            (std::vector<VendoredArtifactStatus>{{"Inter", "assets/fonts/Old.TTF", "2.9", "2.10"},
                                                 {"Inter", "data/fonts/Applied.otf", "2.9", "2.10"}}));
}

TEST(OutdatedArtifacts, EachFolderKeepsItsOwnListForFifteenMinutes) {
  // The loop runs on this fake clock, so a list ages only when the test advances it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::vector<std::string> computed;
  // Left unset at first, this promise keeps the computation for /slow pending for as long as the
  // test needs.
  base::Promise<std::vector<VendoredArtifactStatus>> slow;
  bool failNext = false;
  // Each run notes its folder, so the size of computed tells how often the answer was not taken
  // from a kept list.
  OutdatedArtifacts outdated([&](std::string root) -> base::Future<std::vector<VendoredArtifactStatus>> {
    computed.push_back(root);
    if (failNext) {
      // The flag is cleared before failing, so just one computation fails and the next call for
      // the folder can succeed.
      failNext = false;
      return base::makeFailedFuture<std::vector<VendoredArtifactStatus>>(
          std::make_exception_ptr(std::runtime_error("store down")));
    }
    if (root == "/slow") return slow.future();
    return base::makeReadyFuture(
        std::vector<VendoredArtifactStatus>{{"Inter", root + "/Inter.ttf", "1", "2"}});
  });
  auto pathsOf = [&](const std::string& root) {
    std::vector<std::string> paths;
    for (const VendoredArtifactStatus& status : base::waitFor(outdated.forFolder(root)))
      paths.push_back(status.path);
    return paths;
  };
  EXPECT_EQ(pathsOf("/a"), (std::vector<std::string>{"/a/Inter.ttf"}));
  EXPECT_EQ(pathsOf("/b"), (std::vector<std::string>{"/b/Inter.ttf"}));
  // At 899 seconds /a is still answered from its kept list and computed stays at two. One second
  // later, at exactly 900, the list has expired and the third computation runs.
  clock.advance(std::chrono::seconds(899));
  EXPECT_EQ(pathsOf("/a"), (std::vector<std::string>{"/a/Inter.ttf"}));
  EXPECT_EQ(computed, (std::vector<std::string>{"/a", "/b"}));
  clock.advance(std::chrono::seconds(1));
  (void)pathsOf("/a");
  EXPECT_EQ(computed.size(), 3u);

  // A call while the folder's list is being computed joins that computation.
  base::Future<std::vector<VendoredArtifactStatus>> first = outdated.forFolder("/slow");
  // This call comes before slow has a value. Both futures get the same list, and computed grows
  // only from three to four.
  base::Future<std::vector<VendoredArtifactStatus>> second = outdated.forFolder("/slow");
  slow.setValue({{"Mono", "assets/fonts/Mono.ttf", "3", "4"}});
  EXPECT_EQ(base::waitFor(second), base::waitFor(first));
  EXPECT_EQ(base::waitFor(first).size(), 1u);
  EXPECT_EQ(computed.size(), 4u);

  // A failure answers nothing and is not kept.
  clock.advance(std::chrono::seconds(900));
  failNext = true;
  // The exception does not reach the caller, who sees an empty list. Had that empty answer been
  // kept, the next call would repeat it; instead it computes afresh, which brings the count from
  // four to six.
  EXPECT_TRUE(pathsOf("/b").empty());
  EXPECT_EQ(pathsOf("/b"), (std::vector<std::string>{"/b/Inter.ttf"}));
  EXPECT_EQ(computed.size(), 6u);
}

}  // namespace font_libraries_test
}  // namespace tovik::editor
