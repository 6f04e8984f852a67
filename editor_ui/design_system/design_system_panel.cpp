/*
 * Builds the design-system panel: a scrolling column of colour, type, spacing, radius, shadow and
 * component samples, each section drawn by free functions from a shared look. The state asks the
 * owner's callbacks for the applied kit and its staleness, and `build` draws what has arrived,
 * falling back to the studio's tokens section by section. Applying, detaching or refreshing a kit
 * runs the owner's operation and then loads both answers again. These coroutines can outlast the
 * panel, so each takes a lifetime token before it suspends and checks it before touching the
 * state.
 */
#include "editor_ui/design_system/design_system_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "base/async/lifetime.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_control_style.h"
#include "editor_ui/controls/tovik_segmented_control.h"
#include "editor_ui/design_system/design_system_values.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "quillon/material/divider.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {
namespace design_system_panel {

namespace cs = control_style;
using Views = quillon::ViewList;

constexpr const char* kStudioFamily = "packages/tovik_design_tokens/Inter";

// The texts are filled by position in `panelTexts`. All are strings, so a field moved here without
// moving its initializer still compiles and shows the wrong label.
struct PanelTexts {
  std::string choose, create, detach, updated, refresh, light, dark;
  std::string colors, typography, spacing, radii, shadows, components, footer;
};

PanelTexts panelTexts(const EditorLocalizations& l10n) {
  return {l10n.designSystemChooseKit(),
          l10n.designSystemCreateKit(),
          l10n.designSystemDetachKit(),
          l10n.designSystemKitUpdated(),
          l10n.refresh(),
          l10n.themeLight(),
          l10n.themeDark(),
          l10n.designSystemColors(),
          l10n.designSystemTypography(),
          l10n.designSystemSpacing(),
          l10n.designSystemRadii(),
          l10n.designSystemShadows(),
          l10n.designSystemComponents(),
          l10n.designSystemFooter()};
}

PanelTexts panelTexts(bool russian) {
  return panelTexts(*lookupEditorLocalizationsByName(russian ? "ru" : "en"));
}

// Called with the preview theme's colours, so the list follows the light or dark choice. Its order
// is the order on screen, read in pairs: `primary` and `primaryPressed` share the first row, and
// the 14 entries fill seven rows.
std::vector<DesignSystemColorEntry> studioColorEntries(const project::TovikColors& c) {
  return {{c.primary, "primary"},
          {c.primaryPressed, "primaryPressed"},
          {c.accent, "accent"},
          {c.backgroundPage, "backgroundPage"},
          {c.backgroundSurface, "backgroundSurface"},
          {c.backgroundElevated, "backgroundElevated"},
          {c.border, "border"},
          {c.borderFocus, "borderFocus"},
          {c.textPrimary, "textPrimary"},
          {c.textSecondary, "textSecondary"},
          {c.textMuted, "textMuted"},
          {c.success, "success"},
          {c.warning, "warning"},
          {c.error, "error"}};
}

struct ScaleStep {
  const char* name;
  double value;
};
constexpr std::array<ScaleStep, 8> kTypeScale{
    {{"2xl", 24}, {"xl", 20}, {"lg", 17}, {"base", 16}, {"md", 14}, {"sm", 12}, {"xs", 11}, {"2xs", 10}}};
constexpr std::array<ScaleStep, 11> kSpacingScale{{{"sp-1", 4},
                                                   {"sp-2", 8},
                                                   {"sp-3", 12},
                                                   {"sp-4", 16},
                                                   {"sp-5", 20},
                                                   {"sp-6", 24},
                                                   {"sp-7", 32},
                                                   {"sp-8", 40},
                                                   {"sp-9", 48},
                                                   {"sp-10", 56},
                                                   {"sp-11", 64}}};
constexpr std::array<ScaleStep, 5> kRadiiScale{
    {{"rad-sm", 4}, {"rad-md", 8}, {"rad-lg", 12}, {"rad-xl", 16}, {"rad-pill", 999}}};

// Rounds to the nearest whole number, halves away from zero, so 24 gives "24" and 2.5 gives "3".
// `std::to_string` on the double itself would give "24.000000".
std::string wholeText(double v) { return std::to_string(static_cast<long long>(std::lround(v))); }

quillon::BoxShadow panelShadow(double x, double y, double blur, double spread, std::uint32_t color) {
  quillon::BoxShadow s;
  s.offset = {x, y};
  s.blurRadius = blur;
  s.spreadRadius = spread;
  s.color = quillon::Color(color);
  return s;
}

// Takes a list because a studio shadow may have several layers, while a kit shadow is passed as a
// list of one. An empty list leaves a plain box.
quillon::ViewRef shadowSample(std::vector<quillon::BoxShadow> shadows, std::uint32_t fill) {
  quillon::BoxDecoration d;
  d.color = quillon::Color(fill);
  d.borderRadius = quillon::BorderRadius::circular(6);
  d.boxShadow = std::move(shadows);
  auto box = std::make_shared<quillon::Container>();
  box->decoration = quillon::BoxDecorationPainter::of(d);
  box->width = 44;
  box->height = 28;
  return box;
}

quillon::ViewRef rowOf(Views children, double spacing = 10) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  return quillon::makeView<quillon::Row>(std::move(children), config);
}

