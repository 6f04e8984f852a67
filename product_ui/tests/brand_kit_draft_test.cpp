/*
 * Tests the brand kit draft along its whole way: seeded from a stored kit, edited by path or by
 * action string, published as rows for the interface, and turned into a save request or an agent
 * snapshot. The draft keeps numbers such as sizes and weights as typed text, so much here is about
 * when that text is parsed, trimmed or dropped. Listener counts matter as much as values, because
 * the data session republishes on the draft's notifications. The last tests run that session,
 * first without a draft, then with a fixed one, then following the shared BrandKitEditing::draft.
 */
#include "product_ui/brandkit/brand_kit_draft.h"

#include <gtest/gtest.h>

#include "product_ui/brandkit/brand_kit_draft_io.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/brandkit/neutral_palette.h"
#include "product_ui/data/product_data_definitions.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_typography.h"

namespace tovik::product_ui {
namespace {

// A draft with two colours, a style, a spacing token, a shadow, a logo, a component and one good
// voice line, counting its notifications.
struct CountedDraft {
  BrandKitDraft draft;
  int notified = 0;
  // Declared after the draft and the counter it uses, so it is set up last and released first. The
  // callback holds `this`, so a CountedDraft must stay where it was built and not be copied or
  // moved.
  quillon::ListenerHandle listening = draft.addListener([this] { ++notified; });
  CountedDraft() {
    // The fields are assigned directly, not through the editing methods, so the count is still 0
    // and the draft is not dirty when a test begins.
    draft.colors = {{"primary", "#3366FF", "", "primary"}, {"surface", "#FFFFFF", "#000000", "neutral"}};
    draft.styles = {{"body", "16", "400", "", "", "", std::nullopt}};
    draft.spacing = {{std::nullopt, "sp-1", "4"}};
    draft.shadows = {{"sm", 0, 1, 2, 0, "#1F000000"}};
    draft.logos = {{"mark", "logo.svg", ""}};
    draft.components = {{"@Card child\n  $child"}};
    draft.voiceGood = {"Hello"};
  }
};

// What a path edit reaches, read back after the edit.
std::string fieldAt(const BrandKitDraft& draft, const std::string& path) {
  // A path without a line here reads as empty and never equals the typed text, so a case that
  // expects a write needs its own line.
  if (path == "name") return draft.name;
  if (path == "fontFamilyMono") return draft.fontFamilyMono;
  if (path == "voice.tone") return draft.voiceTone;
  if (path == "voice.good.0") return draft.voiceGood[0];
  if (path == "colors.1.dark") return draft.colors[1].dark;
  if (path == "styles.0.lineHeight") return draft.styles[0].lineHeight;
  if (path == "spacing.0.value") return draft.spacing[0].value;
  if (path == "shadows.0.color") return draft.shadows[0].color;
  if (path == "logos.0.tint") return draft.logos[0].tint;
  if (path == "components.0.source") return draft.components[0].source;
  return "";
}

TEST(BrandKitDraftTest, PathEditsSetTheirFieldOrOnlyTouchOrDoNothing) {
  struct Case {
    const char* path;
    // Kept apart from `notifies` because a three-part path with a bad index or field name writes
    // nothing and still marks the draft as touched.
    bool written;
    bool notifies;
  };
  const Case cases[] = {
      {"name", true, true},
      {"fontFamilyMono", true, true},
      {"voice.tone", true, true},
      {"voice.good.0", true, true},
      {"colors.1.dark", true, true},
      {"styles.0.lineHeight", true, true},
      {"spacing.0.value", true, true},
      {"shadows.0.color", true, true},
      {"logos.0.tint", true, true},
      {"components.0.source", true, true},
      // Three parts always touch, even when nothing is written.
      {"colors.9.token", false, true},
      {"colors.x.token", false, true},
      {"colors.0.role", false, true},
      {"styles.0.fontFamily", false, true},
      {"spacing.0.compact", false, true},
      {"unknown.0.name", false, true},
      {"voice.good.5", false, true},
      // Other lengths and names neither change nor notify.
      {"title", false, false},
      {"voice.pitch", false, false},
      {"colors.0", false, false},
      {"colors.0.token.more", false, false},
  };
  for (const Case& each : cases) {
    // A new draft for each case keeps the counter and the dirty flag from carrying over.
    CountedDraft counted;
    // The blanks around the text have to survive: editing stores what was typed, and trimming
    // waits until the draft is saved.
    counted.draft.setField(each.path, " typed ");
    EXPECT_EQ(fieldAt(counted.draft, each.path) == " typed ", each.written) << each.path;
    EXPECT_EQ(counted.notified, each.notifies ? 1 : 0) << each.path;
    EXPECT_EQ(counted.draft.dirty, each.notifies) << each.path;
  }
  // Row 9 does not exist among two colours. The edit must neither land on another row nor make the
  // list longer.
  CountedDraft untouched;
  untouched.draft.setField("colors.9.token", "x");
  EXPECT_EQ(untouched.draft.colors[0].token, "primary");
  EXPECT_EQ(untouched.draft.colors[1].token, "surface");
  EXPECT_EQ(untouched.draft.colors.size(), 2u);
}

TEST(BrandKitDraftTest, NumbersGoToBreakpointsShadowsOrAsTextToTheField) {
  CountedDraft counted;
  BrandKitDraft& draft = counted.draft;
  draft.setNumber("breakpoints.medium.width", 720);
  draft.setNumber("breakpoints.expanded.factor", 1.1);
  EXPECT_EQ(draft.breakpoints["medium"], 720);
  EXPECT_EQ(draft.responsive["expanded"], 1.1);
  // An unknown size class is not added to the map. The three known keys stay, with compact at 0
  // and expanded at 1240 from the defaults.
  draft.setNumber("breakpoints.huge.width", 900);
  EXPECT_EQ(draft.breakpoints,
            (std::map<std::string, double>{{"compact", 0}, {"medium", 720}, {"expanded", 1240}}));
  draft.setNumber("shadows.0.blur", 6);
  draft.setNumber("shadows.0.opacity", 3);
  EXPECT_EQ(draft.shadows[0].blur, 6);
  // Style and token fields hold text, so the number is written out in its short form: 700.0
  // becomes "700" and 2.5 stays "2.5".
  draft.setNumber("styles.0.weight", 700.0);
  draft.setNumber("spacing.0.value", 2.5);
  EXPECT_EQ(draft.styles[0].weight, "700");
  EXPECT_EQ(draft.spacing[0].value, "2.5");
  // All seven setNumber calls notify, including the ones for the unknown class "huge" and for a
  // shadow's opacity.
  EXPECT_EQ(counted.notified, 7);
  EXPECT_EQ(draftNumberText(0.95), "0.95");
  EXPECT_EQ(draftNumberText(-3.0), "-3");
}

// Blanks around a number and a leading sign are accepted, but what lies between must be a number
// to its end. "4px" therefore gives nothing instead of 4, and a lone sign gives nothing instead of
// 0.
TEST(BrandKitDraftTest, TypedNumbersParseOnlyWhenWhole) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"4", 4.0},          {" 2.5 ", 2.5},        {"+3", 3.0},
      {"-0.5", -0.5},      {"4px", std::nullopt}, {"", std::nullopt},
      {"-", std::nullopt}, {"+", std::nullopt},   {"1 2", std::nullopt}};
  for (const auto& [text, number] : cases) EXPECT_EQ(parseDraftNumber(text), number) << text;
}

