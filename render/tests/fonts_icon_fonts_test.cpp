/*
 * Checks how icon names become ligatures, how font manifests are parsed, and how the registrars
 * load the listed files and make their glyphs drawable. Registration is asynchronous:
 * registerFromLoader and registerDefault start the work, and the results may be checked only after
 * the event loop has run until idle. Loaded fonts and the icon sets behind
 * IconFontRegistry::instance() are shared by the whole process, so registrations outlive the test
 * that made them. The parsing and ligature tests avoid this by using static functions and
 * registries of their own.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/loop/event_loop.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/paragraph.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "render/components/fonts/tovik_icon_font_registrar.h"
#include "render/tests/images_test_support.h"

namespace tovik::render {
namespace {

using testing::FolderLoader;

// Root of the project whose manifests, text font and icon font the loader test reads.
const std::string kProject = std::string(TOVIK_TEST_DATA_DIR) + "/images";

// Lays the text out in a width of 10000, far more than the short test strings need, so nothing
// wraps and the longest line is the width of the whole text.
double textWidth(const std::string& text, const std::string& family, double size) {
  quillon::TextSpan span;
  span.text = text;
  span.style.fontFamily = family;
  span.style.fontSize = size;
  quillon::Paragraph paragraph(span, {});
  paragraph.layout(10000);
  return paragraph.longestLine();
}

// A name is turned into snake case and, when its set is styled, gets a style suffix. A missing or
// empty style gives the set's default, baseline; a name that already ends in a style keeps it,
// even against another requested style. The unstyled cupertino set ignores the style, and an
// unknown or absent set falls back to the default one.
TEST(IconFontRegistry, Ligatures) {
  IconFontRegistry registry;
  struct Case {
    std::string name;
    std::optional<std::string> set;
    std::optional<std::string> style;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"homeScreen", "material", std::nullopt, "home_screen_baseline"},
      {"homeScreen", "material", "rounded", "home_screen_rounded"},
      {"homeScreen", "material", "", "home_screen_baseline"},
      {"arrow_back_sharp", "material", std::nullopt, "arrow_back_sharp"},
      {"arrow_back_sharp", "material", "outlined", "arrow_back_sharp"},
      {"settings", "cupertino", "rounded", "settings"},
      {"settings", "nowhere", std::nullopt, "settings_baseline"},
      {"settings", std::nullopt, std::nullopt, "settings_baseline"},
      // A leading capital gives a leading underscore, which does not count as a style separator.
      {"Sharp", "material", std::nullopt, "_sharp_baseline"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry.ligature(c.name, c.set, c.style), c.expected) << c.name;
  }
  // Every capital gets an underscore of its own, so a run such as IOS is split into single
  // letters.
  EXPECT_EQ(IconFontRegistry::snakeName("arrowBackIOS"), "arrow_back_i_o_s");
}

TEST(IconFontRegistry, SpecsAndFamilies) {
  IconFontRegistry registry;
  EXPECT_EQ(registry.families(), (std::vector<std::string>{"Material Icons", "Cupertino Icons"}));
  EXPECT_EQ(registry.specFor(std::nullopt), (IconFontSpec{"Material Icons", true, "baseline"}));
  EXPECT_EQ(registry.specFor(std::string("cupertino")), (IconFontSpec{"Cupertino Icons", false, "baseline"}));
  // Asking for an unknown set by name finds nothing; the fallback to the default set happens only
  // when a ligature is built.
  EXPECT_EQ(registry.specFor(std::string("unknown")), std::nullopt);
  registry.registerSpec("brand", {"Brand Icons", false});
  // Registering an existing name replaces its spec in place: the family keeps the first position
  // in families(), and since material is the default set, defaultSpec changes with it.
  registry.registerSpec("material", {"Other Material", false});
  EXPECT_EQ(registry.defaultSpec().family, "Other Material");
  EXPECT_EQ(registry.families(), (std::vector<std::string>{"Other Material", "Cupertino Icons", "Brand Icons"}));
  EXPECT_EQ(registry.ligature("homeScreen", std::nullopt), "home_screen") << "the replacing spec is not styled";
}

// Absent, blank, malformed and non-object manifests all give an empty result instead of a failure.
TEST(FontManifests, ParseKeepsOnlyUsableEntries) {
  using Fonts = TovikFontRegistrar::Manifest;
  EXPECT_EQ(TovikFontRegistrar::parseManifest(std::nullopt), Fonts{});
  EXPECT_EQ(TovikFontRegistrar::parseManifest("   "), Fonts{});
  EXPECT_EQ(TovikFontRegistrar::parseManifest("{not json"), Fonts{});
  EXPECT_EQ(TovikFontRegistrar::parseManifest("[1, 2]"), Fonts{});
  // The blank name, the number and the blank path are dropped. A path with a leading space is not
  // blank, so it stays, space included, and B stays ahead of A because entries are not sorted.
  EXPECT_EQ(TovikFontRegistrar::parseManifest(R"({"B": "b.ttf", " ": "x.ttf", "N": 3, "E": " ", "A": " a.ttf"})"),
            (Fonts{{"B", "b.ttf"}, {"A", " a.ttf"}}))
      << "manifest order, values not trimmed";

  using Icons = TovikIconFontRegistrar::Manifest;
  EXPECT_EQ(TovikIconFontRegistrar::parseManifest("{}"), Icons{});
  // Only a JSON true makes a set styled; the string "true" leaves b unstyled but usable. A blank
  // family, a missing family and an entry that is no object each drop just that entry.
  EXPECT_EQ(TovikIconFontRegistrar::parseManifest(
                R"({"a": {"family": "A", "path": "a.ttf", "styled": true},
                    "b": {"family": "B", "path": "b.ttf", "styled": "true"},
                    "c": {"family": " ", "path": "c.ttf"},
                    "d": {"path": "d.ttf"},
                    "e": "e.ttf"})"),
            (Icons{{"a", {"A", "a.ttf", true}}, {"b", {"B", "b.ttf", false}}}));
}

TEST(FontRegistrars, ProjectFontsAndIconFontsRenderTheirGlyphs) {
  base::EventLoop loop;
  auto loader = std::make_shared<FolderLoader>(kProject);
  std::vector<std::string> problems;
  // Holds a reference to problems, which therefore has to live until the loop has finished the
  // registrations.
  const auto report = [&problems](const std::string& problem) { problems.push_back(problem); };
  (void)TovikFontRegistrar::registerFromLoader(loader, report);
  (void)TovikIconFontRegistrar::registerFromLoader(loader, report);
  loop.runUntilIdle();
  // Entries the manifest leaves out are not problems; a listed file that cannot be read is.
  EXPECT_EQ(problems, (std::vector<std::string>{"font \"Missing File\": fonts/missing.ttf could not be read"}));

  EXPECT_TRUE(TovikFontRegistrar::isLoaded("Project Runes"));
  // Blank Path and Numbered are names without a usable path, so they are skipped silently, whereas
  // Missing File has a path and is reported above.
  EXPECT_FALSE(TovikFontRegistrar::isLoaded("Blank Path"));
  EXPECT_FALSE(TovikFontRegistrar::isLoaded("Numbered"));
  EXPECT_FALSE(TovikFontRegistrar::isLoaded("Missing File"));
  // Shows that the missing path was really requested from the loader and not filtered out
  // beforehand.
  EXPECT_EQ(loader->reads.count("fonts/missing.ttf"), 1u) << "a missing file skips only its entry";
  EXPECT_TRUE(quillon::FontRegistry::hasFamily("Project Runes"));
  EXPECT_GT(textWidth("\u1681\u1682\u1683", "Project Runes", 20), 10);

  EXPECT_TRUE(TovikIconFontRegistrar::isLoaded("project"));
  EXPECT_FALSE(TovikIconFontRegistrar::isLoaded("broken"));
  // Loading an icon font also enters its set in the shared registry, so that names can be resolved
  // to its family.
  EXPECT_EQ(IconFontRegistry::instance().specFor(std::string("project")), (IconFontSpec{"Project Icons", false}));
  EXPECT_TRUE(quillon::FontRegistry::hasFamily("Project Icons"));
  // The ligature is one square glyph; the same letters in a text font are much wider.
  EXPECT_NEAR(textWidth("home", "Project Icons", 40), 40, 1);
  EXPECT_GT(textWidth("home", "DejaVu Sans", 40), 80);

  // A second registration of the same project reads no font again.
  const int fontReads = loader->reads["fonts/ProjectRunes.ttf"];
  (void)TovikFontRegistrar::registerFromLoader(loader);
  (void)TovikIconFontRegistrar::registerFromLoader(loader);
  loop.runUntilIdle();
  // The same loader serves both rounds and its counters run on, so an unchanged count means that
  // the second round took the font as already loaded.
  EXPECT_EQ(loader->reads["fonts/ProjectRunes.ttf"], fontReads);
  EXPECT_EQ(loader->reads["fonts/ProjectIcons.ttf"], 1);
}

// A loader that reads texts only cannot register fonts.
class TextOnlyLoader : public TovikDataLoaderInterface {
 public:
  // Answers with a usable manifest, so a count of zero reads shows that the registrar gave up
  // before asking for it, not that it found nothing to load.
  base::Future<std::optional<std::string>> loadString(const std::string&) override {
    ++reads;
    return base::makeReadyFuture(std::optional<std::string>(R"({"X": "x.ttf"})"));
  }
  int reads = 0;
};

// Manifests and font files given as texts.
class FontManifestTextLoader : public TovikDataLoaderInterface, public TovikBytesLoaderInterface {
 public:
  explicit FontManifestTextLoader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  // An unknown path gives a ready future holding no text, which is how a file that does not exist
  // looks to the registrar.
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    const auto found = files_.find(path);
    return base::makeReadyFuture(found == files_.end() ? std::optional<std::string>() : found->second);
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    const auto found = files_.find(path);
    if (found == files_.end()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    // Copies the characters one to one into bytes, so a font file can be faked with any text.
    return base::makeReadyFuture(std::optional(std::vector<std::uint8_t>(found->second.begin(), found->second.end())));
  }

 private:
  std::map<std::string, std::string> files_;
};

TEST(FontRegistrars, BrokenManifestsAndFilesThatAreNoFontsAreReportedAndSkipped) {
  base::EventLoop loop;
  auto loader = std::make_shared<FontManifestTextLoader>(std::map<std::string, std::string>{
      {"data/fonts/fonts.json", R"({"Not A Font": "fonts/text.ttf"})"},
      {"data/icons/icons.json", "{broken"},
      {"fonts/text.ttf", "plain text, not a font"}});
  std::vector<std::string> problems;
  const auto report = [&problems](const std::string& problem) { problems.push_back(problem); };
  (void)TovikFontRegistrar::registerFromLoader(loader, report);
  // Running the loop to idle between the two registrations fixes the order of the reports: the
  // text font's problem comes first, then the icon manifest's.
  loop.runUntilIdle();
  (void)TovikIconFontRegistrar::registerFromLoader(loader, report);
  loop.runUntilIdle();
  // The first manifest is valid and its file is readable, so the failure comes from the contents;
  // the second fails as a manifest, before any file is involved.
  EXPECT_EQ(problems, (std::vector<std::string>{"font \"Not A Font\": fonts/text.ttf is not a font file",
                                                "data/icons/icons.json is not a JSON object"}));
  EXPECT_FALSE(TovikFontRegistrar::isLoaded("Not A Font"));
}

TEST(FontRegistrars, LoaderWithoutBytesDoesNothing) {
  base::EventLoop loop;
  auto loader = std::make_shared<TextOnlyLoader>();
  (void)TovikFontRegistrar::registerFromLoader(loader);
  loop.runUntilIdle();
  EXPECT_EQ(loader->reads, 0);
}

TEST(FontRegistrars, BuiltInIconFontsRegisterOnce) {
  base::EventLoop loop;
  (void)TovikIconFontRegistrar::registerDefault();
  loop.runUntilIdle();
  EXPECT_TRUE(quillon::FontRegistry::hasFamily("Material Icons"));
  // The system's material font has no style-suffixed names, so the set draws plain names.
  EXPECT_EQ(IconFontRegistry::instance().ligature("arrowBack", std::nullopt), "arrow_back");
  // A width equal to the font size means that the whole name was drawn as one square glyph;
  // separate letters would not measure 30.
  EXPECT_NEAR(textWidth(IconFontRegistry::instance().ligature("arrowBack", std::nullopt), "Material Icons", 30), 30, 1);
  // The generation is compared across the second call, so any font registered again would show as
  // a changed number.
  const int generation = quillon::FontRegistry::generation();
  (void)TovikIconFontRegistrar::registerDefault();
  loop.runUntilIdle();
  EXPECT_EQ(quillon::FontRegistry::generation(), generation);
}

}  // namespace
}  // namespace tovik::render
