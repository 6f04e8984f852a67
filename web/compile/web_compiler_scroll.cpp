// Scroll views, slivers, the sliver app bar, the lazy scroll element and the builder lists:
// a page has no viewport protocol, so each becomes a flex or grid box in the page's flow.

#include <cmath>
#include <string_view>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// Macro definitions are builder templates, expanded once per index, so the lookups below must tell
// them apart from ordinary children.
bool scrollIsMacro(const TovikElement& element) {
  return element.kind() == language::TovikElementKind::macros;
}

std::optional<std::string> scrollMacroId(const TovikElement& element) {
  return ElementRead::strAt(element, std::string("id"));
}

// The first macro definition whose id is not one of the other builder roles.
std::shared_ptr<TovikElement> scrollItemBuilder(const TovikElement& element) {
  for (const auto& child : WebCompiler::rawChildren(element)) {
    if (!scrollIsMacro(*child)) continue;
    auto id = scrollMacroId(*child);
    // A macro with no id passes this test, since an empty optional equals none of the three names.
    // An item builder therefore needs no id, while an unknown id is also taken as the item
    // builder.
    if (id == std::optional<std::string>("separatorBuilder") ||
        id == std::optional<std::string>("selectorBuilder") ||
        id == std::optional<std::string>("underlayBuilder")) {
      continue;
    }
    return child;
  }
  return nullptr;
}

// Returns the first match, or null when there is none; scrollItems then puts nothing between the
// items.
std::shared_ptr<TovikElement> scrollSeparatorBuilder(const TovikElement& element) {
  for (const auto& child : WebCompiler::rawChildren(element)) {
    if (scrollIsMacro(*child) && scrollMacroId(*child) == std::optional<std::string>("separatorBuilder"))
      return child;
  }
  return nullptr;
}

// Stretches a scroll view's child across the cross axis; a display-contents node passes it on.
void scrollConstrainChild(WebNode& node, bool horizontal) {
  // A display-contents node generates no box, so a size set on it would do nothing. The recursion
  // goes down through nested ones until it reaches nodes that do have a box.
  const std::string* display = node.styles.find("display");
  if (display && *display == "contents") {
    for (auto& child : node.children) scrollConstrainChild(*child, horizontal);
    return;
  }
  // The cross size replaces whatever the child had, but flex-shrink is only a default. Without it
  // the flex column would squeeze its children to fit, and nothing would overflow for the view to
  // scroll.
  node.styles.set(horizontal ? "height" : "width", "100%");
  if (!node.styles.contains("flex-shrink")) node.styles.set("flex-shrink", "0");
}