// What the panel shows of one kit view (or the studio's tokens), in one preview brightness.
struct PanelLook {
  // Colours of the panel itself, from the surrounding studio theme; they do not follow the light
  // or dark choice.
  const project::TovikColors& chrome;
  // Theme picked by the light or dark choice; it supplies the studio palette and the fill and
  // studio layers of the shadow samples.
  const project::TovikEditorTheme& preview;
  const PanelTexts& texts;
};

quillon::ViewRef sectionTitle(const PanelLook& look, const std::string& title) {
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 10, 0, 2),
                                             cs::label(title, cs::textStyle(10, look.chrome.textMuted, 700)));
}

quillon::ViewRef colorsGrid(const PanelLook& look, const std::vector<DesignSystemColorEntry>& entries) {
  Views rows;
  // Two entries make a row. With five entries the last pass has i = 4: j = 4 adds a swatch and j =
  // 5 is past the end.
  for (std::size_t i = 0; i < entries.size(); i += 2) {
    Views cells;
    for (std::size_t j = i; j < i + 2; ++j) {
      // An empty expanding cell takes the missing partner's place; without it the last entry's
      // cell would stretch over the whole row.
      if (j >= entries.size()) {
        cells.push_back(quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()));
        continue;
      }
      auto swatch = cs::box(nullptr, {.fill = entries[j].color,
                                      .outline = look.chrome.border,
                                      .radius = quillon::BorderRadius::circular(4)});
      swatch->width = 24;
      swatch->height = 24;
      quillon::FlexConfig text;
      text.mainAxisSize = quillon::MainAxisSize::min;
      text.crossAxisAlignment = quillon::CrossAxisAlignment::start;
      auto names = quillon::makeView<quillon::Column>(
          Views{cs::label(entries[j].name, cs::textStyle(11, look.chrome.textPrimary)),
                cs::label(designSystemHexOf(entries[j].color),
                          cs::textStyle(10, look.chrome.textMuted, 400, true))},
          text);
      cells.push_back(quillon::makeView<quillon::Expanded>(
          rowOf({swatch, quillon::makeView<quillon::Flexible>(names)}, 8)));
    }
    rows.push_back(rowOf(std::move(cells), 8));
  }
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.spacing = 6;
  return quillon::makeView<quillon::Column>(std::move(rows), column);
}

quillon::ViewRef typeRow(const PanelLook& look, const std::string& family, double size, int weight,
                         std::uint32_t color, const std::string& name, const std::string& descriptor) {
  // Only the sample takes the style's colour, weight and size; the name and descriptor keep the
  // panel's own text styles, so a kit cannot change how they look.
  quillon::TextStyle sample = cs::textStyle(designSystemSampleSize(size), color, weight);
  // The project's own font, never one of the studio's that happens to share its name.
  sample.fontFamily = render::TovikFontRegistrar::projectFamilyInStudio(family);
  return rowOf(
      {quillon::makeView<quillon::SizedBox>(44.0, std::nullopt, cs::label("Aa", sample)),
       quillon::makeView<quillon::Expanded>(cs::label(name, cs::textStyle(12, look.chrome.textPrimary))),
       cs::label(descriptor, cs::textStyle(11, look.chrome.textMuted, 400, true))});
}

quillon::ViewRef bar(const PanelLook& look, double width) {
  auto b = cs::box(nullptr, {.fill = look.chrome.primary, .radius = quillon::BorderRadius::circular(2)});
  b->width = width;
  b->height = 8;
  return b;
}