TEST(BrandKitDraftTest, PerClassTokenKeepsTheWidestClassWhenSwitchedOff) {
  CountedDraft counted;
  BrandKitDraft& draft = counted.draft;
  // Switching on copies the single value "4" into all three classes, so nothing changes in size
  // until a class is edited.
  draft.toggleTokenPerClass("spacing", 0);
  ASSERT_TRUE(draft.spacing[0].perClass);
  EXPECT_EQ(*draft.spacing[0].perClass,
            (std::map<std::string, std::string>{{"compact", "4"}, {"medium", "4"}, {"expanded", "4"}}));
  draft.setField("spacing.0.expanded", "6");
  // Switching off has to choose one of three values and takes the expanded one: 4, 4 and 6 become
  // "6".
  draft.toggleTokenPerClass("spacing", 0);
  EXPECT_FALSE(draft.spacing[0].perClass);
  EXPECT_EQ(draft.spacing[0].value, "6");
  // An emptied widest class leaves the value alone.
  draft.toggleTokenPerClass("spacing", 0);
  // A blank counts as empty here, so the single value stays at the "6" it had before the switch.
  draft.setField("spacing.0.expanded", " ");
  draft.toggleTokenPerClass("spacing", 0);
  EXPECT_EQ(draft.spacing[0].value, "6");
  // The five calls that follow name a kind without classes, a missing row or an unknown list. They
  // must not notify, unlike a path edit that misses its row.
  const int before = counted.notified;
  draft.toggleTokenPerClass("shadows", 0);
  draft.toggleTokenPerClass("spacing", 3);
  draft.removeToken("bogus", 0);
  draft.removeColor(-1);
  draft.addToken("bogus");
  EXPECT_EQ(counted.notified, before);
  draft.removeToken("shadows", 0);
  EXPECT_TRUE(draft.shadows.empty());
}

