/*
 * Maps element names to the builder objects that turn those elements into web nodes. The default
 * register is filled by walking one list of names: names found in the passthrough list get a
 * builder that returns its child unchanged, and other names are looked up in a table of factory
 * functions. Each builder is stored under the name it reports itself, and lookups then go by that
 * name. The name lists and the factory table are constants, so the register is the only thing here
 * that changes, and only through add.
 */
#include "web/web_register.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "web/builders/alignment_builders.h"
#include "web/builders/animation_builders.h"
#include "web/builders/box_builders.h"
#include "web/builders/button_builders.h"
#include "web/builders/container_builder.h"
#include "web/builders/content_builders.h"
#include "web/builders/effect_builders.h"
#include "web/builders/form_control_builders.h"
#include "web/builders/image_builders.h"
#include "web/builders/layout_builders.h"
#include "web/builders/markdown_builder.h"
#include "web/builders/pointer_builders.h"
#include "web/builders/scroll_builders.h"
#include "web/builders/surface_builders.h"
#include "web/builders/text_field_builder.h"
#include "web/builders/visibility_builders.h"

namespace tovik::web {

namespace {

// Elements that render as their first child.
constexpr std::array<std::string_view, 35> kPassthroughNames = {"State",
                                                                "Storage",
                                                                "HttpHeaders",
                                                                "Macros",
                                                                "Chain",
                                                                "JsonData",
                                                                "HttpData",
                                                                "FilterData",
                                                                "MapValue",
                                                                "TimeData",
                                                                "GeoData",
                                                                "AppMainBuilder",
                                                                "AppRoute",
                                                                "GestureDetector",
                                                                "Listener",
                                                                "AbsorbPointer",
                                                                "Tooltip",
                                                                "Semantics",
                                                                "Hero",
                                                                "FocusScope",
                                                                "AutofillGroup",
                                                                "FocusTraversalGroup",
                                                                "FocusTraversalOrder",
                                                                "FocusableActionDetector",
                                                                "PopScope",
                                                                "SliverToBoxAdapter",
                                                                "Scrollbar",
                                                                "RefreshIndicator",
                                                                "InteractiveViewer",
                                                                "MediaQuery",
                                                                "OrientationBuilder",
                                                                "ViewportData",
                                                                "DefaultTabController",
                                                                "Baseline",
                                                                "PopupMenuButton"};

// Factory for a builder class that has a default constructor and settles its own name. The name
// parameter is unused and stays unnamed; it is there so that the instantiation has the same
// signature as those of `named` and both fit the one function pointer type of the table. Because
// add files a builder under its own name(), the name such a class gives itself must equal its key
// in the table. If the two differed, the builder would be stored under the other name and a lookup
// by the element's name would not reach it.
template <typename Builder>
std::shared_ptr<const WebBuilder> make(std::string_view) {
  return std::make_shared<Builder>();
}

// Factory for a builder class that serves more than one element, or that otherwise needs to be
// told its name. The name from the table lookup is passed to the constructor, so one class can be
// registered several times: "Text" and "SelectableText" both use TextWebBuilder but yield two
// separate objects, each constructed with its own element name. Using `make` for such a class
// would lose the distinction, or fail to compile where the class has no default constructor.
template <typename Builder>
std::shared_ptr<const WebBuilder> named(std::string_view name) {
  // The view is copied into a std::string because the builder keeps its name for its whole life,
  // while a string_view owns no characters.
  return std::make_shared<Builder>(std::string(name));
}

using BuilderFactory = std::shared_ptr<const WebBuilder> (*)(std::string_view);

// The element families whose builders have landed; the other names of the register are
// reported as unsupported until theirs do.
const std::unordered_map<std::string_view, BuilderFactory>& factories() {
  // Built once, on the first call, and shared by later calls; C++ makes the initialization of a
  // local static thread-safe. The keys are views of string literals, which live as long as the
  // program, and they are hashed and compared by content, so a view of equal text from another
  // place finds the same entry. A key holds a single entry, so a repeated name would leave just
  // one of its factories in the table. The values are plain function pointers: no builder exists
  // until defaults() calls one. A dotted name such as "SizedBox.expand" is a whole key of its own
  // and is not derived from "SizedBox".
  static const std::unordered_map<std::string_view, BuilderFactory> table = {
      {"Column", make<ColumnWebBuilder>},
      {"Row", make<RowWebBuilder>},
      {"Flex", make<FlexWebBuilder>},
      {"Expanded", make<ExpandedWebBuilder>},
      {"Flexible", make<FlexibleWebBuilder>},
      {"Spacer", make<SpacerWebBuilder>},
      {"Wrap", make<WrapWebBuilder>},
      {"Stack", make<StackWebBuilder>},
      {"Positioned", make<PositionedWebBuilder>},
      {"Center", make<CenterWebBuilder>},
      {"Align", make<AlignWebBuilder>},
      {"FittedBox", make<FittedBoxWebBuilder>},
      {"FractionallySizedBox", make<FractionallySizedBoxWebBuilder>},
      {"UnconstrainedBox", make<UnconstrainedBoxWebBuilder>},
      {"OverflowBox", make<OverflowBoxWebBuilder>},
      {"ListView", make<ListViewWebBuilder>},
      {"GridView", make<GridViewWebBuilder>},
      {"SingleChildScrollView", make<SingleChildScrollViewWebBuilder>},
      {"SafeArea", named<SafeAreaWebBuilder>},
      {"SliverSafeArea", named<SafeAreaWebBuilder>},
      {"SliverPadding", make<SliverPaddingWebBuilder>},
      {"SliverConstrainedBox", make<SliverConstrainedBoxWebBuilder>},
      {"SliverFillRemaining", make<SliverFillRemainingWebBuilder>},
      {"SliverMainAxisGroup", make<SliverMainAxisGroupWebBuilder>},
      {"Card", make<CardWebBuilder>},
      {"Material", make<MaterialWebBuilder>},
      {"Dialog", make<DialogWebBuilder>},
      {"BottomSheet", make<BottomSheetWebBuilder>},
      {"Drawer", make<DrawerWebBuilder>},
      {"BottomAppBar", make<BottomAppBarWebBuilder>},
      {"Banner", make<BannerWebBuilder>},
      {"Divider", make<DividerWebBuilder>},
      {"Placeholder", make<PlaceholderWebBuilder>},
      {"Visibility", named<VisibilityWebBuilder>},
      {"SliverVisibility", named<VisibilityWebBuilder>},
      {"Offstage", named<OffstageWebBuilder>},
      {"SliverOffstage", named<OffstageWebBuilder>},
      {"Opacity", named<OpacityWebBuilder>},
      {"SliverOpacity", named<OpacityWebBuilder>},
      {"Theme", make<ThemeWebBuilder>},
      {"ColorFiltered", make<ColorFilteredWebBuilder>},
      {"BackdropFilter", make<BackdropFilterWebBuilder>},
      {"ImageFiltered", make<ImageFilteredWebBuilder>},
      {"ShaderMask", make<ShaderMaskWebBuilder>},
      {"Transform", make<TransformWebBuilder>},
      {"InkWell", named<InkWellWebBuilder>},
      {"InkResponse", named<InkWellWebBuilder>},
      {"MouseRegion", make<MouseRegionWebBuilder>},
      {"IgnorePointer", make<IgnorePointerWebBuilder>},
      {"LinearProgressIndicator", make<LinearProgressIndicatorWebBuilder>},
      {"CircularProgressIndicator", make<CircularProgressIndicatorWebBuilder>},
      {"CupertinoActivityIndicator", make<CupertinoActivityIndicatorWebBuilder>},
      {"AnimatedContainer", make<AnimatedContainerWebBuilder>},
      {"AnimatedPositioned", make<AnimatedPositionedWebBuilder>},
      {"AnimatedOpacity", make<AnimatedOpacityWebBuilder>},
      {"AnimatedDecoratedBox", make<AnimatedDecoratedBoxWebBuilder>},
      {"AnimatedSwitcher", named<AnimatedEntranceWebBuilder>},
      {"AnimatedCrossFade", named<AnimatedEntranceWebBuilder>},
      {"Animation", make<AnimationWebBuilder>},
      {"FadeTransition", make<FadeTransitionWebBuilder>},
      {"RotationTransition", make<RotationTransitionWebBuilder>},
      {"ScaleTransition", make<ScaleTransitionWebBuilder>},
      {"SlideTransition", make<SlideTransitionWebBuilder>},
      {"Container", make<ContainerWebBuilder>},
      {"Padding", make<PaddingWebBuilder>},
      {"SizedBox", make<SizedBoxWebBuilder>},
      {"SizedBox.expand", make<SizedBoxExpandWebBuilder>},
      {"SizedBox.shrink", make<SizedBoxShrinkWebBuilder>},
      {"SizedBox.square", make<SizedBoxSquareWebBuilder>},
      {"ConstrainedBox", make<ConstrainedBoxWebBuilder>},
      {"LimitedBox", make<LimitedBoxWebBuilder>},
      {"AspectRatio", make<AspectRatioWebBuilder>},
      {"ClipRRect", make<ClipRRectWebBuilder>},
      {"DecoratedBox", make<DecoratedBoxWebBuilder>},
      {"ColoredBox", make<ColoredBoxWebBuilder>},
      {"IntrinsicWidth", make<IntrinsicWidthWebBuilder>},
      {"IntrinsicHeight", make<IntrinsicHeightWebBuilder>},
      {"Text", named<TextWebBuilder>},
      {"SelectableText", named<TextWebBuilder>},
      {"RichText", make<RichTextWebBuilder>},
      {"Icon", make<IconWebBuilder>},
      {"Image", make<ImageWebBuilder>},
      {"CircleAvatar", make<CircleAvatarWebBuilder>},
      {"Markdown", make<MarkdownWebBuilder>},
      {"ElevatedButton", make<ElevatedButtonWebBuilder>},
      {"FilledButton", make<FilledButtonWebBuilder>},
      {"TextButton", make<TextButtonWebBuilder>},
      {"OutlinedButton", make<OutlinedButtonWebBuilder>},
      {"IconButton", make<IconButtonWebBuilder>},
      {"FloatingActionButton", make<FloatingActionButtonWebBuilder>},
      {"Button", make<ButtonWebBuilder>},
      {"Slider", make<SliderWebBuilder>},
      {"TextField", make<TextFieldWebBuilder>},
      {"TextFormField", make<TextFormFieldWebBuilder>},
      {"Form", make<FormWebBuilder>},
      {"CupertinoTextField", make<CupertinoTextFieldWebBuilder>},
      {"SearchBar", make<SearchBarWebBuilder>},
      {"Checkbox", make<CheckboxWebBuilder>},
      {"Radio", make<RadioWebBuilder>},
      {"Switch", make<SwitchWebBuilder>},
      {"CupertinoSwitch", make<CupertinoSwitchWebBuilder>},
      {"CupertinoSlider", make<CupertinoSliderWebBuilder>},
      {"CupertinoButton", make<CupertinoButtonWebBuilder>},
      {"CupertinoDialogAction", named<CupertinoActionWebBuilder>},
      {"CupertinoActionSheetAction", named<CupertinoActionWebBuilder>},
  };
  return table;
}

}  // namespace

// The names that defaults() walks, which makes this list the gate for the default register. A
// builder that is added to the factory table or to the passthrough list but not named here is
// never created by defaults(). To support a new element, its name goes here and also into exactly
// one of those two places. The vector is built on the first call and returned by reference, so
// callers share one copy, and the views in it stay valid because they point at string literals.
const std::vector<std::string_view>& WebRegister::defaultNames() {
  static const std::vector<std::string_view> names = {"Column",
                                                      "Row",
                                                      "Flex",
                                                      "Center",
                                                      "Padding",
                                                      "SizedBox",
                                                      "SizedBox.expand",
                                                      "SizedBox.shrink",
                                                      "SizedBox.square",
                                                      "Image",
                                                      "Container",
                                                      "Stack",
                                                      "Wrap",
                                                      "Positioned",
                                                      "Align",
                                                      "Expanded",
                                                      "Flexible",
                                                      "Spacer",
                                                      "SingleChildScrollView",
                                                      "ConstrainedBox",
                                                      "AspectRatio",
                                                      "ClipRRect",
                                                      "DecoratedBox",
                                                      "ColoredBox",
                                                      "CircleAvatar",
                                                      "Card",
                                                      "Divider",
                                                      "FittedBox",
                                                      "Icon",
                                                      "Dialog",
                                                      "Text",
                                                      "Markdown",
                                                      "SelectableText",
                                                      "Placeholder",
                                                      "Button",
                                                      "ElevatedButton",
                                                      "FilledButton",
                                                      "TextButton",
                                                      "OutlinedButton",
                                                      "IconButton",
                                                      "FloatingActionButton",
                                                      "TextField",
                                                      "Slider",
                                                      "Checkbox",
                                                      "Radio",
                                                      "Switch",
                                                      "Theme",
                                                      "State",
                                                      "Storage",
                                                      "HttpHeaders",
                                                      "Macros",
                                                      "Chain",
                                                      "JsonData",
                                                      "HttpData",
                                                      "FilterData",
                                                      "MapValue",
                                                      "TimeData",
                                                      "GeoData",
                                                      "AppMainBuilder",
                                                      "AppRoute",
                                                      "ListView",
                                                      "GridView",
                                                      "AnimatedContainer",
                                                      "AnimatedOpacity",
                                                      "AnimatedDecoratedBox",
                                                      "GestureDetector",
                                                      "InkWell",
                                                      "InkResponse",
                                                      "Listener",
                                                      "MouseRegion",
                                                      "AbsorbPointer",
                                                      "IgnorePointer",
                                                      "Tooltip",
                                                      "Semantics",
                                                      "Hero",
                                                      "SafeArea",
                                                      "FocusScope",
                                                      "AutofillGroup",
                                                      "FocusTraversalGroup",
                                                      "FocusTraversalOrder",
                                                      "FocusableActionDetector",
                                                      "PopScope",
                                                      "SliverToBoxAdapter",
                                                      "Scrollbar",
                                                      "SliverPadding",
                                                      "SliverConstrainedBox",
                                                      "SliverMainAxisGroup",
                                                      "SliverFillRemaining",
                                                      "SliverVisibility",
                                                      "SliverOffstage",
                                                      "SliverOpacity",
                                                      "SliverSafeArea",
                                                      "Opacity",
                                                      "Visibility",
                                                      "Offstage",
                                                      "ColorFiltered",
                                                      "BackdropFilter",
                                                      "ImageFiltered",
                                                      "ShaderMask",
                                                      "FractionallySizedBox",
                                                      "LimitedBox",
                                                      "UnconstrainedBox",
                                                      "OverflowBox",
                                                      "Drawer",
                                                      "BottomAppBar",
                                                      "Transform",
                                                      "FadeTransition",
                                                      "RotationTransition",
                                                      "ScaleTransition",
                                                      "SlideTransition",
                                                      "LinearProgressIndicator",
                                                      "CircularProgressIndicator",
                                                      "SearchBar",
                                                      "Banner",
                                                      "RichText",
                                                      "TextFormField",
                                                      "Form",
                                                      "RefreshIndicator",
                                                      "IntrinsicHeight",
                                                      "IntrinsicWidth",
                                                      "InteractiveViewer",
                                                      "MediaQuery",
                                                      "OrientationBuilder",
                                                      "ViewportData",
                                                      "AnimatedCrossFade",
                                                      "AnimatedSwitcher",
                                                      "CupertinoButton",
                                                      "CupertinoSwitch",
                                                      "CupertinoSlider",
                                                      "CupertinoTextField",
                                                      "CupertinoActivityIndicator",
                                                      "CupertinoDialogAction",
                                                      "CupertinoActionSheetAction",
                                                      "Material",
                                                      "BottomSheet",
                                                      "AnimatedPositioned",
                                                      "DefaultTabController",
                                                      "Animation",
                                                      "Baseline",
                                                      "PopupMenuButton"};
  return names;
}

// Creates fresh builder objects on each call and returns the register by value, so a caller can
// add its own builders to the result without touching another register. For example, "Tooltip" is
// in the passthrough list and gets a PassthroughWebBuilder, while "SelectableText" is not, so its
// table entry runs named<TextWebBuilder> with that name. A name that is in neither place is
// skipped without an error here, and the gap shows only later, when builderFor returns null for
// it.
WebRegister WebRegister::defaults() {
  WebRegister result;
  for (std::string_view name : defaultNames()) {
    // The passthrough list is tested first, so it wins over the factory table. Giving one of these
    // elements a real builder therefore takes two steps: add its factory and remove its name from
    // kPassthroughNames, lowering the array size to match. If the size stayed too large, the
    // unused slots would silently hold empty names, and if it were too small, the array would not
    // compile. The search is linear, which costs little for a short list that is scanned only
    // while a register is being filled.
    if (std::find(kPassthroughNames.begin(), kPassthroughNames.end(), name) != kPassthroughNames.end()) {
      // One class serves all these elements, so the element name has to be given to the object; it
      // is the key under which add stores it.
      result.add(std::make_shared<PassthroughWebBuilder>(std::string(name)));
    } else if (auto factory = factories().find(name); factory != factories().end()) {
      // The table is read through find because it is const, and operator[] would need to insert a
      // missing key. The pointer found is called with the list's name, which a `make` factory
      // ignores and a `named` factory hands to its builder.
      result.add(factory->second(name));
    }
  }
  return result;
}

// Files the builder under the name it reports, so no separate key can disagree with it. The
// pointer must not be null, since it is dereferenced at once to read that name. The register
// shares ownership of the builder with whoever else holds the pointer, and it holds it as const:
// builders keep no state between calls, which is what lets one object serve every element of its
// kind.
void WebRegister::add(std::shared_ptr<const WebBuilder> builder) {
  // The name is copied before the pointer is moved. name() returns a reference into the builder,
  // and passing it in the same call as std::move(builder) would leave the order of the two
  // arguments open, so the pointer could already be empty when it was read.
  std::string name = builder->name();
  builders_.set(name, std::move(builder));
}

// Returns a borrowed pointer, or null when nothing is registered under the name; callers have to
// test for null before building. The register keeps the ownership, so the pointer must not be
// deleted, nor used after the register is gone unless something else shares the builder. The
// result is the common base class, which has a name but no build method: a caller has to find out
// whether it is a WebWidgetBuilder, which takes one child node, or a WebMultiBuilder, which takes
// them all.
const WebBuilder* WebRegister::builderFor(const std::string& name) const {
  const auto* builder = builders_.find(name);
  // find yields a pointer to the stored shared_ptr, not to the builder, so there are two levels:
  // the outer pointer is null for an unknown name, and get() then takes the builder out without
  // adding an owner.
  return builder ? builder->get() : nullptr;
}

}  // namespace tovik::web