// The box is 28 pixels square, so a radius of 14 would already make it a circle; `scaleSection`
// stops at 12, which keeps it a rounded square.
quillon::ViewRef cornerSample(const PanelLook& look, double radius) {
  auto b = cs::box(nullptr, {.fill = look.chrome.primarySoft,
                             .outline = look.chrome.primary,
                             .radius = quillon::BorderRadius::circular(radius)});
  b->width = 28;
  b->height = 28;
  return b;
}

// A kit with no text styles is treated like no kit: its `fontFamily` is then not shown either, as
// the studio scale uses the studio family.
Views typographySection(const PanelLook& look, const std::optional<BrandKitView>& kit) {
  Views rows;
  if (kit && !kit->textStyles.empty()) {
    for (const BrandKitTextStyleSpec& style : kit->textStyles) {
      // The nearest family wins: a style without one takes the kit's `fontFamily`, and only a kit
      // without that falls to the studio's.
      const std::string family = style.family.value_or(kit->fontFamily.value_or(kStudioFamily));
      rows.push_back(typeRow(look, family, style.size, designSystemSampleWeight(style.weight),
                             designSystemParseHex(style.color).value_or(look.chrome.textPrimary), style.name,
                             designSystemStyleDescriptor(style)));
    }
    return rows;
  }
  for (const ScaleStep& step : kTypeScale)
    rows.push_back(typeRow(look, kStudioFamily, step.value, 400, look.chrome.textPrimary, step.name,
                           wholeText(step.value) + "px"));
  return rows;
}

// Serves spacing and radii alike; `radii` picks the sample's shape and the studio table. Null and
// an empty map both mean the studio's scale.
Views scaleSection(const PanelLook& look, const project::BrandSizeTokenMap* kitScale, bool radii) {
  Views rows;
  if (kitScale && !kitScale->empty()) {
    for (const auto& [name, token] : *kitScale) {
      const double n = designSystemSizeRepr(token);
      // The clamp limits only the drawing; the label is made from the token. As a spacing, an `n`
      // of 200 draws a bar of 120 pixels and 0 still shows 1 pixel; as a radius, 24 draws as 12.
      quillon::ViewRef sample =
          radii ? cornerSample(look, std::clamp(n, 0.0, 12.0)) : bar(look, std::clamp(n, 1.0, 120.0));
      rows.push_back(rowOf(
          {sample,
           quillon::makeView<quillon::Expanded>(cs::label(name, cs::textStyle(12, look.chrome.textPrimary))),
           cs::label(designSystemSizeLabel(token), cs::textStyle(11, look.chrome.textMuted, 400, true))}));
    }
    return rows;
  }
  if (radii) {
    // `rad-lg`, `rad-xl` and `rad-pill` all draw with a radius of 12; only their names and labels,
    // "12px", "16px" and the infinity sign, tell them apart.
    for (const ScaleStep& step : kRadiiScale)
      rows.push_back(rowOf({cornerSample(look, std::min(step.value, 12.0)),
                            quillon::makeView<quillon::Expanded>(
                                cs::label(step.name, cs::textStyle(12, look.chrome.textPrimary))),
                            cs::label(step.value >= 999 ? "\u221E" : wholeText(step.value) + "px",
                                      cs::textStyle(11, look.chrome.textMuted, 400, true))}));
    return rows;
  }
  for (const ScaleStep& step : kSpacingScale)
    rows.push_back(
        rowOf({quillon::makeView<quillon::SizedBox>(
                   52.0, std::nullopt, cs::label(step.name, cs::textStyle(12, look.chrome.textPrimary))),
               bar(look, step.value), quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
               cs::label(wholeText(step.value), cs::textStyle(11, look.chrome.textMuted, 400, true))}));
  return rows;
}

std::vector<quillon::BoxShadow> studioShadows(const std::vector<project::TovikShadow>& list) {
  std::vector<quillon::BoxShadow> out;
  for (const auto& s : list)
    out.push_back(panelShadow(s.offsetX, s.offsetY, s.blurRadius, s.spreadRadius, s.color));
  return out;
}