TEST(BrandKitDraftTest, NeutralsRunTwiceOverwriteTheirRowsAndAppendNothing) {
  BrandKitDraft draft;
  draft.colors = {{"primary", "#3366FF", "", "primary"}};
  ASSERT_TRUE(draft.generateNeutrals());
  // The primary row plus nine generated neutrals.
  ASSERT_EQ(draft.colors.size(), 10u);
  // Without an accent row the primary also serves as the accent, so it is passed twice.
  const auto light = generateNeutralsFromPrimary(0xFF3366FF, quillon::Brightness::light, 0xFF3366FF);
  const auto dark = generateNeutralsFromPrimary(0xFF3366FF, quillon::Brightness::dark, 0xFF3366FF);
  // Row 0 is the primary, so generated colour i sits in row i + 1. Light and dark come from two
  // separate runs that list the tokens in the same order.
  for (std::size_t i = 0; i < 9; ++i) {
    const DraftColor& row = draft.colors[i + 1];
    EXPECT_EQ(row.token, light[i].first);
    EXPECT_EQ(row.light, light[i].second);
    EXPECT_EQ(row.dark, dark[i].second);
    EXPECT_EQ(row.role, brandNeutralRole(row.token));
  }
  // A second run with another primary and an edited row: same rows, new colours, roles kept.
  draft.colors[1].role = "custom";
  draft.colors[1].light = "edited";
  // Six digits without the hash sign are read as an opaque colour, here 0xFF66CC33.
  draft.colors[0].light = "66CC33";
  int notified = 0;
  quillon::ListenerHandle listening = draft.addListener([&notified] { ++notified; });
  ASSERT_TRUE(draft.generateNeutrals());
  // Nine rows are rewritten under a single notification, so listeners do not see a half-made
  // palette.
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(draft.colors.size(), 10u);
  const auto again = generateNeutralsFromPrimary(0xFF66CC33, quillon::Brightness::light, 0xFF66CC33);
  // The hand-edited light value is overwritten while the custom role stays: a row is found again
  // by its token, and its colours are replaced.
  EXPECT_EQ(draft.colors[1].light, again[0].second);
  EXPECT_EQ(draft.colors[1].role, "custom");
}

TEST(BrandKitDraftTest, NeutralsNeedAReadablePrimaryAndFollowTheAccent) {
  struct Case {
    const char* light;
    const char* dark;
    bool generated;
  };
  // Six or eight hex digits are readable, with or without the hash sign, while the three-digit
  // form and colour words are not. In the last case the light value is empty and the dark one
  // alone is enough.
  const Case cases[] = {{"blue", "", false},  {"#36F", "", false},     {"", "  ", false},
                        {"3366FF", "", true}, {"#803366FF", "", true}, {"", " #112233 ", true}};
  for (const Case& each : cases) {
    BrandKitDraft draft;
    // The blanks around the token show that the primary is found by its trimmed name.
    draft.colors = {{" primary ", each.light, each.dark, "primary"}};
    int notified = 0;
    quillon::ListenerHandle listening = draft.addListener([&notified] { ++notified; });
    EXPECT_EQ(draft.generateNeutrals(), each.generated) << each.light << "/" << each.dark;
    EXPECT_EQ(notified, each.generated ? 1 : 0);
    // A refused run leaves the single row as it was. A successful one makes 1 + 9 = 10.
    EXPECT_EQ(draft.colors.size(), each.generated ? 10u : 1u);
  }
  BrandKitDraft none;
  // An accent does not stand in for a missing primary.
  none.colors = {{"accent", "#3366FF", "", "accent"}};
  EXPECT_FALSE(none.generateNeutrals());

  BrandKitDraft accented;
  // Each brightness resolves its own accent. Light uses the red, while "bad" cannot be read, so
  // dark falls back to the dark primary 0xFF112233, not to the light accent.
  accented.colors = {{"primary", "#3366FF", "#112233", "primary"}, {"accent", "#FF0000", "bad", "accent"}};
  ASSERT_TRUE(accented.generateNeutrals());
  const auto light = generateNeutralsFromPrimary(0xFF3366FF, quillon::Brightness::light, 0xFFFF0000);
  const auto dark = generateNeutralsFromPrimary(0xFF112233, quillon::Brightness::dark, 0xFF112233);
  EXPECT_EQ(accented.colors.back().token, "onAccent");
  EXPECT_EQ(accented.colors.back().light, light.back().second);
  EXPECT_EQ(accented.colors.back().dark, dark.back().second);
}

TEST(BrandKitDraftTest, RowsFontsAndIconSets) {
  BrandKitDraft draft;
  // The argument is a group, and the new row gets a starting role for it. A group that is neither
  // brand nor semantic gives "neutral".
  draft.addColor("brand");
  draft.addColor("semantic");
  draft.addColor("other");
  EXPECT_EQ(draft.colors[0].role, "primary");
  EXPECT_EQ(draft.colors[1].role, "success");
  EXPECT_EQ(draft.colors[2].role, "neutral");
  draft.addStyle();
  draft.addStyle();
  draft.addComponent();
  EXPECT_EQ(draft.components[0].source, "@MyComponent child\n  Container\n    $child");
  EXPECT_EQ(draft.components[0].macroName(), "MyComponent");

  draft.applyDefaultFont(" Inter ", "fonts/inter.ttf");
  draft.applyStyleFont(1, "Lora", "fonts/lora.ttf");
  // There are two styles, so index 7 matches none. Neither the family nor its file may be kept,
  // which the list of families and the asset count below confirm.
  draft.applyStyleFont(7, "Ghost", "fonts/ghost.ttf");
  EXPECT_EQ(draft.referencedFamilies(), (std::vector<std::string>{"Inter", "Lora"}));
  EXPECT_EQ(draft.resolvedFamily(0), "Inter");
  EXPECT_EQ(draft.resolvedFamily(1), "Lora");
  // An index past the last style gives an empty family, not the default font.
  EXPECT_EQ(draft.resolvedFamily(2), "");
  // The style goes back to the default Inter, but Lora's file stays in the draft. Assets that no
  // style uses are left out later, in toSave.
  draft.clearStyleFont(1);
  EXPECT_EQ(draft.resolvedFamily(1), "Inter");
  EXPECT_EQ(draft.fontAssets.size(), 2u);

  draft.applyIconSet("Material", "icons/m.ttf", "material");
  draft.applyIconSet("Phosphor", "icons/p.ttf", "phosphor");
  // The slug identifies a set. The second "material" replaces the first and goes to the end, which
  // moves Phosphor from position 1 to 0.
  draft.applyIconSet("Material Round", "icons/mr.ttf", "material");
  ASSERT_EQ(draft.iconSets.size(), 2u);
  EXPECT_EQ(draft.iconSets[0].slug, "phosphor");
  EXPECT_EQ(draft.iconSets[1], (DraftIconSet{"Material Round", "icons/mr.ttf", "material", false}));
}

