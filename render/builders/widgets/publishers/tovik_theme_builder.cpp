/*
 * Lays the attributes of a `Theme` element over the toolkit theme that surrounds it. A build
 * gathers the attributes that are present into a ThemeOverrides, and a nested Builder merges them
 * into the ambient ThemeData once it has a context. `mode` takes a second path: at mount, a
 * controller's local theme is stored as the element's `theme` attribute, and a build retargets the
 * local variable and may take a brightness from it. One colour table drives the reading, the
 * merging and the declared parameters, so the three stay in step.
 */
#include "render/builders/widgets/publishers/tovik_theme_builder.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

using ColorField = quillon::Color quillon::ThemeData::*;

// The colour attributes and the theme properties they set.
const std::array<std::pair<const char*, ColorField>, 16> kColorAttributes = {{
    {"canvasColor", &quillon::ThemeData::canvasColor},
    {"cardColor", &quillon::ThemeData::cardColor},
    {"disabledColor", &quillon::ThemeData::disabledColor},
    {"dividerColor", &quillon::ThemeData::dividerColor},
    {"focusColor", &quillon::ThemeData::focusColor},
    {"highlightColor", &quillon::ThemeData::highlightColor},
    {"hintColor", &quillon::ThemeData::hintColor},
    {"hoverColor", &quillon::ThemeData::hoverColor},
    {"primaryColor", &quillon::ThemeData::primaryColor},
    {"primaryColorDark", &quillon::ThemeData::primaryColorDark},
    {"primaryColorLight", &quillon::ThemeData::primaryColorLight},
    {"scaffoldBackgroundColor", &quillon::ThemeData::scaffoldBackgroundColor},
    {"secondaryHeaderColor", &quillon::ThemeData::secondaryHeaderColor},
    {"shadowColor", &quillon::ThemeData::shadowColor},
    {"splashColor", &quillon::ThemeData::splashColor},
    {"unselectedWidgetColor", &quillon::ThemeData::unselectedWidgetColor},
}};

quillon::Brightness toolkitBrightness(TovikBrightness brightness) {
  return brightness == TovikBrightness::dark ? quillon::Brightness::dark : quillon::Brightness::light;
}

// A scheme as documents write it, in the toolkit's terms: the roles it sets, the rest derived.
quillon::ColorScheme toolkitScheme(const TovikColorScheme& scheme) {
  // The loop below casts its index straight to quillon::ColorRole, so the document's role array
  // must keep the toolkit enum's order; a role inserted in one of them alone would shift the
  // colours after it.
  quillon::ColorScheme result = quillon::ColorScheme::baseline(toolkitBrightness(scheme.brightness));
  for (int i = 0; i < kTovikColorRoleCount; ++i) {
    const auto role = static_cast<quillon::ColorRole>(i);
    // A role the document leaves out is unset, not left at its baseline colour, so no baseline
    // value passes for one the document chose.
    if (scheme.roles[static_cast<std::size_t>(i)])
      result.set(role, *scheme.roles[static_cast<std::size_t>(i)]);
    else
      result.unset(role);
  }
  // These two colours are held outside the role array, so the loop does not reach them.
  result.setBackground(scheme.background);
  result.setOnBackground(scheme.onBackground);
  return result;
}

// The brightness a local theme map asks for: its "brightness" entry, when that is a text.
std::optional<quillon::Brightness> localThemeBrightness(const language::TovikValue& localTheme) {
  auto* variable = localTheme.objectPtr<language::TovikSubscribeVariable>();
  if (!variable) return std::nullopt;
  // This reads what the variable holds now, so a caller that has just switched the variable must
  // do so before asking.
  const language::TovikValue value = variable->value();
  if (!value.isMap()) return std::nullopt;
  const language::TovikValue entry = value.asMap()->get(language::TovikValue("brightness"));
  if (!entry.isText()) return std::nullopt;
  // The comparison is exact: "dark" gives dark, while "light", "Dark" or an empty text give light.
  return entry.asText() == "dark" ? quillon::Brightness::dark : quillon::Brightness::light;
}

// The first live controller that owns the value as one of its local themes.
std::shared_ptr<TovikThemeController> ownerOfLocal(const language::TovikValue& value) {
  // A value that holds no subscribe variable has no owner, so a non-null result also tells the
  // caller that the value's variable pointer can be dereferenced.
  auto* variable = value.objectPtr<language::TovikSubscribeVariable>();
  if (!variable) return nullptr;
  for (auto& controller : TovikThemeController::all()) {
    if (controller->ownsLocal(*variable)) return controller;
  }
  return nullptr;
}

// The overrides of one element, where an empty optional means that the ambient theme's value
// stays. Entry i of `colors` belongs to entry i of kColorAttributes.
struct ThemeOverrides {
  std::optional<quillon::Brightness> brightness;
  std::optional<quillon::ColorScheme> colorScheme;
  std::optional<bool> applyElevationOverlayColor;
  std::array<std::optional<quillon::Color>, kColorAttributes.size()> colors;