Views shadowsSection(const PanelLook& look, const std::optional<BrandKitView>& kit) {
  Views rows;
  // The samples use the preview theme's colour, not the panel's, since a shadow looks different
  // around a light and a dark box; kit shadows get this fill too.
  const std::uint32_t fill = look.preview.colors.backgroundElevated;
  if (kit && !kit->shadows.empty()) {
    // Each kit entry is a single shadow, shown with its reference and not its bare name: an entry
    // `card` reads `$Shadow.card`.
    for (const auto& [name, s] : kit->shadows)
      rows.push_back(
          rowOf({shadowSample({panelShadow(s.x.toDouble(), s.y.toDouble(), s.blur.toDouble(),
                                           s.spread.toDouble(), designSystemShadowColor(s.color))},
                              fill),
                 cs::label("$Shadow." + name, cs::textStyle(12, look.chrome.textPrimary, 400, true))},
                14));
    return rows;
  }
  const project::TovikShadows& studio = look.preview.shadows;
  for (const auto& [name, list] :
       {std::pair{"shadow-lift", &studio.lift}, std::pair{"shadow-pop", &studio.pop},
        std::pair{"shadow-drawer", &studio.drawer}})
    rows.push_back(rowOf({shadowSample(studioShadows(*list), fill),
                          cs::label(name, cs::textStyle(12, look.chrome.textPrimary))},
                         14));
  return rows;
}

Views componentsSection(const PanelLook& look, const BrandKitView& kit) {
  Views rows;
  for (const BrandKitComponentSpec& c : kit.components) {
    // The same text is shown and copied: a component named `Hero` reads `$Hero` on its row, and a
    // tap puts `$Hero` on the clipboard.
    const std::string reference = "$" + c.name;
    auto row = rowOf({cs::label(c.fromTextStyle ? "T" : "\u25A6", cs::textStyle(13, look.chrome.textMuted)),
                      quillon::makeView<quillon::Expanded>(
                          cs::label(reference, cs::textStyle(12, look.chrome.textPrimary, 400, true))),
                      cs::label("\u2398", cs::textStyle(13, look.chrome.textMuted))});
    auto tap = std::make_shared<quillon::GestureDetector>(row);
    tap->behavior = quillon::HitTestBehavior::opaque;
    tap->onTap = [reference] { quillon::Clipboard::setData(reference); };
    rows.push_back(std::make_shared<quillon::Tooltip>("Copy " + reference, tap));
  }
  return rows;
}

class PanelState : public quillon::StateOf<DesignSystemPanel> {
 public:
  // The first load starts here, so the panel shows the studio's tokens until an answer with a kit
  // arrives.
  void initState() override { reloadApplied(); }
  // Ends the tokens handed out, so coroutines still waiting and an open menu's callback leave this
  // state alone.
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikEditorTheme& studio = project::TovikEditorTheme::of(context);
    // Only the first build takes the studio's brightness. From then on the value belongs to the
    // switch, so a later theme change does not undo the user's choice.
    if (!previewDark_) previewDark_ = studio.brightness == project::TovikBrightness::dark;
    const PanelTexts texts = panelTexts(*editorLocalizationsOrEnglish(context));
    const project::TovikEditorTheme& preview =
        *previewDark_ ? project::TovikEditorTheme::dark() : project::TovikEditorTheme::light();
    // The look holds references, one of them to the local `texts`, so it is valid only during this
    // call. Callbacks that run later must not capture it.
    const PanelLook look{studio.colors, preview, texts};
    const std::optional<BrandKitView>& kit = applied_;

