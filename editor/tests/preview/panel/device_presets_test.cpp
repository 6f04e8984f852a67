/*
 * Covers the device sizes of the preview panel, from the preset table to the row where a custom
 * size is typed. Presets, scaling and the menu are plain functions and are called directly,
 * without a window. The row is mounted in a headless host, where text is set through the fields'
 * controllers and submitted through their callbacks. The order of the table matters throughout,
 * because the menu follows it and cycling steps through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/preview/panel/custom_size_row.h"
#include "editor/preview/panel/device_size_preset.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace device_presets_test {

TEST(DevicePresetsTest, TheTwelvePresetsInMenuOrder) {
  std::vector<std::string> names;
  for (const DeviceSizePreset& preset : devicePresets()) names.push_back(preset.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Responsive", "iPhone SE", "iPhone 15 Pro", "iPhone 15 Pro Max",
                                             "Android Phone", "iPad", "Laptop", "Desktop", "Desktop HD",
                                             "TV Full HD", "TV 4K", "Custom"}));
  EXPECT_TRUE(devicePresets().back().isCustom);
  // False means "as the table has it", not "upright": a preset that is wider than tall stays wide.
  EXPECT_EQ(devicePresets()[10].getSize(false), (quillon::Size{3840, 2160}));
}

TEST(DevicePresetsTest, SizeFollowsOrientationAndPresetsWithoutSizeHaveNone) {
  // The iPad is stored as 810 by 1080, and true swaps the two sides.
  EXPECT_EQ(presetByName("iPad").getSize(true), (quillon::Size{1080, 810}));
  EXPECT_EQ(presetByName("iPad").getSize(false), (quillon::Size{810, 1080}));
  for (const char* name : {"Responsive", "Custom"}) {
    EXPECT_EQ(presetByName(name).getSize(false), std::nullopt) << name;
    EXPECT_EQ(presetByName(name).getSize(true), std::nullopt) << name;
  }
}

TEST(DevicePresetsTest, DisplayLabels) {
  EXPECT_EQ(presetByName("Responsive").displayLabel(), "Responsive");
  EXPECT_EQ(presetByName("Custom").displayLabel(), "Custom");
  // The sign between the numbers is the multiplication sign, not the letter x, and the size is the
  // stored one whatever the orientation.
  EXPECT_EQ(presetByName("iPhone SE").displayLabel(), "iPhone SE (375\u00d7667)");
  EXPECT_EQ(presetByName("TV 4K").displayLabel(), "TV 4K (3840\u00d72160)");
}

TEST(DevicePresetsTest, LookupByNameAndCyclingFallBackToResponsive) {
  EXPECT_EQ(presetByName("Laptop").width, 1280);
  EXPECT_EQ(presetByName("Nokia 3310").name, "Responsive");
  EXPECT_EQ(presetByName(std::nullopt).name, "Responsive");
  // Custom is the last entry, so stepping on from it wraps round to the first.
  EXPECT_EQ(nextDevicePreset(presetByName("Custom")).name, "Responsive");
  EXPECT_EQ(nextDevicePreset(presetByName("iPad")).name, "Laptop");
  // A preset that is not in the table has no next entry, so cycling restarts at Responsive.
  const DeviceSizePreset stranger{"Nokia 3310", 84, 48, std::nullopt, false};
  EXPECT_EQ(nextDevicePreset(stranger).name, "Responsive");
}

TEST(DevicePresetsTest, FittingNeverEnlargesTheDevice) {
  struct Case {
    quillon::Size device, available;
    double scale;
  };
  // The scale is the smaller of the two side ratios and at most 1. For 375 by 667 in 800 by 600,
  // the width would allow more than 2, but the height allows only 600/667, about 0.9. A side of
  // zero or less gives 1, so no division by zero or negative scale can reach the layout.
  const std::vector<Case> cases = {
      {{375, 667}, {800, 600}, 600.0 / 667.0},
      {{375, 667}, {1000, 1000}, 1},
      {{0, 667}, {100, 100}, 1},
      {{375, -1}, {100, 100}, 1},
      {{1000, 500}, {500, 500}, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(fitDeviceScale(c.device, c.available), c.scale) << c.device.width << "x" << c.device.height;

  // A tiny shortfall is ignored: 999.5 of 1000 would be a scale of 0.9995, but the view keeps its
  // full size and scale 1. At 998 of 1000 it does shrink, to 0.998 on both sides.
  const WebPreviewFitResult almost = webPreviewFit({1000, 1000}, {999.5, 2000});
  EXPECT_EQ(almost.size, (quillon::Size{1000, 1000}));
  EXPECT_EQ(almost.scale, 1);
  const WebPreviewFitResult scaled = webPreviewFit({1000, 1000}, {998, 2000});
  EXPECT_DOUBLE_EQ(scaled.scale, 0.998);
  EXPECT_DOUBLE_EQ(scaled.size.width, 998);
  EXPECT_DOUBLE_EQ(scaled.size.height, 998);
}

// Flattens the menu to text so that one comparison covers order, grouping and the check mark: "--"
// is a divider, "# " a header and "* " the current preset. Items are written by preset name, not
// by label, so they read the same in both languages.
std::vector<std::string> presetMenuLines(const DeviceSizePreset& current, bool russian) {
  std::vector<std::string> lines;
  const auto texts = editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en");
  for (const DevicePresetMenuEntry& entry : devicePresetMenuEntries(current, *texts)) {
    switch (entry.kind) {
      case DevicePresetMenuEntry::Kind::divider: lines.push_back("--"); break;
      case DevicePresetMenuEntry::Kind::header: lines.push_back("# " + entry.label); break;
      case DevicePresetMenuEntry::Kind::item: lines.push_back((entry.checked ? "* " : "  ") + entry.preset->name); break;
    }
  }
  return lines;
}

TEST(DevicePresetsTest, TheMenuGroupsPresetsUnderLocalisedCategories) {
  EXPECT_EQ(presetMenuLines(presetByName("iPad"), false),
            (std::vector<std::string>{"  Responsive", "--", "# Phones", "  iPhone SE", "  iPhone 15 Pro",
                                      "  iPhone 15 Pro Max", "  Android Phone", "--", "# Tablets", "* iPad", "--",
                                      "# Десктоп", "  Laptop", "  Desktop", "  Desktop HD", "--", "# TV",
                                      "  TV Full HD", "  TV 4K", "--", "  Custom"}));
  // The indexes count dividers and headers too: Responsive, a divider, the phones header at 2,
  // four phones, a divider, then the tablets header at 8.
  const std::vector<std::string> russian = presetMenuLines(presetByName("Responsive"), true);
  EXPECT_EQ(russian[0], "* Responsive");
  EXPECT_EQ(russian[2], "# Телефоны");
  EXPECT_EQ(russian[8], "# Планшеты");
  EXPECT_EQ(russian[16], "# ТВ");
}

// The menu names each device with its size, and Responsive and Custom in the studio's language.
TEST(DevicePresetsTest, TheMenuNamesEachPresetWithItsSize) {
  for (const bool russian : {false, true}) {
    const auto texts = editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en");
    std::vector<std::string> items;
    for (const DevicePresetMenuEntry& entry : devicePresetMenuEntries(presetByName("iPad"), *texts))
      if (entry.kind == DevicePresetMenuEntry::Kind::item) items.push_back(entry.label);
    // Stops the test on a wrong count, because the lines below index up to 11.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], russian ? "Адаптивный" : "Responsive");
    EXPECT_EQ(items[1], "iPhone SE (375×667)");
    EXPECT_EQ(items[10], "TV 4K (3840×2160)");
    EXPECT_EQ(items[11], russian ? "Свой размер" : "Custom");
  }
}

// Holds one custom size row and records each size it submits. The clock is declared before the
// loop because the loop is built on it, and members are created in the order they are declared.
class CustomSizeRowTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::unique_ptr<quillon::HeadlessHost> host = std::make_unique<quillon::HeadlessHost>(quillon::Size{400, 100});
  std::vector<quillon::Size> submitted;

  // A second call hands a new size to the row that is already mounted, so its fields keep their
  // state; the last test depends on that.
  void show(double width, double height) {
    host->setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        std::make_shared<CustomSizeRow>(width, height, [this](quillon::Size size) { submitted.push_back(size); })));
    host->pump();
  }
  // Field 0 is the width and field 1 the height. The view is looked up on each call, because
  // showing the row again replaces it, and at() throws if the field isn't there.
  const quillon::TextField& field(std::size_t index) {
    auto fields = quillon::testing::elementsOf<quillon::TextField>(*host->binding().rootElement(host->viewId()));
    return static_cast<const quillon::TextField&>(fields.at(index)->view());
  }
};

TEST_F(CustomSizeRowTest, SubmittingEitherFieldSendsBothClampedOrTheCurrentValue) {
  show(375, 667);
  EXPECT_EQ(field(0).controller->text(), "375");
  EXPECT_EQ(field(1).controller->text(), "667");

  struct Case {
    std::string width, height;
    quillon::Size expected;
  };
  // Each side is clamped to 100 to 7680 on its own, and an empty field falls back to the size the
  // row was shown with. The row isn't shown again between cases, so the empty pair gives 375 by
  // 667 and not the size submitted before it.
  const std::vector<Case> cases = {
      {"50", "667", {100, 667}},
      {"99999", "8000", {7680, 7680}},
      {"", "", {375, 667}},
      {"1024", "", {1024, 667}},
  };
  for (const Case& c : cases) {
    field(0).controller->setText(c.width);
    field(1).controller->setText(c.height);
    // Setting the text submits nothing by itself. The height field is submitted here, and the
    // result still has to contain what stands in the width field.
    field(1).onSubmitted(c.height);
    ASSERT_FALSE(submitted.empty());
    EXPECT_EQ(submitted.back(), c.expected) << "'" << c.width << "' x '" << c.height << "'";
  }
}

TEST_F(CustomSizeRowTest, ANewSizeReplacesTheTextAndTypedTextOtherwiseStays) {
  show(375, 667);
  field(1).controller->setText("7");
  // The width changed, so its text is replaced and 400.4 is shown as 400. The height is still 667,
  // so the unfinished "7" must survive; otherwise a rebuild would wipe what the user is typing.
  show(400.4, 667);
  EXPECT_EQ(field(0).controller->text(), "400");
  EXPECT_EQ(field(1).controller->text(), "7");
}

}  // namespace device_presets_test
}  // namespace tovik::editor
