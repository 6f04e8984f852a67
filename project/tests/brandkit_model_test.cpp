/*
 * Checks how a brand kit is read from JSON, written back, copied with changes and stored on disk.
 * Most tests decode a text and compare the canonical form it is encoded to, so one comparison
 * covers both what the reader accepts and what the writer leaves out. The table of KitCase rows
 * does this for malformed or partial input. The last test covers the file functions, including
 * their refusal to replace a kit that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/manifest/format_error.h"
#include "project/manifest/overwrite_refused_error.h"

namespace tovik::project {
namespace brandkit_model_test {

std::string readModelData(const std::string& relative) {
  return base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + relative);
}

BrandKit kitOf(const char* text) { return decodeBrandKit(text); }

// Byte equality holds only while full.json is itself in canonical form, so a change to key order,
// indentation or number formatting in the writer needs the same change in that data file.
TEST(BrandKitModel, FullKitRoundTripsByteForByte) {
  const std::string text = readModelData("brandkit/full.json");
  const BrandKit kit = decodeBrandKit(text);
  EXPECT_EQ(encodeBrandKitText(kit), text);

  EXPECT_EQ(kit.schemaVersion, 2);
  ASSERT_TRUE(kit.typography);
  const BrandTextStyle* body = findEntry(kit.typography->styles, "body");
  ASSERT_NE(body, nullptr);
  // A real stays real, a whole number stays whole.
  EXPECT_EQ(body->fontSize, BrandNumber::real(16.0));
  EXPECT_EQ(body->lineHeight, BrandNumber::whole(24));
  // The surrounding spaces belong to the stored value: the reader must not trim font paths, or the
  // round trip above would change the file.
  EXPECT_EQ(*findEntry(kit.typography->fontAssets, "Mono"), " fonts/mono.ttf ");
  EXPECT_TRUE(kit.icons[0].styled);
  EXPECT_FALSE(kit.icons[1].styled);
}

// A null list or voiceTone reads the same as a missing one. Fields at their defaults are left out
// on writing, which is why the empty name, the schema version and the null keys do not come back.
TEST(BrandKitModel, UidOnlyKit) {
  const BrandKit kit = kitOf(R"({"uid": "bk_1", "colors": null, "voiceTone": null})");
  EXPECT_EQ(kit.name, "");
  EXPECT_TRUE(kit.colors.empty());
  EXPECT_FALSE(kit.typography);
  EXPECT_TRUE(kit.spacing.empty());
  EXPECT_FALSE(kit.voice);
  EXPECT_EQ(encodeBrandKitText(kit), "{\n  \"uid\": \"bk_1\"\n}\n");
}

// Each row: a kit document and the canonical form it is written back as.
struct KitCase {
  const char* name;
  const char* input;
  const char* written;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failing row shows its name and not the raw bytes of the struct.
void PrintTo(const KitCase& row, std::ostream* out) { *out << row.name; }

class BrandKitTolerance : public testing::TestWithParam<KitCase> {};

// Output is compact JSON, so the written column must contain no spaces between tokens and must
// list keys in the writer's order, whatever order the input had.
TEST_P(BrandKitTolerance, ReadsAndWritesAsExpected) {
  EXPECT_EQ(base::writeCompactJson(kitOf(GetParam().input).toJson()), GetParam().written);
}

// Bad entries are dropped one by one while their valid neighbours stay. In
// styleWithoutFontSizeDropped, style a has no size and b has a text as its size, so both go; c
// stays, with its weight cut from 650.7 to 650. Numbers keep their kind, as 1.0 in
// numberMapsKeepNumbersOnly shows. A container left with nothing valid is not written at all. The
// row names become part of the test names, so they have to be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BrandKitTolerance,
    testing::Values(
        KitCase{"colorWithoutTokenKept", R"({"uid": "k", "colors": [{"light": "#FF000000"}, 3]})",
                R"({"uid":"k","colors":[{"token":"","light":"#FF000000"}]})"},
        KitCase{
            "styleWithoutFontSizeDropped",
            R"({"uid": "k", "typography": {"fontFamily": "A", "styles": {"a": {"fontWeight": 700},
                    "b": {"fontSize": "12"}, "c": {"fontSize": 12, "fontWeight": 650.7}}}})",
            R"({"uid":"k","typography":{"fontFamily":"A","styles":{"c":{"fontSize":12,"fontWeight":650}}}})"},
        KitCase{
            "spacingTokens",
            R"({"uid": "k", "spacing": {"texts": {"a": "1"}, "nested": {"a": 1, "b": "x"}, "text": "4", "n": 2}})",
            R"({"uid":"k","spacing":{"nested":{"a":1},"n":2}})"},
        KitCase{"spacingNotObject", R"({"uid": "k", "spacing": [1], "radii": 3})", R"({"uid":"k"})"},
        KitCase{"shadowNeedsColor",
                R"({"uid": "k", "shadows": {"a": {"x": 1}, "b": {"color": "#FF000000"}}})",
                R"({"uid":"k","shadows":{"b":{"x":0,"y":0,"blur":0,"spread":0,"color":"#FF000000"}}})"},
        KitCase{"iconNeedsPathStyledOnlyTrue",
                R"({"uid": "k", "icons": [{"slug": "a", "family": "A"},
                    {"slug": "b", "family": "B", "path": "b.ttf", "styled": "true"}]})",
                R"({"uid":"k","icons":[{"slug":"b","family":"B","path":"b.ttf"}]})"},
        KitCase{"blankFontAssetDropped",
                R"({"uid": "k", "typography": {"fontAssets": {"a": "   ", "b": 3, "c": " c.ttf"}}})",
                R"({"uid":"k","typography":{"fontAssets":{"c":" c.ttf"}}})"},
        KitCase{"emptyTypographyNotWritten", R"({"uid": "k", "typography": {"styles": {}}})",
                R"({"uid":"k"})"},
        KitCase{"emptyVoiceNotWritten", R"({"uid": "k", "voice": {"tone": "", "good": "x", "bad": [""]}})",
                R"({"uid":"k"})"},
        KitCase{
            "componentsNeedNameAndTextSource",
            R"({"uid": "k", "components": [{"name": "", "source": "x"}, {"name": "A"}, {"name": "B", "source": ""}]})",
            R"({"uid":"k","components":[{"name":"B","source":""}]})"},
        KitCase{"voiceToneKeepsNonEmptyTexts", R"({"uid": "k", "voiceTone": ["", "warm", 3]})",
                R"({"uid":"k","voiceTone":["warm"]})"},
        KitCase{"logosDefaults", R"({"uid": "k", "logos": [{"path": 3}, "x"]})",
                R"({"uid":"k","logos":[{"name":"","path":""}]})"},
        KitCase{"numberMapsKeepNumbersOnly",
                R"({"uid": "k", "breakpoints": {"a": 600, "b": "x"}, "responsive": {"c": 1.0}})",
                R"({"uid":"k","breakpoints":{"a":600},"responsive":{"c":1.0}})"},
        KitCase{"schemaVersionNotIntegerIsOne", R"({"uid": "k", "schemaVersion": 2.5, "name": 3})",
                R"({"uid":"k"})"}),
    [](const testing::TestParamInfo<KitCase>& info) { return std::string(info.param.name); });

// A field that is not set in BrandKitChanges keeps the kit's value. This matters for a caller that
// knows only part of the kit: the voice it never mentions must survive its save.
TEST(BrandKitModel, CopyKeepsFieldsItWasNotAskedToChange) {
  const BrandKit kit = decodeBrandKit(readModelData("brandkit/full.json"));
  // What the brand kit editor's save passes: everything but the voice and its tone words.
  BrandKitChanges editorSave;
  editorSave.name = "Sunset";
  editorSave.colors = kit.colors;
  editorSave.typography = kit.typography;
  editorSave.spacing = kit.spacing;
  editorSave.radii = kit.radii;
  editorSave.shadows = kit.shadows;
  editorSave.breakpoints = kit.breakpoints;
  editorSave.responsive = kit.responsive;
  editorSave.logos = kit.logos;
  editorSave.components = kit.components;
  editorSave.icons = kit.icons;
  const BrandKit saved = kit.copyWith(editorSave);
  EXPECT_EQ(saved.voiceTone, kit.voiceTone);
  EXPECT_EQ(saved.voice, kit.voice);
  EXPECT_EQ(saved.uid, kit.uid);
  EXPECT_EQ(saved.schemaVersion, 2);
  // Comparing with a full copy that differs only in its name also catches fields that have no
  // check of their own above.
  BrandKit expected = kit;
  expected.name = "Sunset";
  EXPECT_EQ(saved, expected);

  BrandKitChanges clearing;
  // An empty value that was assigned means clear, unlike a field never assigned, which means keep.
  // The changes type has to hold these two states apart, for the list here and for the optional
  // voice on the next line.
  clearing.voiceTone = std::vector<std::string>{};
  clearing.voice = std::optional<BrandVoice>{};
  const BrandKit cleared = kit.copyWith(clearing);
  EXPECT_TRUE(cleared.voiceTone.empty());
  EXPECT_FALSE(cleared.voice);
  EXPECT_EQ(cleared.colors, kit.colors);
}

// Covers the three states of the folder: no file gives nullopt, a readable kit is returned or
// replaced, and an unreadable one makes both reading and writing throw.
TEST(BrandKitModel, FileIsWrittenAtomicallyAndNeverOverAnUnreadableKit) {
  base::TempDir folder("brandkit-file");
  EXPECT_EQ(readBrandKitFile(folder.path()), std::nullopt);
  const BrandKit kit = decodeBrandKit(readModelData("brandkit/full.json"));
  writeBrandKitFile(folder.path(), kit);
  EXPECT_EQ(base::readTextFile(folder.file("brandkit.json")), readModelData("brandkit/full.json"));
  EXPECT_EQ(readBrandKitFile(folder.path()), kit);

  // This is valid JSON, but colors is a text where a list belongs. The reader does not treat that
  // as empty, although it does so for null colors or a spacing that is a list, since saving such a
  // kit would lose what the file holds.
  const std::string broken = R"({"uid": "bk_1", "colors": "red", "name": "Work in progress"})";
  base::writeFileAtomically(folder.file("brandkit.json"), broken);
  EXPECT_THROW((void)readBrandKitFile(folder.path()), FormatError);
  EXPECT_THROW(writeBrandKitFile(folder.path(), kit), OverwriteRefusedError);
  // Throwing is not enough: the refused write must also have left the old bytes in place, so the
  // check has to come before anything is written.
  EXPECT_EQ(base::readTextFile(folder.file("brandkit.json")), broken);
}

}  // namespace brandkit_model_test
}  // namespace tovik::project
