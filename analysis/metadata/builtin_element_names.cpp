/*
 * Keeps two fixed name lists and answers whether a name is in one of them. Each list is a static
 * array inside its accessor, returned by reference, so callers can hold on to it without copying.
 * The longer list gets a hash set, filled from the array at the first lookup; the other is
 * searched from start to end. Both checks compare the whole text, case and punctuation included,
 * so a leading star or a suffix after a dot makes a different name. Neither check looks at the
 * other list.
 */
#include "analysis/metadata/builtin_element_names.h"

#include <algorithm>
#include <unordered_set>

namespace tovik::analysis {

const std::array<std::string_view, kBuiltinElementNameCount>& builtinElementNames() {
  // The size comes from the constant in the header, so adding or removing a name means changing
  // both. One name too many does not compile, but one too few does: the last slot becomes an empty
  // view, and isBuiltinElementName would then accept an empty name. The order matters to code that
  // walks the array, not to the lookup.
  static constexpr std::array<std::string_view, kBuiltinElementNameCount> names{
    "Macros", "Chain", "Theme", "MediaQuery", "Form", "TextField", "TextFormField", "*Padding", "*Colored",
    "*Gradient", "Card", "ElevatedButton", "IconButton", "TextButton", "OutlinedButton", "FilledButton",
    "Animation", "AnimatedDecoratedBox", "AnimatedContainer", "AnimatedOpacity", "AnimatedPositioned",
    "AnimatedCrossFade", "AnimatedSwitcher", "AnimatedSize", "Focus", "FocusScope", "FocusableActionDetector",
    "CircularProgressIndicator", "LinearProgressIndicator", "*State", "*Stack", "*Clip", "*Transform",
    "*Opacity", "*Line", "*Rect", "*Circle", "*Arc", "*Polygon", "*Points", "*Path", "*Repeat", "*Animated",
    "*Text", "Text", "RichText", "SelectableText", "Column", "Container", "CircleAvatar", "Center", "Padding",
    "Row", "Flex", "Wrap", "Scrollbar", "RefreshIndicator", "TovikScroll", "SingleChildScrollView",
    "PageView", "CustomScrollView", "SliverAppBar", "FlexibleSpaceBar", "SliverToBoxAdapter", "SliverList",
    "SliverGrid", "Repeat", "SliverList.builder", "SliverGrid.builder", "SliverPadding",
    "SliverMainAxisGroup", "SliverCrossAxisGroup", "SliverLayoutBuilder", "SliverFillRemaining",
    "SliverConstrainedBox", "SliverVisibility", "SliverOffstage", "SliverOpacity", "PinnedHeaderSliver",
    "SliverPersistentHeader", "SliverSafeArea", "SafeArea", "AppBar", "BottomAppBar", "BottomNavigationBar",
    "NavigationBar", "NavigationRail", "Scaffold", "CupertinoNavigationBar", "CupertinoTabBar",
    "CupertinoPageScaffold", "CupertinoListTile", "CupertinoListSection", "CupertinoDatePicker",
    "CupertinoPicker", "CupertinoTimerPicker", "CupertinoAlertDialog", "CupertinoActionSheet",
    "CupertinoDialogAction", "CupertinoActionSheetAction", "AlertDialog", "Dialog", "SimpleDialog", "Drawer",
    "SizedBox", "Slider", "SearchBar", "DropdownMenu", "DropdownButton", "PopupMenuButton",
    "DefaultTabController", "TabBar", "TabBarView", "SizedBox.square", "SizedBox.expand", "SizedBox.shrink",
    "Chip", "ChoiceChip", "FilterChip", "InputChip", "ActionChip", "ExpansionTile", "SegmentedButton",
    "ToggleButtons", "DataTable", "Stepper", "FocusTraversalOrder", "FocusTraversalGroup", "ListTile",
    "SwitchListTile", "CheckboxListTile", "RadioListTile", "ListView", "ListView.builder", "GridView",
    "GridView.builder", "Material", "Opacity", "Badge", "Placeholder", "Expanded", "Flexible",
    "FractionallySizedBox", "ColoredBox", "ConstrainedBox", "LayoutBuilder", "OrientationBuilder",
    "AspectRatio", "IntrinsicHeight", "IntrinsicWidth", "FittedBox", "LimitedBox", "OverflowBox",
    "UnconstrainedBox", "Baseline", "Offstage", "DecoratedBox", "Divider", "Stack", "IndexedStack",
    "Positioned", "ClipRRect", "Image", "Icon", "Align", "Spacer", "Switcher", "MapValue", "Animated",
    "FilterData", "TimeData", "AutofillGroup", "ViewportData", "GeoData", "PermissionData", "Clipboard",
    "CallbackShortcuts", "Popover", "Initializes", "Subscribes", "Ticker", "InView", "Hovered", "ScrollData",
    "PointerData", "Visibility", "State", "Transform", "Tooltip", "Hero", "FadeTransition", "SlideTransition",
    "ScaleTransition", "RotationTransition", "FloatingActionButton", "BottomSheet", "Listener",
    "GestureDetector", "InkWell", "InkResponse", "AbsorbPointer", "IgnorePointer", "MouseRegion",
    "InteractiveViewer", "SnackBar", "MaterialBanner", "Dismissible", "Checkbox", "Radio", "Switch",
    "CupertinoButton", "CupertinoActivityIndicator", "CupertinoTextField", "CupertinoSwitch",
    "CupertinoSlider", "Semantics", "BackdropFilter", "ImageFiltered", "ShaderMask", "ColorFiltered",
    "Banner", "PopScope", "Markdown",
  };
  return names;
}

bool isBuiltinElementName(std::string_view name) {
  // The set holds views rather than copies, which works because the array points at string
  // literals that live as long as the program. "SliverList" and "SliverList.builder" are separate
  // entries, and "sliverlist" matches neither.
  static const std::unordered_set<std::string_view> names(builtinElementNames().begin(), builtinElementNames().end());
  return names.contains(name);
}

const std::array<std::string_view, kNotBuiltElementNameCount>& notBuiltElementNames() {
  // With a count of zero the array has no elements, but its begin and end are still valid and
  // equal, so code that loops over it needs no special case.
  static constexpr std::array<std::string_view, kNotBuiltElementNameCount> names{};
  return names;
}

bool isNotBuiltElementName(std::string_view name) {
  const auto& names = notBuiltElementNames();
  // For an empty list the search stops at once and the answer is false for every name.
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace tovik::analysis