TEST(BrandKitDraftTest, MacroNamesAndColourGroups) {
  // The macro name is taken from the first line that has a name directly after its @ sign. "@ Gap"
  // has a blank there and is passed over, so "Row" is found. The name ends at the next blank, as
  // in "Card  extra".
  const std::pair<const char*, const char*> macros[] = {
      {"  @Card  extra\n  Box", "Card"}, {"Box\n@ Gap\n@Row", "Row"}, {"Box\nText", ""}, {"", ""}};
  for (const auto& [source, name] : macros) EXPECT_EQ(DraftComponent{source}.macroName(), name) << source;
  // A colour without a role still needs a place in the list and goes to the neutrals.
  const std::pair<std::optional<std::string>, const char*> groups[] = {
      {"primary", "brand"}, {"brand", "brand"},         {"danger", "semantic"},
      {"info", "semantic"}, {"background", "neutrals"}, {std::nullopt, "neutrals"}};
  for (const auto& [role, group] : groups) EXPECT_EQ(colorGroupOf(role), group);
}

// A kit view with gaps that seeding has to fill: the colour has no dark value, "fluid" names one
// size class of three, and one breakpoint is given.
BrandKitDraftView kitView() {
  BrandKitDraftView view;
  view.name = "Sea";
  view.colors = {{"primary", "#1E40AF", std::nullopt, "primary"}};
  view.fontFamily = "Inter";
  view.textStyles = {{"title", 24.0, 700, 1.25, std::nullopt, std::nullopt, std::nullopt}};
  view.spacing = {{"sm", 4.0}, {"fluid", std::vector<std::pair<std::string, double>>{{"compact", 8}}}};
  view.breakpoints = {{"medium", 640}};
  view.components = {{"Text.title", "", true}, {"Text.body", "", true}, {"Card", "@Card\n  Box", false}};
  view.voice.forbidden = {"a", "b"};
  return view;
}

TEST(BrandKitDraftTest, SeedingReplacesTheContentAndLeavesUsage) {
  BrandKitDraft draft;
  // Usage is set apart from the kit's content, so it has to survive the seeding below, while the
  // added colour has to go.
  draft.setUsage({"Shop"});
  draft.addColor("brand");
  int notified = 0;
  quillon::ListenerHandle listening = draft.addListener([&notified] { ++notified; });
  seedFrom(draft, kitView(), "k-sea");
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(draft.loaded && draft.canDelete);
  // addColor came before the seeding, yet the draft counts as unchanged, because it now shows
  // exactly what was loaded.
  EXPECT_FALSE(draft.dirty);
  EXPECT_EQ(draft.usage, std::vector<std::string>{"Shop"});
  ASSERT_EQ(draft.colors.size(), 1u);
  EXPECT_EQ(draft.colors[0].dark, "");
  ASSERT_EQ(draft.styles.size(), 1u);
  EXPECT_EQ(draft.styles[0].size, "24");
  EXPECT_EQ(draft.styles[0].weight, "700");
  EXPECT_EQ(draft.styles[0].lineHeight, "1.25");
  EXPECT_EQ(draft.styles[0].tracking, "");
  // Of three components one remains. The Text entries carry the true flag and belong to the text
  // styles, so they do not become editable rows.
  ASSERT_EQ(draft.components.size(), 1u);
  EXPECT_EQ(draft.components[0].source, "@Card\n  Box");
  ASSERT_EQ(draft.spacing.size(), 2u);
  EXPECT_EQ(draft.spacing[0].value, "4");
  // All three classes get an entry, with empty text where the kit has no number, so the editor has
  // a field for each.
  EXPECT_EQ(*draft.spacing[1].perClass,
            (std::map<std::string, std::string>{{"compact", "8"}, {"medium", ""}, {"expanded", ""}}));
  EXPECT_EQ(draft.breakpoints,
            (std::map<std::string, double>{{"compact", 0}, {"medium", 640}, {"expanded", 1240}}));
  // The list is shown as one comma-separated text and split again on saving, so "a, b" returns as
  // two entries.
  EXPECT_EQ(draft.voiceForbidden, "a, b");
  EXPECT_EQ(toSave(draft).voice.forbidden, (std::vector<std::string>{"a", "b"}));
}

