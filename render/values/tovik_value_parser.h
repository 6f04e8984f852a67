/*
 * Declares the conversions from written document values to toolkit and render values. The
 * parameter type shows how far the caller must have unpacked the input: a TovikValue is the raw
 * entry, a TovikValueObject is an entry already known to be an object, and a string_view is a
 * single word. A TovikValueObject carries its report function along, so parsers that take one can
 * pass on unreadable entries without a further parameter. Most members are only declared here; the
 * template that resolves state-dependent values is defined in place so that it can be instantiated
 * by its callers.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/values/tovik_value.h"
#include "project/assets/tovik_asset_ref.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/blend_mode.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/box_fit.h"
#include "quillon/painting/color_filter.h"
#include "quillon/painting/gradient.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_pointer_listener.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/render_wrap.h"
#include "render/values/borders/tovik_box_border.h"
#include "render/values/borders/tovik_dashed_decoration.h"
#include "render/values/borders/tovik_outlined_border.h"
#include "render/values/buttons/tovik_button_style.h"
#include "render/values/colors/tovik_color_scheme.h"
#include "render/values/geometry/tovik_alignment_geometry.h"
#include "render/values/gradients/tovik_gradient.h"
#include "render/values/images/tovik_decoration_image.h"
#include "render/values/images/tovik_image_provider.h"
#include "render/values/input/tovik_input_decoration.h"
#include "render/values/lengths/tovik_length.h"
#include "render/values/text/tovik_text_style.h"
#include "render/values/tovik_decoration.h"
#include "render/values/tovik_value_object.h"
#include "render/values/validators/tovik_field_validators.h"
#include "render/values/words/tovik_motion_words.h"

namespace tovik::render {

// Turns attribute values of elements into toolkit values. Every function is stateless; enumerated
// kinds compare words exactly and give their fallback for any other text.
using TovikTextTransform = std::function<std::string(std::string_view)>;

// The optional settings of an image source; each kind of source uses only the ones it needs.
struct TovikImageOptions {
  // Each member has a usable default, which imageProviderFor relies on when its options argument
  // is left out: no cache size and a scale of 1. An empty cache size stays distinct from a written
  // 0.
  std::optional<std::int64_t> cacheWidth;
  std::optional<std::int64_t> cacheHeight;
  TovikHeaders headers;
  double scale = 1;
};

// Has no data members and serves as a scope for static functions and the small enums they use, so
// calls need no instance and no set order.
class TovikValueParser {
 public:
  // Lengths.
  static std::optional<TovikLength> parseLength(const TovikValue& value);
  // Takes an optional so that the result of getObject can be passed straight in, absent case
  // included. It returns the lengths themselves, which is why it needs no length scope, unlike
  // parseEdgeInsets.
  static std::vector<TovikLength> edgeInsetsLengths(const std::optional<TovikValueObject>& insets);

  // Geometry.
  static quillon::EdgeInsets parseEdgeInsets(const TovikValueObject& insets,
                                             const std::optional<TovikLengthScope>& scope = std::nullopt);
  // Takes the raw value because an alignment may be written as a name or as x and y; an object
  // alone could not carry both forms.
  static TovikAlignmentGeometry parseAlignmentGeometry(const TovikValue& value);
  // The caller must already hold the object, for instance from getObject, whereas parseOffset
  // accepts the raw entry.
  static quillon::Size parseSize(const TovikValueObject& size);
  static quillon::Offset parseOffset(const TovikValue& value);
  // Leaving out the scope passes nullopt without any warning, so a caller that has a length scope
  // must hand it over itself.
  static quillon::BoxConstraints parseBoxConstraints(
      const TovikValueObject& constraints, const std::optional<TovikLengthScope>& scope = std::nullopt);

  // Colours.
  [[nodiscard]] static std::optional<quillon::Color> tryParseColor(const TovikValue& value);
  // Returns a plain colour, so the result alone does not tell a caller whether the value could be
  // read. Where that matters, use tryParseColor, as TovikValueObject::colorOf does in order to
  // report the failure.
  static quillon::Color parseColor(const TovikValue& value);
  static std::vector<quillon::Color> parseColorsList(const TovikValueObject& colors);
  static TovikColorScheme parseColorScheme(const TovikValueObject& scheme);
  static TovikBrightness parseBrightness(std::string_view word);

  // Borders, radii and decorations.
  static quillon::Radius parseRadius(const TovikValueObject& radius);
  static quillon::BorderRadius parseBorderRadius(const TovikValueObject& borderRadius);
  static quillon::BorderSide parseBorderSide(const TovikValueObject& side);
  static quillon::BorderStyle parseBorderStyle(std::string_view word);
  static TovikBoxBorder parseBoxBorder(const TovikValueObject& border);
  static TovikOutlinedBorder parseOutlinedBorder(const TovikValueObject& shape);
  static quillon::BoxShape parseBoxShape(std::string_view word);
  enum class DecorationPosition { background, foreground };
  static DecorationPosition parseDecorationPosition(std::string_view word);
  // The result is a variant of a plain and a dashed decoration, so callers must handle both
  // alternatives, for example with std::visit.
  static TovikDecoration parseDecoration(const TovikValueObject& decoration);

  // Gradients and shadows.
  static TovikGradient parseGradient(const TovikValueObject& gradient);
  static TovikGradientRotation parseGradientTransform(const TovikValueObject& transform);
  static quillon::TileMode parseTileMode(std::string_view word);
  static std::vector<double> parseDoubleList(const TovikValueObject& list);
  static std::vector<quillon::BoxShadow> parseListBoxShadow(const TovikValueObject& list);
  static quillon::BoxShadow parseBoxShadow(const TovikValueObject& shadow);
  static quillon::BlurStyle parseBlurStyle(std::string_view word);

  // Images.
  static TovikDecorationImage parseDecorationImage(const TovikValueObject& image);
  // Never nothing: a source that cannot be shown gives the transparent one-pixel image.
  static TovikImageProvider imageProviderFor(const project::TovikAssetRef& ref,
                                             const std::optional<std::string>& scopeKey,
                                             const TovikImageOptions& options = {});
  // Starts from the source object as written, while imageProviderFor starts from an asset
  // reference that is already made and needs the scope key beside it; an object can supply that
  // key through scopeKey().
  static TovikImageProvider parseImageProvider(const TovikValueObject& source);

  // Paint values.
  static quillon::BlendMode parseBlendMode(std::string_view word);
  // The word parsers return a plain enum and take no report function, so an unknown word looks the
  // same as its fallback to the caller. A caller that wants to report bad words has to check them
  // itself.
  static quillon::ImageRepeat parseImageRepeat(std::string_view word);
  static quillon::FilterQuality parseFilterQuality(std::string_view word);
  static quillon::StrokeCap parseStrokeCap(std::string_view word);
  static quillon::StrokeJoin parseStrokeJoin(std::string_view word);
  static quillon::Rect parseRect(const TovikValueObject& rect);
  static quillon::ColorFilter parseColorFilter(const TovikValueObject& filter);
  // Header name and text, in written order.
  static TovikHeaders parseHeaders(const TovikValueObject& headers);
  // Passed without a default, so each caller of outlinePaint has to choose between the two cases
  // explicitly.
  enum class OutlineWhen { always, onlyWhenFillHidden };
  // Stroke width, stroke colour and fill colour may each be missing, and the result may be empty
  // too, so callers must test it before painting.
  static std::optional<quillon::Paint> outlinePaint(std::optional<double> strokeWidth,
                                                    std::optional<quillon::Color> strokeColor,
                                                    std::optional<quillon::Color> fillColor,
                                                    OutlineWhen when);
  // The style drawn over the text for its outline, or nothing when no outline layer is needed.
  static std::optional<TovikTextStyle> textOutlineStyle(const TovikValueObject& styleObject,
                                                        const TovikTextStyle& parsed);

  // Text styles.
  static TovikTextStyle parseTextStyle(const TovikValueObject& style);
  // In the result all settings but the fallback family list are optional, so a setting that was
  // not written stays distinguishable from one written with a default-like value such as 0.
  static TovikStrutStyle parseStrutStyle(const TovikValueObject& strut);
  static quillon::FontWeight parseFontWeight(std::string_view word);
  static quillon::FontStyle parseFontStyle(std::string_view word);
  static quillon::TextBaseline parseTextBaseline(std::string_view word);
  static quillon::TextDecoration parseTextDecoration(std::string_view word);
  static quillon::TextDecorationStyle parseTextDecorationStyle(std::string_view word);
  static quillon::TextOverflow parseTextOverflow(std::string_view word);
  static quillon::TextAlign parseTextAlign(std::string_view word);
  // The vertical alignment y: -1 top, 0 centre, 1 bottom.
  static double parseTextAlignVertical(const TovikValue& value);
  static quillon::TextDirection parseTextDirection(std::string_view word);
  static TovikTextWidthBasis parseTextWidthBasis(std::string_view word);
  static TovikTextLeadingDistribution parseTextLeadingDistribution(std::string_view word);
  static std::vector<std::string> parseArgumentsToStringList(const TovikValueObject& list);
  // A font fallback list is read as an ordinary list of strings; a change to
  // parseArgumentsToStringList therefore changes this as well.
  static std::vector<std::string> parseFontFamilyFallback(const TovikValueObject& list) {
    return parseArgumentsToStringList(list);
  }
  // Returns a callable that can be kept and applied to many texts, so the word is interpreted
  // once.
  static TovikTextTransform parseTextTransform(std::string_view word);
  // Takes the word as an optional, the form getText returns, so callers need not test for a
  // missing transform first.
  static std::string applyTextTransform(std::string_view text, const std::optional<std::string>& word);

  // State-dependent values and button styles.
  template <class T, class F>
  static TovikWidgetStateProperty<T> resolveWidgetState(const TovikValueObject& object, F&& parse) {
    // Slot i belongs to kTovikWidgetStateKeys[i]. The array size and the loop bound must stay
    // equal and must not exceed the number of keys; a state that is not written leaves its slot
    // empty.
    std::optional<T> values[10];
    for (int i = 0; i < 10; ++i) {
      TovikValue entry = object.named(kTovikWidgetStateKeys[i]);
      // Only an entry that is itself an object fills its slot; a plain word or number leaves it
      // empty and is not reported here. The inner object inherits the reporter, so problems inside
      // it still surface.
      if (auto inner = TovikValueObject::of(entry, object.reporter())) values[i] = parse(*inner);
    }
    if (auto built = tovikBuildStateProperty(values)) return *built;
    // When the slots give no property, the object itself is parsed as a single value for all
    // states. So parse must accept both a per-state object and the whole one, and must be callable
    // repeatedly, since it runs once for each filled slot and possibly once more here.
    return TovikWidgetStateProperty<T>::all(parse(object));
  }
  // A bare value has no reporter of its own, hence the extra argument; left null, nothing is
  // reported. An empty result must be handled by the caller.
  static std::optional<TovikWidgetStateProperty<quillon::Color>> parseWidgetStateColor(
      const TovikValue& value, const TovikValueReportFunction* report = nullptr);
  static std::optional<TovikWidgetStateProperty<double>> parseWidgetStateDouble(
      const TovikValue& value, const TovikValueReportFunction* report = nullptr);
  static TovikButtonStyle parseButtonStyle(const TovikValueObject& style);

  // Text input settings and input decorations.
  static TovikTextInputType parseTextInputType(const TovikValueObject& type);
  // These parsers take a word that is present. getText and kindWord return optionals, so the
  // caller settles what a missing word means before calling.
  static TovikTextInputAction parseTextInputAction(std::string_view word);
  static TovikTextCapitalization parseTextCapitalization(std::string_view word);
  static TovikSmartQuotesType parseSmartQuotesType(std::string_view word);
  static TovikSmartDashesType parseSmartDashesType(std::string_view word);
  static TovikMaxLengthEnforcement parseMaxLengthEnforcement(std::string_view word);
  static TovikAutovalidateMode parseAutovalidateMode(std::string_view word);
  static TovikBoxWidthStyle parseBoxWidthStyle(std::string_view word);
  static TovikBoxHeightStyle parseBoxHeightStyle(std::string_view word);
  static TovikFloatingLabelBehavior parseFloatingLabelBehavior(std::string_view word);
  static TovikFloatingLabelAlignment parseFloatingLabelAlignment(std::string_view word);
  static std::vector<TovikLocale> parseLocaleList(const TovikValueObject& locales);
  static TovikInputBorder parseInputBorder(const TovikValueObject& border);
  // `children` are the owning field's child elements; slots take the first child whose `id` matches.
  static TovikInputDecoration parseInputDecoration(
      const TovikValueObject& decoration,
      const std::vector<std::shared_ptr<language::TovikElement>>& children);

  // Field validators declared in markup.
  static TovikFieldValidators parseValidators(const TovikValueObject& validators);

  // Layout, motion and pointer words.
  static quillon::Axis parseAxis(std::string_view word);
  // Each layout word has its own function because each returns a different toolkit enum; the same
  // word may be valid for several of them, so the attribute being read decides which one to call.
  static quillon::MainAxisAlignment parseMainAxisAlignment(std::string_view word);
  static quillon::MainAxisSize parseMainAxisSize(std::string_view word);
  static quillon::CrossAxisAlignment parseCrossAxisAlignment(std::string_view word);
  static quillon::WrapAlignment parseWrapAlignment(std::string_view word);
  static quillon::WrapCrossAlignment parseWrapCrossAlignment(std::string_view word);
  static quillon::VerticalDirection parseVerticalDirection(std::string_view word);
  static quillon::StackFit parseStackFit(std::string_view word);
  static quillon::Clip parseClip(std::string_view word);
  static quillon::BoxFit parseBoxFit(std::string_view word);
  static quillon::HitTestBehavior parseHitTestBehavior(std::string_view word);
  static TovikDragStartBehavior parseDragStartBehavior(std::string_view word);
  // True for the session store.
  static bool parseStorageScope(std::string_view word);
  static TovikScrollPhysics parseScrollPhysics(std::string_view word);
  static TovikTolerance parseTolerance(const TovikValueObject& tolerance);
  static TovikCurve parseCurve(std::string_view word);
  static TovikMouseCursor parseMouseCursor(std::string_view word);
  static TovikVisualDensity parseVisualDensity(const TovikValueObject& density);
  // A lower-case key word; nothing for a word that names no supported key.
  static std::optional<TovikLogicalKey> parseLogicalKey(std::string_view word);
  // Takes the whole shortcut text, where parseLogicalKey takes one key word. Both can come back
  // empty, so test the result before registering anything with it.
  static std::optional<TovikShortcut> parseShortcut(std::string_view text);
};

}  // namespace tovik::render