// Accepts a number as it is, or text with a leading number: "12px" gives 12, because stod stops at
// the first character it cannot use. Text such as "inf" or "nan" parses but is turned down by the
// finite check, and text that stod throws on ends as nullopt.
std::optional<double> scrollNumberOf(const TovikValue& value) {
  if (value.isNumber()) return value.asDouble();
  if (value.isText()) {
    try {
      std::size_t used = 0;
      double number = std::stod(value.asText(), &used);
      if (used > 0 && std::isfinite(number)) return number;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

// Build-time rows are capped as repeats are: each row is a live expansion.
std::int64_t scrollBoundedCount(WebCompiler& compiler, const std::string& name, std::int64_t count) {
  // Zero and negative counts pass through unchanged, and the callers' loops then run no rounds.
  if (count <= render::kTovikRepeatSafeItemLimit) return count;
  compiler.warn("web_unsupported_value", "`" + name + "`: " + std::to_string(count) +
                                             " items are more than a page builds; the first " +
                                             std::to_string(render::kTovikRepeatSafeItemLimit) +
                                             " are built");
  return render::kTovikRepeatSafeItemLimit;
}

// A spacing that is missing or not a number counts as 0, so the gap property gets a value in
// either case.
std::string scrollGap(const TovikElement& element, const char* name) {
  TovikValue raw = ElementRead::rawAt(element, std::string(name));
  return CssValueParser::px(raw.isNumber() ? raw.asDouble() : 0.0);
}

// Falls back to 1, which makes square cells.
double scrollRatio(const TovikElement& element) {
  TovikValue raw = ElementRead::rawAt(element, std::string("childAspectRatio"));
  return raw.isNumber() ? raw.asDouble() : 1.0;
}

}  // namespace

// Names the edge where content starts in the scroll view now being compiled, which is where a
// pinned header has to stick. A reversed vertical view starts at the bottom, so its headers stick
// to "bottom". The answer depends on state_.scrollAxis, so call it while the header itself is
// being compiled; outside a scroll view it is "top".
std::string WebCompiler::stickyEdge() const {
  if (!state_.scrollAxis) return "top";
  if (state_.scrollAxis->horizontal) return state_.scrollAxis->reverse ? "right" : "left";
  return state_.scrollAxis->reverse ? "bottom" : "top";
}

WebNodePtr WebCompiler::compileScrollView(TovikElement& element) {
  TovikValue physics = ElementRead::rawAt(element, std::string("physics"));
  auto physicsExpression = physics.objectAs<language::TovikExpressionContext>();
  // A reactive physics value has no fixed answer at build time, so its expression is stored. Only
  // a plain "never" turns page scrolling off here. Both go into state_ and, unlike scrollAxis, are
  // not put back when this method returns.
  if (physicsExpression && physicsExpression->isReactive()) {
    state_.scrollPhysics = physicsExpression;
  } else if (ElementRead::strAt(element, std::string("physics")) == std::optional<std::string>("never")) {
    state_.pageScrollOff = true;
  }
  TovikValue direction = ElementRead::rawAt(element, std::string("scrollDirection"));
  // Anything other than the text "horizontal", a missing value included, means a vertical view.
  const bool horizontal = !direction.isNone() && language::tovikTextForm(direction) == "horizontal";
  TovikValue reverseRaw = ElementRead::rawAt(element, std::string("reverse"));
  const bool reverse = reverseRaw.isBool() && reverseRaw.asBool();

  StyleMap styles;
  styles.set("display", "flex");
  // For a horizontal, reversed view this gives "row-reverse", so the first child sits at the
  // right-hand end.
  styles.set("flex-direction", std::string(horizontal ? "row" : "column") + (reverse ? "-reverse" : ""));
  styles.set(horizontal ? "overflow-x" : "overflow-y", "auto");

  // Scroll views can nest, so the outer axis is saved here and put back after the children are
  // compiled. The children read the new axis through stickyEdge and compileSliverCrossAxisGroup.
  auto remembered = state_.scrollAxis;
  state_.scrollAxis = ScrollAxis{horizontal, reverse};
  std::vector<WebNodePtr> nodes;
  try {
    nodes = compileChildren(element);
  } catch (...) {
    // The axis must be restored on a throw as well; otherwise a caller that catches the error
    // would go on compiling siblings with this view's axis.
    state_.scrollAxis = remembered;
    throw;
  }
  state_.scrollAxis = remembered;
  for (auto& node : nodes) scrollConstrainChild(*node, horizontal);
  auto view = makeNode("div", std::move(styles));
  view->children = std::move(nodes);
  return view;
}

// Expands the item builder once per index, with separators in between. With no builder the
// element's ordinary children are used, and itemCount is not read.
std::vector<WebNodePtr> WebCompiler::scrollItems(TovikElement& element) {
  auto itemBuilder = scrollItemBuilder(element);
  if (!itemBuilder) return compileChildren(element);
  std::vector<WebNodePtr> items;
  // A missing itemCount gives 0, hence an empty list.
  const std::int64_t count = readInt(element, "itemCount").value_or(0);
  std::optional<std::int64_t> focused;
  TovikValue autofocus = ElementRead::rawAt(element, std::string("autofocus"));
  // With autofocus off, or without an initialIndex, focused stays empty. An empty optional equals
  // no index, so the comparison in the loop is then false for every item.
  if (autofocus.isBool() && autofocus.asBool()) focused = readInt(element, "initialIndex");
  auto separator = scrollSeparatorBuilder(element);
  // The name is dereferenced for the warning text, so an element that has an item builder must
  // also have a name.
  const std::int64_t bounded = scrollBoundedCount(*this, *element.name, count);
  for (std::int64_t index = 0; index < bounded; ++index) {
    if (auto item = compileTemplateItem(*itemBuilder, index, focused == index))
      items.push_back(std::move(item));
    // Separators go between items and not after the last: three items give item 0, separator 0,
    // item 1, separator 1, item 2. The last one is judged by the bounded count, so a capped list
    // does not end in a separator either. The separator gets the index of the item before it.
    if (separator && index != bounded - 1) {
      if (auto between = compileTemplateItem(*separator, index)) items.push_back(std::move(between));
    }
  }
  return items;
}

// Records a built list together with its template and its count. Both the set and the record hold
// the container's plain address, so the node must stay alive for as long as they are used. Moving
// the owning pointer into a parent is fine, since the node itself does not move.
void WebCompiler::registerClientList(const std::shared_ptr<TovikElement>& itemBuilder,
                                     const TovikElement& element, WebNode& container) {
  state_.clientListNodes.insert(&container);
  ClientList list;
  // The number is the counter's value before the increment, so each registration in this state
  // gets its own.
  list.number = state_.clientListCount++;
  list.container = &container;
  list.itemTemplate = itemBuilder;
  // The raw value is kept here, not the bounded integer that the build loop used.
  list.itemCount = ElementRead::rawAt(element, std::string("itemCount"));
  state_.clientRecords.clientLists.push_back(std::move(list));
}

// A sliver with plain children has no template to repeat, so it is left out of the records.
void WebCompiler::registerSliverClientList(TovikElement& element, WebNode& container) {
  if (auto itemBuilder = scrollItemBuilder(element)) registerClientList(itemBuilder, element, container);
}

WebNodePtr WebCompiler::compileSliverList(TovikElement& element) {
  auto list = makeNode("div");
  list->styles.set("display", "flex");
  list->styles.set("flex-direction", "column");
  list->children = scrollItems(element);
  // Registration comes after the items are built, so a builder list that registers itself while an
  // item is being compiled gets a lower number than this one.
  registerSliverClientList(element, *list);
  return list;
}

WebNodePtr WebCompiler::compileSliverGrid(TovikElement& element) {
  const std::int64_t count = readInt(element, "crossAxisCount").value_or(2);
  const std::string ratio = CssValueParser::trimNumber(scrollRatio(element));
  auto grid = makeNode("div");
  grid->styles.set("display", "grid");
  // A crossAxisCount of 3 gives "repeat(3, 1fr)", three equal columns; the default is 2.
  grid->styles.set("grid-template-columns", "repeat(" + std::to_string(count) + ", 1fr)");
  grid->styles.set("row-gap", scrollGap(element, "mainAxisSpacing"));
  grid->styles.set("column-gap", scrollGap(element, "crossAxisSpacing"));
  grid->children = scrollItems(element);
  for (auto& item : grid->children) {
    // The grid's ratio is only a default: an item that brings its own aspect-ratio keeps it.
    if (!item->styles.contains("aspect-ratio")) item->styles.set("aspect-ratio", ratio);
  }
  registerSliverClientList(element, *grid);
  return grid;
}

// Places the children side by side across the scroll axis, so the flex direction is the opposite
// of the scroll direction: a row in a vertical view, a column in a horizontal one. Each child is
// put in a wrapper that carries its share of the space, which leaves the child's own flex styles
// alone.
WebNodePtr WebCompiler::compileSliverCrossAxisGroup(TovikElement& element) {
  const bool horizontal = state_.scrollAxis && state_.scrollAxis->horizontal;
  auto group = makeNode("div");
  group->styles.set("display", "flex");
  group->styles.set("flex-direction", horizontal ? "column" : "row");
  for (const auto& child : children(element)) {
    WebNodePtr node = compileElement(*child);
    if (!node) continue;
    std::string flex;
    // A fixed extent wins over a flex factor; "0 0" keeps it from growing or shrinking.
    if (auto extent = scrollNumberOf(ElementRead::read(*child, std::string("crossAxisExtent")))) {
      flex = "0 0 " + CssValueParser::px(*extent);
    } else {
      auto factor = scrollNumberOf(ElementRead::read(*child, std::string("crossAxisFlex")));
      // Factors are cut to whole numbers, so 2.7 counts as 2, and a missing factor counts as 1.
      // With a basis of 0% the space is split by factor alone: factors 1 and 2 in 300px give 100px
      // and 200px, as long as the content fits.
      std::int64_t whole = factor ? static_cast<std::int64_t>(std::trunc(*factor)) : 1;
      flex = std::to_string(whole) + " 1 0%";
    }
    auto wrapper = makeNode("div");
    wrapper->styles.set("display", "flex");
    wrapper->styles.set("flex-direction", horizontal ? "row" : "column");
    wrapper->styles.set("flex", flex);
    // Each lane keeps its own length along the scroll axis instead of stretching to that of the
    // longest lane.
    wrapper->styles.set("align-self", "flex-start");
    wrapper->children.push_back(std::move(node));
    group->children.push_back(std::move(wrapper));
  }
  return group;
}

WebNodePtr WebCompiler::compilePinnedHeader(TovikElement& element) {
  WebNodePtr child = passthroughChild(element);
  StyleMap styles;
  styles.set("flex-shrink", "0");
  // An element named PinnedHeaderSliver is pinned by its name alone; others need a truthy
  // `pinned`.
  const bool pinned = element.name == std::optional<std::string>("PinnedHeaderSliver") ||
                      truthy(ElementRead::rawAt(element, std::string("pinned")));
  if (pinned) {
    styles.set("position", "sticky");
    styles.set(stickyEdge(), "0");
    // One above the pinned app bar's z-index of 1, so where the two overlap in the same stacking
    // context the header is painted on top.
    styles.set("z-index", "2");
  }
  // The box takes the maximum extent as its height, with the minimum as a floor. Together with
  // flex-shrink 0 this keeps the enclosing flex column from compressing it.
  if (auto extent = ElementRead::numAt(element, std::string("maxExtent")))
    styles.set("height", CssValueParser::px(*extent));
  if (auto extent = ElementRead::numAt(element, std::string("minExtent")))
    styles.set("min-height", CssValueParser::px(*extent));
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr WebCompiler::compileSliverAppBar(TovikElement& element) {
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("align-items", "center");
  styles.set("gap", "16px");
  styles.set("padding", "0 16px");
  auto expanded = ElementRead::numAt(element, std::string("expandedHeight"));
  // An expandedHeight replaces the 56px default outright, and because it is a minimum, taller
  // content can still stretch the bar.
  styles.set("min-height", expanded ? CssValueParser::px(*expanded) : "56px");
  styles.set(
      "background",
      CssValueParser::color(ElementRead::rawAt(element, std::string("backgroundColor"))).value_or("#6200ee"));
  styles.set(
      "color",
      CssValueParser::color(ElementRead::rawAt(element, std::string("foregroundColor"))).value_or("#ffffff"));
  styles.set("flex-shrink", "0");
  if (truthy(ElementRead::rawAt(element, std::string("pinned")))) {
    styles.set("position", "sticky");
    styles.set(stickyEdge(), "0");
    styles.set("z-index", "1");
  }
  auto bar = makeNode("div", std::move(styles));
  if (auto leading = compileSlot(element, "leading")) bar->children.push_back(std::move(leading));
  if (auto title = compileSlot(element, "title")) {
    // A growing title takes up the free width and so pushes the actions to the far end. The zero
    // min-width lets it become narrower than its text; by default a flex item refuses to shrink
    // below its content.
    if (!title->styles.contains("flex")) title->styles.set("flex", "1");
    if (!title->styles.contains("min-width")) title->styles.set("min-width", "0");
    bar->children.push_back(std::move(title));
  }
  for (const auto& action : childrenById(element, "action")) {
    if (auto node = compileElement(*action)) bar->children.push_back(std::move(node));
  }
  // The flexible space is a backdrop: taken out of the flow, stretched over the whole bar and kept
  // at z-index 0, so it takes no room in the flex row.
  if (auto space = compileSlot(element, "flexibleSpace")) {
    space->styles.set("position", "absolute");
    space->styles.set("inset", "0");
    space->styles.set("z-index", "0");
    // The backdrop needs a positioned ancestor to fill. A pinned bar is already sticky, which
    // counts as positioned, and overwriting that with relative would unpin it.
    if (!bar->styles.contains("position")) bar->styles.set("position", "relative");
    bar->styles.set("overflow", "hidden");
    // The nodes already in the bar are lifted to z-index 1, or the backdrop would be painted over
    // them. Values they set themselves are kept.
    for (auto& node : bar->children) {
      if (!node->styles.contains("position")) node->styles.set("position", "relative");
      if (!node->styles.contains("z-index")) node->styles.set("z-index", "1");
    }
    bar->children.insert(bar->children.begin(), std::move(space));
  }
  return bar;
}

// Both children are absolutely positioned and add no height, so the bar takes its size from its
// parent. If the app bar then changes this node's position to absolute, it still anchors them.
WebNodePtr WebCompiler::compileFlexibleSpaceBar(TovikElement& element) {
  auto bar = makeNode("div");
  bar->styles.set("position", "relative");
  bar->styles.set("width", "100%");
  bar->styles.set("height", "100%");
  if (auto background = compileSlot(element, "background")) {
    background->styles.set("position", "absolute");
    background->styles.set("inset", "0");
    bar->children.push_back(std::move(background));
  }
  // The title is added after the background, and with equal stacking the later node is painted on
  // top.
  if (auto title = compileSlot(element, "title")) {
    title->styles.set("position", "absolute");
    title->styles.set("left", "16px");
    title->styles.set("right", "16px");
    title->styles.set("bottom", "16px");
    if (truthy(ElementRead::rawAt(element, std::string("centerTitle"))))
      title->styles.set("text-align", "center");
    bar->children.push_back(std::move(title));
  }
  return bar;
}

WebNodePtr WebCompiler::compileTovikScroll(TovikElement& element) {
  auto config = ElementRead::objAt(element, "config");
  // Without a config object every setting reads as none, so the element becomes a plain vertical
  // list with no gap.
  auto setting = [&](const char* name) {
    return config ? ElementRead::rawAt(*config, std::string(name)) : TovikValue();
  };
  std::optional<std::string> spacing;
  // Zero and negative spacing are treated as not given.
  if (TovikValue raw = setting("spacing"); raw.isNumber() && raw.asDouble() > 0)
    spacing = CssValueParser::px(raw.asDouble());
  TovikValue delegateRaw = setting("gridDelegate");
  if (delegateRaw.isNone()) {
    const bool horizontal = config && ElementRead::strAt(*config, std::string("direction")) ==
                                          std::optional<std::string>("horizontal");
    auto list = makeNode("div");
    list->styles.set("display", "flex");
    list->styles.set("flex-direction", horizontal ? "row" : "column");
    list->styles.set(horizontal ? "overflow-x" : "overflow-y", "auto");
    if (spacing) list->styles.set("gap", *spacing);
    if (config) {
      if (auto padding = CssValueParser::edgeInsets(ElementRead::objAt(*config, "padding").get()))
        list->styles.set("padding", *padding);
    }
    list->children = scrollItems(element);
    for (auto& item : list->children) {
      // Set without a check, unlike in scrollConstrainChild: items fill the cross axis and keep
      // their length, so the list overflows and scrolls.
      item->styles.set(horizontal ? "height" : "width", "100%");
      item->styles.set("flex-shrink", "0");
    }
    return list;
  }
  const auto* delegate = delegateRaw.objectPtr<TovikElement>();
  // A missing delegate selects the list form above, but one that is present and not an element
  // stops the compile with an exception.
  if (!delegate) throw std::invalid_argument("TovikScroll: `gridDelegate` must be an element");
  std::optional<std::string> kind;
  if (!delegate->positional.empty() && !delegate->positional[0].isNone())
    kind = language::tovikTextForm(delegate->positional[0]);
  // The delegate's first positional value is its kind and the second a number, which is a column
  // count or, for "maxExtent", a width in pixels. The default of 2 stays when the number is
  // missing or unusable.
  std::int64_t columns = 2;
  if (delegate->positional.size() > 1) {
    const TovikValue& second = delegate->positional[1];
    // The bound sits just under the largest 64-bit integer, about 9.22e18. Converting a double
    // beyond that range, or one that is not finite, is undefined behaviour.
    if (second.isNumber() && std::isfinite(second.asDouble()) && std::fabs(second.asDouble()) < 9.2e18) {
      columns = static_cast<std::int64_t>(std::trunc(second.asDouble()));
    } else if (!second.isNone()) {
      try {
        std::size_t used = 0;
        std::string text = language::tovikTextForm(second);
        long long parsed = std::stoll(text, &used);
        // The whole text has to be a number: "3" is taken, while "3px" leaves the default. This is
        // stricter than scrollNumberOf.
        if (used == text.size()) columns = parsed;
      } catch (const std::exception&) {
      }
    }
  }
  auto grid = makeNode("div");
  grid->styles.set("display", "grid");
  if (kind == std::optional<std::string>("maxExtent")) {
    // The minimum width is 80% of the extent: 200 gives 160px, so a 500px grid without gaps holds
    // three columns, which 1fr then widens to fill the row. The inner min(100%, ...) keeps a
    // single column from overflowing a grid narrower than 160px.
    grid->styles.set("grid-template-columns",
                     "repeat(auto-fill, minmax(min(100%, " +
                         std::to_string(std::llround(static_cast<double>(columns) * 0.8)) + "px), 1fr))");
  } else {
    grid->styles.set("grid-template-columns", "repeat(" + std::to_string(columns) + ", 1fr)");
  }
  grid->styles.set("row-gap", spacing.value_or("0"));
  TovikValue cross = setting("crossSpacing");
  grid->styles.set("column-gap",
                   cross.isNumber() && cross.asDouble() > 0 ? CssValueParser::px(cross.asDouble()) : "0");
  grid->styles.set("overflow-y", "auto");
  // Rows are packed at the top; the default would stretch them when the grid is taller than its
  // content.
  grid->styles.set("align-content", "start");
  grid->children = scrollItems(element);
  return grid;
}

WebNodePtr WebCompiler::compileListBuilder(TovikElement& element) {
  return compileBuilderList(element, false);
}

WebNodePtr WebCompiler::compileGridBuilder(TovikElement& element) {
  return compileBuilderList(element, true);
}

// Shared by the list and grid builders. Only the template's items are built, so without a macro
// child the result is an empty "ul" that is not registered.
WebNodePtr WebCompiler::compileBuilderList(TovikElement& element, bool grid) {
  std::shared_ptr<TovikElement> itemBuilder;
  for (const auto& child : rawChildren(element)) {
    // The first macro is taken whatever its id, whereas scrollItemBuilder skips the named roles.
    if (scrollIsMacro(*child)) {
      itemBuilder = child;
      break;
    }
  }
  std::vector<WebNodePtr> items;
  if (itemBuilder) {
    const std::int64_t count =
        scrollBoundedCount(*this, *element.name, readInt(element, "itemCount").value_or(0));
    for (std::int64_t index = 0; index < count; ++index) {
      WebNodePtr item = compileTemplateItem(*itemBuilder, index);
      if (!item) continue;
      // A "ul" should hold "li" elements, so a div is simply retagged. Any other tag keeps its
      // meaning and gets an "li" around it, whose display-contents style lets the inner node take
      // part in the list's layout directly.
      if (item->tag == "div") {
        item->tag = "li";
        items.push_back(std::move(item));
      } else {
        auto row = makeNode("li");
        row->styles.set("display", "contents");
        row->children.push_back(std::move(item));
        items.push_back(std::move(row));
      }
    }
  }
  auto list = makeNode("ul");
  if (grid) {
    const std::int64_t count = readInt(element, "crossAxisCount").value_or(2);
    const std::string ratio = CssValueParser::trimNumber(scrollRatio(element));
    for (auto& item : items) {
      if (!item->styles.contains("aspect-ratio")) item->styles.set("aspect-ratio", ratio);
    }
    list->styles.set("display", "grid");
    list->styles.set("grid-template-columns", "repeat(" + std::to_string(count) + ", 1fr)");
    list->styles.set("align-content", "start");
    // The grid clips what overflows, while the list form below scrolls it.
    list->styles.set("overflow", "hidden");
    list->styles.set("row-gap", scrollGap(element, "mainAxisSpacing"));
    list->styles.set("column-gap", scrollGap(element, "crossAxisSpacing"));
  } else {
    list->styles.set("display", "flex");
    list->styles.set("flex-direction", "column");
    list->styles.set("overflow", "auto");
  }
  list->children = std::move(items);
  if (itemBuilder) registerClientList(itemBuilder, element, *list);
  return list;
}

}  // namespace tovik::web