// The fields start again only from a load that brought something else than they show.
TEST(BrandKitDraftTest, OnlyALoadOfOtherContentCountsAsANewSeed) {
  BrandKitDraft draft;
  seedFrom(draft, kitView(), "k-sea");
  EXPECT_EQ(draft.seeds, 1);
  // The draft already holds the name that the next load brings. That load finds nothing different,
  // so the seed count stays at 1 and fields being typed in are not started again.
  draft.setField("name", "Sea Green");
  BrandKitDraftView saved = kitView();
  saved.name = "Sea Green";
  seedFrom(draft, saved, "k-sea");
  EXPECT_EQ(draft.seeds, 1) << "the draft's own save came back";
  BrandKitDraftView outside = saved;
  outside.name = "Sea Outside";
  seedFrom(draft, outside, "k-sea");
  EXPECT_EQ(draft.seeds, 2) << "an outside change came in";
  EXPECT_EQ(draft.name, "Sea Outside");
}

TEST(BrandKitDraftTest, AStoredKitSeedsItsEditableParts) {
  project::BrandKit kit;
  kit.uid = "k-1";
  project::BrandKitTypography typography;
  typography.fontFamily = "Inter";
  typography.styles = {{"title", project::BrandTextStyle{project::BrandNumber::real(24.5), 700}}};
  typography.fontAssets = {{"Inter", "fonts/inter.ttf"}};
  kit.typography = typography;
  kit.spacing = {{"sm", project::BrandSizeToken{project::BrandNumber::whole(4)}}};
  kit.breakpoints = {{"expanded", project::BrandNumber::whole(1400)}};
  kit.components = {{"Card", "@Card\n  Box"}};
  kit.voice = project::BrandVoice{"calm", {"cheap"}, {}, {"Hi"}, {}};
  kit.icons = {{"material", "Material", "icons/m.ttf", true}};

  const BrandKitDraftView view = brandKitDraftViewOf(kit, "k-1");
  // The kit has no name, so its identifier is shown in place of one.
  EXPECT_EQ(view.name, "k-1");
  // The view puts an entry for the text style before the kit's own components. Seeding drops it
  // again, which leaves the single Card row checked below.
  EXPECT_EQ(view.components,
            (std::vector<BrandKitComponentSpec>{{"Text.title", "", true}, {"Card", "@Card\n  Box", false}}));
  BrandKitDraft draft;
  seedFrom(draft, view, "k-1");
  EXPECT_EQ(draft.styles[0].size, "24.5");
  EXPECT_EQ(draft.fontAssets, view.fontAssets);
  EXPECT_EQ(draft.breakpoints["expanded"], 1400);
  // The kit stores a width for expanded alone, so medium keeps its default of 600.
  EXPECT_EQ(draft.breakpoints["medium"], 600);
  EXPECT_EQ(draft.voiceForbidden, "cheap");
  EXPECT_EQ(draft.iconSets, (std::vector<DraftIconSet>{{"Material", "icons/m.ttf", "material", true}}));
  ASSERT_EQ(draft.components.size(), 1u);
  // A draft component holds its source and no separate name, so the saved name is read back from
  // the "@Card" line.
  EXPECT_EQ(toSave(draft).components[0].name, "Card");
}

