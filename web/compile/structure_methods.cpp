// The element names that the compiler's own structure methods compile instead of a web
// builder, and the readers those methods share.

#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "web/ambient/material_text_scale.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

// Returns the member to call for the element, or null when none of these methods takes it. The
// element must have a name, and the name is compared whole, so "SliverList" and
// "SliverList.builder" need an entry each.
WebCompiler::StructureMethod WebCompiler::structureMethodFor(const TovikElement& element) {
  const std::string& name = *element.name;
  // Here the name alone does not decide: an Animated without a true `loop` gives null and is left
  // to the caller.
  if (name == "Animated")
    return boolParam(element, "loop", false) ? &WebCompiler::compileAnimatedLoop : nullptr;
  // Built once, on the first call, and shared by all compilers, so it may hold member pointers but
  // nothing that belongs to one page.
  static const std::unordered_map<std::string, StructureMethod> methods = {
      {"CustomScrollView", &WebCompiler::compileScrollView},
      {"SliverList", &WebCompiler::compileSliverList},
      {"SliverList.builder", &WebCompiler::compileSliverList},
      {"SliverGrid", &WebCompiler::compileSliverGrid},
      {"SliverGrid.builder", &WebCompiler::compileSliverGrid},
      {"SliverCrossAxisGroup", &WebCompiler::compileSliverCrossAxisGroup},
      {"PinnedHeaderSliver", &WebCompiler::compilePinnedHeader},
      {"SliverPersistentHeader", &WebCompiler::compilePinnedHeader},
      {"SliverAppBar", &WebCompiler::compileSliverAppBar},
      {"FlexibleSpaceBar", &WebCompiler::compileFlexibleSpaceBar},
      {"TovikScroll", &WebCompiler::compileTovikScroll},
      {"ListView.builder", &WebCompiler::compileListBuilder},
      {"GridView.builder", &WebCompiler::compileGridBuilder},
      {"Scaffold", &WebCompiler::compileScaffold},
      {"CupertinoPageScaffold", &WebCompiler::compileCupertinoPageScaffold},
      {"AppBar", &WebCompiler::compileAppBar},
      {"BottomNavigationBar", &WebCompiler::compileBottomNav},
      {"NavigationBar", &WebCompiler::compileBottomNav},
      {"CupertinoNavigationBar", &WebCompiler::compileCupertinoNavBar},
      {"AlertDialog", &WebCompiler::compileDialog},
      {"SimpleDialog", &WebCompiler::compileDialog},
      {"CupertinoAlertDialog", &WebCompiler::compileCupertinoAlertDialog},
      {"CupertinoActionSheet", &WebCompiler::compileCupertinoActionSheet},
      {"MaterialBanner", &WebCompiler::compileMaterialBanner},
      {"SnackBar", &WebCompiler::compileSnackBar},
      {"SegmentedButton", &WebCompiler::compileSegmented},
      {"ToggleButtons", &WebCompiler::compileSegmented},
      {"Stepper", &WebCompiler::compileStepper},
      {"ExpansionTile", &WebCompiler::compileExpansionTile},
      {"DropdownButton", &WebCompiler::compileDropdown},
      {"DropdownMenu", &WebCompiler::compileDropdown},
      {"TabBar", &WebCompiler::compileTabBar},
      {"TabBarView", &WebCompiler::compileTabBarView},
      {"PageView", &WebCompiler::compilePageView},
      {"DataTable", &WebCompiler::compileDataTable},
      {"CupertinoPicker", &WebCompiler::compileCupertinoPicker},
      {"CupertinoDatePicker", &WebCompiler::compileCupertinoPicker},
      {"CupertinoListTile", &WebCompiler::compileCupertinoTile},
      {"CupertinoListSection", &WebCompiler::compileCupertinoSection},
      {"LayoutBuilder", &WebCompiler::compileLayoutBuilder},
      {"SliverLayoutBuilder", &WebCompiler::compileLayoutBuilder},
      {"AnimatedSize", &WebCompiler::compileAnimatedSize},
      {"AnimatedCrossFade", &WebCompiler::compileAnimatedCrossFade},
      {"Popover", &WebCompiler::compilePopover},
      {"Dismissible", &WebCompiler::compileDismissible},
      {"ListTile", &WebCompiler::compileListTile},
      {"SwitchListTile", &WebCompiler::compileListTileControl},
      {"CheckboxListTile", &WebCompiler::compileListTileControl},
      {"RadioListTile", &WebCompiler::compileListTileControl},
      {"Chip", &WebCompiler::compileChip},
      {"ActionChip", &WebCompiler::compileChip},
      {"ChoiceChip", &WebCompiler::compileChip},
      {"FilterChip", &WebCompiler::compileChip},
      {"InputChip", &WebCompiler::compileChip},
  };
  if (auto found = methods.find(name); found != methods.end()) return found->second;
  // Only the paint compiler's own names start a paint tree: any other `*` name would be bridged
  // back to the dispatch and come round again.
  static const std::unordered_set<std::string> paintNames = {
      "*Line", "*Rect",  "*Circle", "*Arc",       "*Polygon", "*Points",  "*Path",  "*Colored", "*Gradient",
      "*Text", "*Stack", "*Clip",   "*Transform", "*Opacity", "*Padding", "*State", "*Repeat",  "*Animated"};
  if (paintNames.contains(name)) return &WebCompiler::compilePaintRoot;
  return nullptr;
}