  // Works on its own copy of the ambient theme and returns it. Each field is replaced by itself: a
  // `brightness` without a `colorScheme` changes data.brightness and keeps the ambient scheme.
  quillon::ThemeData applyTo(quillon::ThemeData data) const {
    if (brightness) data.brightness = *brightness;
    if (colorScheme) data.colorScheme = *colorScheme;
    if (applyElevationOverlayColor) data.applyElevationOverlayColor = *applyElevationOverlayColor;
    for (std::size_t i = 0; i < colors.size(); ++i) {
      // The second half of the pair is a pointer to a ThemeData member, so with i = 1 this writes
      // data.cardColor.
      if (colors[i]) data.*(kColorAttributes[i].second) = *colors[i];
    }
    return data;
  }
};

}  // namespace

quillon::ViewRef TovikThemeBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  ThemeOverrides overrides;
  if (auto scheme = TovikValueObject::of(p["colorScheme"]))
    overrides.colorScheme = toolkitScheme(TovikValueParser::parseColorScheme(*scheme));
  // The element's own `brightness` is read before `mode` is looked at, which lets it win over the
  // one in the local theme.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "brightness"))
    overrides.brightness = toolkitBrightness(TovikValueParser::parseBrightness(*word));
  const std::optional<std::string> mode = tovikTableGet<std::optional<std::string>>(p, table, "mode");
  if (mode) {
    // A reactive `mode` switches the same local variable, so its readers are told.
    const language::TovikValue local = p.contributed();
    // The switch comes before the brightness is read from the same variable; in the other order
    // this build could show the brightness of the mode being left.
    if (auto owner = ownerOfLocal(local)) owner->retargetLocal(*local.objectPtr<language::TovikSubscribeVariable>(), *mode);
    // The local theme feeds only the brightness of this view; the subtree reads the rest itself.
    if (!overrides.brightness) overrides.brightness = localThemeBrightness(local);
  }
  overrides.applyElevationOverlayColor = tovikTableGet<std::optional<bool>>(p, table, "applyElevationOverlayColor");
  for (std::size_t i = 0; i < kColorAttributes.size(); ++i) overrides.colors[i] = p.getColor(kColorAttributes[i].first);

  // With no child, an empty box of no set size takes the least room its constraints allow.
  quillon::ViewRef shown = child ? child : quillon::makeView<quillon::SizedBox>(std::nullopt, std::nullopt);
  quillon::KeyRef key = p.getWidgetKey();
  // The ambient theme can only be looked up through a context, which this method is not given, so
  // the merge waits for the Builder. The closure runs after this method has returned and therefore
  // holds copies, and the key goes to the Theme view, not to the Builder around it.
  return quillon::makeView<quillon::Builder>([overrides, shown, key](quillon::BuildContext& context) {
    return quillon::makeView<quillon::Theme>(overrides.applyTo(quillon::Theme::of(context)), shown, key);
  });
}

// Each early return leaves the element without a `theme` of its own, so it goes on reading the one
// it already sees. The lookup of the visible theme has to come before the attribute is set at the
// end, or it could find the new value in place of the enclosing one.
void TovikThemeBuilder::attachLocalTheme(language::TovikElement& element) {
  if (!element.name || *element.name != "Theme") return;
  if (!element.params.contains("mode")) return;
  // The `theme` visible here is an enclosing local theme or the ambient one.
  const language::TovikValue visible = element.getVariableValue("theme");
  // The controller is sought from the nearest source outwards: the one publishing the visible
  // theme, then the one that owns it as a local theme, as for a `Theme` nested in another with a
  // `mode`, and last the current one.
  std::shared_ptr<TovikThemeController> controller = TovikThemeController::publishing(visible);
  if (!controller) controller = ownerOfLocal(visible);
  if (!controller) controller = TovikThemeController::current();
  if (!controller) return;
  // The attribute may be present and still give no text once resolved, so the value is tested
  // again here.
  const std::optional<std::string> mode = TovikParams::fromElement(element)->get<std::optional<std::string>>("mode");
  if (!mode) return;
  element.params.set("theme", language::TovikValue(controller->localTheme(*mode)));
}

const TovikParamTable* TovikThemeBuilder::paramTable() const {
  // The table is built once, on the first call, and lives until the program ends, so the returned
  // pointer stays valid and the builds can read their attributes through it.
  static const TovikParamTable table = [] {
    TovikParamTable t{
        "Adjusts the material-style theme of its child; with `mode`, the child reads a local `theme` of that mode.",
        {
            tovikNamedParam("mode", "String?", "The theme mode of the local theme."),
            tovikNamedParam("colorScheme", "ColorScheme?", "The colour scheme of the subtree."),
            tovikNamedParam("brightness", "String?", "\"dark\" gives the dark brightness, any other text the light one.", std::nullopt, {"light", "dark"}),
            tovikNamedParam("applyElevationOverlayColor", "bool?", "Whether dark surfaces lighten with their elevation."),
        },
        {{std::nullopt, false}},
        false};
    // One optional row per colour, taken from the table that build() reads, so a colour added
    // there is declared as well.
    for (const auto& [name, field] : kColorAttributes) {
      t.params.push_back(tovikNamedParam(name, "Color?", std::string("The theme's ") + name + "."));
    }
    t.params.push_back(tovikNamedParam("key", "String?", "The theme view's key; \"#name\" gives a global key."));
    return t;
  }();
  return &table;
}

}  // namespace tovik::render