    Views items{selector(look)};
    // The two answers arrive separately, so staleness can be known before the kit; the banner
    // waits for both.
    if (kit && stale_) items.push_back(banner(look));
    items.push_back(std::make_shared<TovikSegmentedControl<bool>>(
        std::vector<TovikSegmentedControl<bool>::Option>{{texts.light, false}, {texts.dark, true}},
        *previewDark_, [this](const bool& dark) { setState([&] { previewDark_ = dark; }); }));
    items.push_back(sectionTitle(look, texts.colors));
    // The fallback is for this section alone: a kit with shadows but no colours shows the studio's
    // palette here and its own shadows below.
    items.push_back(colorsGrid(look, kit && !kit->colors.empty() ? designSystemKitColors(*kit, *previewDark_)
                                                                 : studioColorEntries(preview.colors)));
    auto append = [&items](Views more) { items.insert(items.end(), more.begin(), more.end()); };
    items.push_back(sectionTitle(look, texts.typography));
    append(typographySection(look, kit));
    items.push_back(sectionTitle(look, texts.spacing));
    append(scaleSection(look, kit ? &kit->spacing : nullptr, false));
    items.push_back(sectionTitle(look, texts.radii));
    append(scaleSection(look, kit ? &kit->radii : nullptr, true));
    items.push_back(sectionTitle(look, texts.shadows));
    append(shadowsSection(look, kit));
    // Components have no studio counterpart, so the title is left out too when the kit has none.
    if (kit && !kit->components.empty()) {
      items.push_back(sectionTitle(look, texts.components));
      append(componentsSection(look, *kit));
    }
    items.push_back(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(0, 12, 0, 0),
        std::make_shared<quillon::Text>(texts.footer, cs::textStyle(11, look.chrome.textFaint))));

    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 8;
    auto scroll =
        std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(items, column));
    scroll->padding = quillon::EdgeInsets::all(12);
    return cs::box(scroll, {.fill = look.chrome.backgroundSurface});
  }

 private:
  // A view without a name is the project's own theme: there is no kit to name or detach.
  bool kitApplied() const { return applied_ && !applied_->name.empty(); }

  quillon::ViewRef selector(const PanelLook& look) {
    const std::string label = kitApplied() ? applied_->name : look.texts.choose;
    auto pill = cs::box(rowOf({cs::label("\u25C8", cs::textStyle(13, look.chrome.primary)),
                               quillon::makeView<quillon::Expanded>(
                                   cs::label(label, cs::textStyle(12, look.chrome.textPrimary, 500))),
                               cs::label("\u25BE", cs::textStyle(12, look.chrome.textMuted))},
                              8),
                        {.fill = look.chrome.backgroundElevated,
                         .outline = look.chrome.border,
                         .radius = quillon::BorderRadius::circular(16)});
    pill->height = 32;
    pill->padding = quillon::EdgeInsets::symmetric(12, 0);
    // The builder supplies the element at the pill's own place in the tree, which the menu opens
    // from; the state's own context would stand for the whole panel.
    return quillon::makeView<quillon::Builder>([this, pill](quillon::BuildContext& at) -> quillon::ViewRef {
      auto tap = std::make_shared<quillon::GestureDetector>(pill);
      tap->behavior = quillon::HitTestBehavior::opaque;
      quillon::Element* where = &at;
      tap->onTap = [this, where] { (void)openMenu(where); };
      return tap;
    });
  }

  quillon::ViewRef banner(const PanelLook& look) {
    auto refresh = std::make_shared<TovikButton>(
        look.texts.refresh, [this] { (void)refresh_(); }, TovikButtonVariant::secondary);
    auto box = cs::box(rowOf({cs::label("\u26A0", cs::textStyle(14, look.chrome.warning)),
                              quillon::makeView<quillon::Expanded>(cs::label(
                                  look.texts.updated, cs::textStyle(12, look.chrome.textPrimary, 500))),
                              refresh},
                             8),
                       {.fill = look.chrome.warningSoft, .radius = quillon::BorderRadius::circular(8)});
    box->padding = quillon::EdgeInsets::all(8);
    return box;
  }

  base::Future<void> openMenu(quillon::Element* where) {
    if (!view().kitOptions) co_return;
    const base::LifetimeToken alive = alive_.token();
    const bool kitApplied = this->kitApplied();
    const EditorLocalizations* l10n = EditorLocalizations::maybeOf(context());
    const bool russian = l10n && l10n->isRussian();
    std::vector<BrandKitOption> options;
    try {
      options = co_await view().kitOptions();
    } catch (...) {
      co_return;
    }
    if (alive.ended()) co_return;
    const std::vector<DesignSystemMenuEntry> entries = designSystemMenuEntries(options, kitApplied, russian);
    quillon::PopupMenuButton menu([entries] {
      std::vector<quillon::PopupMenuItem> items;
      for (const auto& e : entries) {
        if (e.divider) {
          // The divider carries an empty `std::any`. The pointer form of `any_cast` in
          // `onSelected` gives null for it, where the reference form would throw.
          items.push_back({std::any{}, std::make_shared<quillon::Divider>(), 9, false});
          continue;
        }
        items.push_back({std::any(e.value), cs::label(e.label, cs::textStyle(13, 0xFF202020))});
      }
      return items;
    });
    menu.onSelected = [this, alive](const std::any& value) {
      // The menu's callback can outlive the panel, so the token is checked before `this` is used.
      if (alive.ended()) return;
      const auto* text = std::any_cast<std::string>(&value);
      if (!text) return;
      // Kit entries carry a prefix, so a kit whose id is `detach` arrives as `apply:detach` and is
      // not taken for the command. Dropping the six characters of `apply:` leaves the id.
      if (*text == "detach")
        (void)detach_();
      else if (text->rfind("apply:", 0) == 0)
        (void)apply_(text->substr(6));
    };
    menu.open(*where);
  }

  // The id is taken by value: the argument is a temporary of the menu callback, while the copy in
  // the coroutine's frame lives until `applyKit` has finished.
  base::Future<void> apply_(std::string id) {
    const base::LifetimeToken alive = alive_.token();
    try {
      co_await view().applyKit(id);
    } catch (...) {
      // A failure ends here without a reload, so the panel keeps showing what it had.
      co_return;
    }
    if (alive.alive()) reloadApplied();
  }
  base::Future<void> detach_() {
    const base::LifetimeToken alive = alive_.token();
    try {
      co_await view().detachKit();
    } catch (...) {
      co_return;
    }
    if (alive.alive()) reloadApplied();
  }
  // The banner is not removed by hand; the reload resets `stale_` and asks `isStale` again, whose
  // answer decides whether the banner returns.
  base::Future<void> refresh_() {
    const base::LifetimeToken alive = alive_.token();
    try {
      co_await view().refreshKit();
    } catch (...) {
      co_return;
    }
    if (alive.alive()) reloadApplied();
  }

  // New requests replace the pending ones; answers of superseded requests are dropped.
  void reloadApplied() {
    // Both requests below share this number. If a second reload raises the counter from 1 to 2, an
    // answer that carries 1 no longer matches.
    const std::uint64_t generation = ++generation_;
    // Cleared at once, so an old kit or banner is not shown while the answers are pending; the
    // studio's tokens stand in.
    setState([&] {
      applied_.reset();
      stale_ = false;
    });
    (void)awaitApplied(generation);
    (void)awaitStale(generation);
  }
  base::Future<void> awaitApplied(std::uint64_t generation) {
    if (!view().loadApplied) co_return;
    const base::LifetimeToken alive = alive_.token();
    std::optional<BrandKitView> answer;
    try {
      answer = co_await view().loadApplied();
    } catch (...) {
      // A failed load counts as no kit, so the panel shows the studio's tokens and not an error.
      answer.reset();
    }
    // The order matters: `generation_` belongs to the state, so it may be read only once the token
    // shows that the state still exists.
    if (alive.ended() || generation != generation_) co_return;
    setState([&] { applied_ = std::move(answer); });
  }
  base::Future<void> awaitStale(std::uint64_t generation) {
    if (!view().isStale) co_return;
    const base::LifetimeToken alive = alive_.token();
    bool answer = false;
    try {
      answer = co_await view().isStale();
    } catch (...) {
      // If the check fails, no refresh is offered.
      answer = false;
    }
    if (alive.ended() || generation != generation_) co_return;
    setState([&] { stale_ = answer; });
  }

  std::optional<bool> previewDark_;
  // Empty while loading, after a failed load and when there is no kit; these cases look alike on
  // screen.
  std::optional<BrandKitView> applied_;
  bool stale_ = false;
  // Number of the latest reload, raised by each one and never reset.
  std::uint64_t generation_ = 0;
  base::Lifetime alive_;
};

}  // namespace design_system_panel

// Two kits with one applied give five entries: both kits, a divider, create and detach. An empty
// library gives no divider, so the menu does not begin with a line.
std::vector<DesignSystemMenuEntry> designSystemMenuEntries(const std::vector<BrandKitOption>& options,
                                                           bool kitApplied, bool russian) {
  const design_system_panel::PanelTexts texts = design_system_panel::panelTexts(russian);
  std::vector<DesignSystemMenuEntry> entries;
  for (const BrandKitOption& option : options) entries.push_back({option.name, "apply:" + option.id});
  if (!options.empty()) entries.push_back({"", "", true});
  entries.push_back({texts.create, "create"});
  if (kitApplied) entries.push_back({texts.detach, "detach"});
  return entries;
}

std::unique_ptr<quillon::State> DesignSystemPanel::createState() const {
  return std::make_unique<design_system_panel::PanelState>();
}

}  // namespace tovik::editor_ui