// Keeps the order of children(). Several children with the same id all come back, and no match
// gives an empty list.
std::vector<std::shared_ptr<TovikElement>> WebCompiler::childrenById(const TovikElement& element,
                                                                     const std::string& id) const {
  std::vector<std::shared_ptr<TovikElement>> out;
  for (const auto& child : children(element)) {
    // Both sides are optionals, so a child without an id fails the test even when the wanted id is
    // empty.
    if (ElementRead::strAt(*child, std::string("id")) == std::optional<std::string>(id)) out.push_back(child);
  }
  return out;
}

std::vector<std::shared_ptr<TovikElement>> WebCompiler::rawChildren(const TovikElement& element) {
  std::vector<std::shared_ptr<TovikElement>> out;
  // An element that is neither a single-child, a multi-child nor a root kind gives an empty list,
  // whatever it holds.
  if (!element.isSingleChildKind() && !element.isMultiChildKind() &&
      element.kind() != language::TovikElementKind::root) {
    return out;
  }
  for (const auto& child : element.childElements()) {
    // Null children are left out here too, so callers can use the entries without a check of their
    // own.
    if (child && child->kind() != language::TovikElementKind::object) out.push_back(child);
  }
  return out;
}

namespace {

// Reads the whole trimmed text as one integer. "-0x1F" loses its sign, then its prefix, and "1F"
// in base 16 gives 31, so the result is -31; "12px" gives none.
std::optional<std::int64_t> structureParsedInt(const std::string& text) {
  std::string_view view = base::trim(text);
  bool negative = false;
  // The sign comes off first because from_chars takes no "+", and because a sign in front would
  // hide the 0x prefix from the test below.
  if (!view.empty() && (view.front() == '+' || view.front() == '-')) {
    negative = view.front() == '-';
    view.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal; parsing then stops at the
  // "x" and the result is none.
  if (view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X')) {
    base = 16;
    view.remove_prefix(2);
  }
  if (view.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value, base);
  // The error covers a text without digits and a number too large for 64 bits; the end check turns
  // down anything left over after the digits.
  if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

// An integer passes through, a real is cut towards zero (2.9 gives 2, -2.9 gives -2), and any
// other value is parsed from its text form. The text "2.9" gives none, since the parser stops at
// the point.
std::optional<std::int64_t> WebCompiler::readInt(const TovikElement& element, const std::string& name) {
  TovikValue value;
  // A parameter whose reading throws counts as one without an integer value, so callers have a
  // single failure case to handle.
  try {
    value = ElementRead::read(element, name);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (value.isInt()) return value.asInt();
  if (value.isReal()) {
    // The cast below is undefined for NaN, infinity and values outside 64 bits. The limit lies a
    // little under 2^63, about 9.223e18, so that a double near the edge cannot slip past it.
    double number = value.asReal();
    // A number beyond the integer range has no integer reading.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(number));
  }
  // A none value is passed on as empty text, which parses to none, so its text form plays no part.
  return structureParsedInt(value.isNone() ? std::string() : language::tovikTextForm(value));
}

// Builds a separate copy of a macro template for one index and compiles it. A made-up usage
// element under a new root takes the place of a usage on the page. The result is null when the
// template is not a macro definition or when the copy compiles to no node.
WebNodePtr WebCompiler::compileTemplateItem(TovikElement& itemTemplate, std::int64_t index, bool focused) {
  auto* definition = dynamic_cast<language::TovikMacrosElement*>(&itemTemplate);
  if (!definition) return nullptr;
  auto root = std::make_shared<language::TovikRootElement>();
  // Names the item does not declare resolve as they would around the template.
  root->parent = &itemTemplate;
  // A template that has no root of its own leaves the new root's resolver as it is.
  if (itemTemplate.root) root->resolver = itemTemplate.root->resolver;
  auto usage = std::make_shared<language::TovikSingleElement>();
  usage->params.set("index", TovikValue(index));
  // An item without focus gets no `isFocused` parameter at all, not one set to false.
  if (focused) usage->params.set("isFocused", TovikValue(true));
  root->addChild(usage);
  auto built =
      language::TovikElementParser::createElementFromMacros(*usage, *definition, definition->parseDepth);
  // The built element gets the same parameters as its usage, so the index can be read from either
  // of them.
  built->params.set("index", TovikValue(index));
  if (focused) built->params.set("isFocused", TovikValue(true));
  // The state has to own the root, as the local pointer ends with this call while later passes
  // still work on the tree. The origin model also finds the item's handlers through this list.
  state_.symbolicRoots.push_back(root);
  // Mounting comes after the parameters are set and before the compile, which needs a mounted
  // tree.
  mountTree(*root);
  WebNodePtr node = compileElement(*built);
  if (node) node->attributes.set("data-tovik-item", std::to_string(index));
  return node;
}

// Compiles the slot child with this id and fills in text defaults; an empty slot gives null. A
// text style takes precedence: when it is given, `fontSize` is ignored.
WebNodePtr WebCompiler::listTileSlot(TovikElement& element, const std::string& id,
                                     const std::optional<std::string>& textStyle,
                                     const std::optional<std::string>& fontSize,
                                     const std::optional<std::string>& colour) {
  WebNodePtr node = compileSlot(element, id);
  if (!node) return nullptr;
  if (textStyle) {
    applyM3Text(*node, *textStyle);
  } else if (fontSize && !node->styles.contains("font-size")) {
    node->styles.set("font-size", *fontSize);
  }
  // Tested after the text style is applied, so a colour that is on the node by then is kept.
  if (colour && !node->styles.contains("color")) node->styles.set("color", *colour);
  return node;
}

}  // namespace tovik::web