TEST(BrandKitDraftTest, SavingDropsWhatCannotBeStored) {
  BrandKitDraft draft;
  draft.uid = "k-1";
  draft.name = "  Sea ";
  draft.colors = {{" primary ", " #1E40AF ", " ", "primary"}, {"  ", "#FFFFFF", "", std::nullopt}};
  // A style needs a name and a numeric size. The row with "abc" and the nameless row leave nothing
  // behind, while an unreadable optional field is just left empty: the title row keeps 24 and 1.5
  // but loses the tracking "x". Its weight "600.0" is lost too, since a weight has to be written
  // as a whole number, as " 600 " is.
  draft.styles = {{"title", "abc", "700", "", "", "", std::nullopt},
                  {"  ", "16", "400", "", "", "", std::nullopt},
                  {"title", " 24 ", "600.0", "1.5", "x", " ", " "},
                  {"body", "16", " 600 ", "", "-0.5", "#333", "Lora"}};
  // A component without a macro name cannot be stored, which drops the first and the last one. The
  // middle one loses its trailing blank lines.
  draft.components = {{"Box\n  Text"}, {"@Card child\n  $child\n\n  \n"}, {"@ \n"}};
  // "fluid" keeps compact alone, since its other classes hold no number, and "gone" has no class
  // left and is dropped. A blank name or "4px" drops the row as well. Of the two "sm" rows the
  // later one wins, with 6.
  draft.spacing = {
      {std::map<std::string, std::string>{{"compact", "4"}, {"medium", ""}, {"expanded", "x"}}, "fluid", ""},
      {std::map<std::string, std::string>{{"compact", ""}, {"medium", ""}, {"expanded", ""}}, "gone", ""},
      {std::nullopt, "sm", "4"},
      {std::nullopt, "  ", "8"},
      {std::nullopt, "bad", "4px"},
      {std::nullopt, "sm", " 6 "}};
  draft.shadows = {{"md", 0, 2, 4, 0, "#33000000"}, {"nocolour", 0, 1, 1, 0, " "}};
  draft.logos = {{"mark", " logo.svg ", " "}, {"", "x.svg", ""}};
  draft.fontFamily = "Inter";
  // Inter is the default font and Lora is used by the body style. Nothing refers to Old, so its
  // file is not saved.
  draft.fontAssets = {{"Inter", "fonts/inter.ttf"}, {"Lora", "fonts/lora.ttf"}, {"Old", "fonts/old.ttf"}};
  draft.voiceKeywords = " calm, ,clear ";
  draft.voiceBad = {" shout ", "  "};

  const BrandKitSaveRequest request = toSave(draft);
  EXPECT_EQ(request.name, "Sea");
  EXPECT_EQ(request.colors,
            (std::vector<BrandKitColorToken>{{"primary", "#1E40AF", std::nullopt, "primary"}}));
  ASSERT_EQ(request.textStyles.size(), 2u);
  EXPECT_EQ(request.textStyles[0], (BrandKitTextStyleSpec{"title", 24.0, std::nullopt, 1.5, std::nullopt,
                                                          std::nullopt, std::nullopt}));
  EXPECT_EQ(request.textStyles[1],
            (BrandKitTextStyleSpec{"body", 16.0, 600, std::nullopt, -0.5, "Lora", "#333"}));
  EXPECT_EQ(request.components,
            (std::vector<BrandKitComponentSpec>{{"Card", "@Card child\n  $child", false}}));
  const BrandKitTokenMap spacing = {{"fluid", std::vector<std::pair<std::string, double>>{{"compact", 4}}},
                                    {"sm", 6.0}};
  EXPECT_EQ(request.spacing, spacing);
  ASSERT_EQ(request.shadows.size(), 1u);
  EXPECT_EQ(request.shadows[0].first, "md");
  EXPECT_EQ(request.logos, (std::vector<BrandKitLogoValue>{{"mark", "logo.svg", std::nullopt}}));
  EXPECT_EQ(request.fontAssets, (std::vector<std::pair<std::string, std::string>>{
                                    {"Inter", "fonts/inter.ttf"}, {"Lora", "fonts/lora.ttf"}}));
  EXPECT_EQ(request.voice.keywords, (std::vector<std::string>{"calm", "clear"}));
  EXPECT_EQ(request.voice.bad, std::vector<std::string>{"shout"});
  // Breakpoints that still have their default widths are not written, so the kit does not pin
  // them.
  EXPECT_TRUE(request.breakpoints.empty());
  EXPECT_TRUE(request.responsive.empty());

  draft.setNumber("breakpoints.medium.width", 640);
  draft.setNumber("breakpoints.compact.factor", 0.9);
  const BrandKitSaveRequest moved = toSave(draft);
  // Once one width differs, all three are written, the unchanged 0 and 1240 included.
  EXPECT_EQ(moved.breakpoints, (std::vector<std::pair<std::string, double>>{
                                   {"compact", 0}, {"medium", 640}, {"expanded", 1240}}));
  // The factor set on compact does not reach the request.
  EXPECT_TRUE(moved.responsive.empty());
}

TEST(BrandKitDraftTest, SnapshotTellsTheAgentTheNamedRowsTrimmed) {
  BrandKitDraft draft;
  draft.uid = "k-1";
  draft.name = " Sea ";
  draft.fontFamily = " Inter ";
  draft.colors = {{" primary ", " #1E40AF", "", "primary"}, {"", "#FFFFFF", "", std::nullopt}};
  // The second style has a blank name, so it is left out although it has a size and a font.
  draft.styles = {{" title ", " 24 ", "700", "", "", "", std::nullopt}, {" ", "16", "", "", "", "", "Lora"}};
  const language::TovikValue snapshot = contextSnapshot(draft);
  const auto& map = *snapshot.asMap();
  EXPECT_EQ(map.get("uid"), language::TovikValue("k-1"));
  EXPECT_EQ(map.get("name"), language::TovikValue("Sea"));
  EXPECT_EQ(map.get("fontFamily"), language::TovikValue("Inter"));
  ASSERT_EQ(map.get("colors").asList()->items.size(), 1u);
  EXPECT_EQ(map.get("colors").asList()->items[0].asMap()->get("light"), language::TovikValue("#1E40AF"));
  ASSERT_EQ(map.get("textStyles").asList()->items.size(), 1u);
  const auto& style = *map.get("textStyles").asList()->items[0].asMap();
  EXPECT_EQ(style.get("name"), language::TovikValue("title"));
  // The snapshot gives the style's own family and not the inherited Inter, so the reader can tell
  // the two apart.
  EXPECT_EQ(style.get("fontFamily"), language::TovikValue(""));
  // Sizes stay text here, trimmed but not parsed, unlike in toSave.
  EXPECT_EQ(style.get("size"), language::TovikValue("24"));
}

TEST(BrandKitDraftTest, RowActionsReachTheDraft) {
  CountedDraft counted;
  BrandKitDraft& draft = counted.draft;
  std::string copied;
  // Copying goes through a callback, so the test needs no system clipboard.
  auto act = [&](const std::string& action) {
    return handleBrandKitDraftAction(draft, action, [&copied](const std::string& text) { copied = text; });
  };
  // The text after the path is taken whole, so a colon inside a typed name does not cut it short.
  EXPECT_TRUE(act("bk.set:name:Ocean: deep"));
  EXPECT_EQ(draft.name, "Ocean: deep");
  EXPECT_TRUE(act("bk.color:colors.1.light:#000000"));
  EXPECT_EQ(draft.colors[1].light, "#000000");
  EXPECT_TRUE(act("bk.num:styles.0.size: 18 "));
  EXPECT_EQ(draft.styles[0].size, "18");
  // Text that is no number is still a handled action. It returns true and leaves the size at "18".
  EXPECT_TRUE(act("bk.num:styles.0.size:big"));
  EXPECT_EQ(draft.styles[0].size, "18");
  EXPECT_TRUE(act("bk.token.perclass:spacing:0"));
  EXPECT_TRUE(draft.spacing[0].perClass);
  EXPECT_TRUE(act("bk.color.copy:0"));
  EXPECT_EQ(copied, "#3366FF");
  EXPECT_TRUE(act("bk.color.remove:0"));
  EXPECT_EQ(draft.colors.size(), 1u);
  EXPECT_TRUE(act("bk.token.remove:shadows:0"));
  EXPECT_TRUE(draft.shadows.empty());
  const int before = counted.notified;
  // A bad index, whether negative or not a number, is swallowed: the action counts as handled, but
  // nothing is removed and no listener is called.
  EXPECT_TRUE(act("bk.style.remove:-1"));
  EXPECT_TRUE(act("bk.component.remove:zero"));
  EXPECT_EQ(counted.notified, before);
  // False marks actions that the draft does not carry out itself, which leaves them to the caller.
  EXPECT_FALSE(act("bk.save"));
  EXPECT_FALSE(act("bk.font.pick"));
  EXPECT_FALSE(act("open-palette"));
}

using language::TovikValue;

TovikValue key(const TovikValue& map, const char* name) { return map.asMap()->get(name); }
// The reference points into the list that the value holds, so that value has to outlive its use. A
// temporary must not be passed and its items kept.
const std::vector<TovikValue>& items(const TovikValue& list) { return list.asList()->items; }

TEST(BrandKitDraftDataTest, WithoutADraftEverythingIsEmptyAndLoading) {
  const ProductDataDefinition definition = brandKitDraftDataDefinition([] { return nullptr; });
  // Outputs are read by position throughout these tests, so adding one in the middle shifts the
  // numbers used below.
  ASSERT_EQ(definition.outputs.size(), 16u);
  EXPECT_EQ(definition.outputs.back(), "logos");
  std::shared_ptr<ProductDataSession> session = definition.session();
  const std::vector<TovikValue> values = session->values(ProductDataInputs{{}, nullptr});
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ(values[0], TovikValue(""));
  for (const char* flag : {"dirty", "saving", "loaded", "canDelete"})
    EXPECT_EQ(key(values[1], flag), TovikValue(false));
  EXPECT_EQ(key(values[1], "seed"), TovikValue(0));
  for (std::size_t list : {2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u, 15u})
    EXPECT_TRUE(items(values[list]).empty()) << list;
  // Breakpoints are the exception among the lists: three rows exist even without a draft, with
  // width 0 and the neutral factor 1.
  ASSERT_EQ(items(values[11]).size(), 3u);
  for (const TovikValue& row : items(values[11])) {
    EXPECT_EQ(key(row, "width"), TovikValue(0.0));
    EXPECT_EQ(key(row, "factor"), TovikValue(1.0));
  }
  EXPECT_EQ(values[13], TovikValue("loading"));
  EXPECT_EQ(values[14], TovikValue(true));
  EXPECT_EQ(session->slot(), render::TovikAsyncState::loading);
}

TEST(BrandKitDraftDataTest, RowsCarryParsedCompanionsMacrosAndActions) {
  auto draft = std::make_shared<BrandKitDraft>();
  // Text that cannot be parsed falls back to size 16 and weight 400 in the numeric companions. The
  // weight 450.5 is rounded up and gives the token "w451".
  draft->styles = {{"Body Large!", "abc", "bold", "", "", "", std::nullopt},
                   {"title", "18", "600", "1.5", "", "", "Lora"},
                   {"!!", "16", "450.5", "", "", "", std::nullopt}};
  draft->spacing = {{std::nullopt, "sp-1", "4"}};
  draft->shadows = {{"md", 0, 1, 2, 0, "#1F000000"}, {"", 0, 1, 2, 0, "#1F000000"}};
  draft->colors = {{"primary", "#3366FF", "", "primary"}};
  std::shared_ptr<ProductDataSession> session =
      brandKitDraftDataDefinition([draft] { return draft; }).session();
  int changes = 0;
  session->start([&changes] { ++changes; });
  std::vector<TovikValue> values = session->values(ProductDataInputs{{}, nullptr});
  const auto& styles = items(values[4]);
  ASSERT_EQ(styles.size(), 3u);
  EXPECT_EQ(key(styles[0], "sizeNum"), TovikValue(16.0));
  EXPECT_EQ(key(styles[0], "weightNum"), TovikValue(400.0));
  EXPECT_EQ(key(styles[0], "weightToken"), TovikValue("w400"));
  EXPECT_EQ(key(styles[1], "sizeNum"), TovikValue(18.0));
  EXPECT_EQ(key(styles[1], "weightToken"), TovikValue("w600"));
  EXPECT_EQ(key(styles[1], "overridden"), TovikValue(true));
  EXPECT_EQ(key(styles[1], "setSizeAction"), TovikValue("bk.num:styles.1.size:"));
  EXPECT_EQ(key(styles[2], "weightToken"), TovikValue("w451"));
  // Three styles give two macros. "Body Large!" is reduced to "BodyLarge", and nothing is left of
  // "!!", so it gets none.
  ASSERT_EQ(items(values[6]).size(), 2u);
  EXPECT_EQ(items(values[6])[0], TovikValue("Text.BodyLarge"));
  EXPECT_EQ(items(values[6])[1], TovikValue("Text.title"));
  const TovikValue& token = items(values[8])[0];
  // The token has one value for all sizes, so the class fields are empty and their numbers 0, not
  // copies of its "4".
  for (const char* sizeClass : {"compact", "medium", "expanded"})
    EXPECT_EQ(key(token, sizeClass), TovikValue(""));
  EXPECT_EQ(key(token, "compactValue"), TovikValue(0.0));
  // The action carries the row's index and ends in a colon, ready for the typed value to be added.
  // It fits the row until rows are removed or reordered, so actions have to come from the current
  // values.
  EXPECT_EQ(key(token, "setmediumAction"), TovikValue("bk.num:spacing.0.medium:"));
  EXPECT_EQ(key(token, "toggleAction"), TovikValue("bk.token.perclass:spacing:0"));
  EXPECT_EQ(key(items(values[10])[0], "macro"), TovikValue("Shadow.md"));
  // A nameless shadow keeps its row and a bare prefix, whereas a text style without a usable name
  // gives no macro.
  EXPECT_EQ(key(items(values[10])[1], "macro"), TovikValue("Shadow."));
  EXPECT_EQ(key(items(values[2])[0], "setTokenAction"), TovikValue("bk.set:colors.0.token:"));

  // A row action changes the draft, which republishes; the usage list stays the same list.
  ASSERT_TRUE(handleBrandKitDraftAction(*draft, "bk.set:colors.0.token:brand", nullptr));
  EXPECT_EQ(changes, 1);
  // This copy keeps the list alive, so the comparison of addresses below cannot be met by a new
  // list placed at a freed address.
  const TovikValue usage = session->values(ProductDataInputs{{}, nullptr})[12];
  std::vector<TovikValue> again = session->values(ProductDataInputs{{}, nullptr});
  EXPECT_EQ(key(items(again[2])[0], "token"), TovikValue("brand"));
  EXPECT_EQ(key(again[1], "dirty"), TovikValue(true));
  // Compares the list objects and not their contents: an edit elsewhere in the draft must hand out
  // the very same usage list.
  EXPECT_EQ(usage.asList().get(), again[12].asList().get());
  draft->setUsage({"Shop"});
  again = session->values(ProductDataInputs{{}, nullptr});
  EXPECT_EQ(items(again[12]).size(), 1u);
  EXPECT_EQ(again[13], TovikValue("ready"));
}

TEST(BrandKitDraftDataTest, FollowsTheDraftTheEditorOpens) {
  std::shared_ptr<ProductDataSession> session =
      brandKitDraftDataDefinition([] { return BrandKitEditing::draft; }).session();
  int changes = 0;
  session->start([&changes] { ++changes; });
  // The draft is shared static state, so this expects that no earlier test has left one open.
  EXPECT_EQ(session->values(ProductDataInputs{{}, nullptr})[0], TovikValue(""));
  auto draft = std::make_shared<BrandKitDraft>();
  BrandKitDraftView view;
  view.name = "Sea";
  // Seeded before it is opened, so the seeding's own notification does not reach the session and
  // the count starts with the opening.
  seedFrom(*draft, view, "k-sea");
  BrandKitEditing::open(draft);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(session->values(ProductDataInputs{{}, nullptr})[0], TovikValue("Sea"));
  EXPECT_EQ(session->slot(), render::TovikAsyncState::ready);
  draft->setField("name", "Ocean");
  EXPECT_EQ(changes, 2);
  // Closing is a change of its own, and it also leaves the shared state empty for tests that run
  // later.
  BrandKitEditing::open(nullptr);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(session->values(ProductDataInputs{{}, nullptr})[0], TovikValue(""));
  // The local pointer keeps the closed draft alive and able to notify. The count staying at 3
  // shows that the session has stopped listening to it.
  draft->setField("name", "Lake");
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace tovik::product_ui
