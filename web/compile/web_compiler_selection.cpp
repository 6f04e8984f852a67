// Selection and expansion controls shown in their build-time state: segmented and toggle
// buttons, steppers, expansion tiles, dropdowns, tab bars and page views.

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// A raw parameter as text; none stays none so that two absent values compare equal.
std::optional<std::string> selectionRawText(const TovikElement& element, const char* name) {
  TovikValue raw = ElementRead::rawAt(element, std::string(name));
  if (raw.isNone()) return std::nullopt;
  return language::tovikTextForm(raw);
}

// A null node still gives an empty cell, so a choice that compiles to nothing keeps its place in
// the row.
WebNodePtr selectionCell(WebNodePtr node, bool selected) {
  auto cell = makeNode("div");
  cell->styles.set("display", "flex");
  cell->styles.set("align-items", "center");
  cell->styles.set("justify-content", "center");
  cell->styles.set("padding", "8px 16px");
  cell->styles.set("border", "1px solid #79747e");
  cell->styles.set("background", selected ? "#e8def8" : "transparent");
  cell->styles.set("color", "#1d1b20");
  if (node) cell->children.push_back(std::move(node));
  return cell;
}

// A complete step shows a tick in place of its number, which counts from one: index 0 shows "1".
// Active and complete share the same fill, so the tick is what tells them apart.
WebNodePtr selectionBadge(std::size_t index, bool active, bool complete) {
  auto badge = makeNode("div");
  badge->text = complete ? "✓" : std::to_string(index + 1);
  badge->styles.set("width", "24px");
  badge->styles.set("height", "24px");
  badge->styles.set("border-radius", "50%");
  badge->styles.set("background", active || complete ? "#6200ee" : "rgba(0,0,0,0.38)");
  badge->styles.set("color", "#ffffff");
  badge->styles.set("display", "flex");
  badge->styles.set("align-items", "center");
  badge->styles.set("justify-content", "center");
  badge->styles.set("font-size", "12px");
  // Keeps the badge a 24px circle when a long title next to it takes up the row.
  badge->styles.set("flex-shrink", "0");
  return badge;
}

WebNodePtr selectionChevron() {
  auto chevron = makeNode("span");
  chevron->text = "▾";
  chevron->styles.set("color", "rgba(0,0,0,0.54)");
  return chevron;
}

}  // namespace

// Builds one cell per choice in two ways. ToggleButtons matches its children by position against a
// list of flags, while the other form compares each segment's value with the selected one.
WebNodePtr WebCompiler::compileSegmented(TovikElement& element) {
  auto row = makeNode("div");
  std::string radius;
  if (element.name == std::optional<std::string>("ToggleButtons")) {
    std::vector<bool> flags;
    // The flags are read as text and split at commas: "true, false,true" gives true, false, true,
    // because each piece is trimmed first. A piece that is not exactly "true" counts as false, and
    // empty or missing text gives a single false flag.
    std::string text = selectionRawText(element, "isSelected").value_or("");
    std::size_t start = 0;
    while (true) {
      std::size_t comma = text.find(',', start);
      std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      flags.push_back(base::trim(piece) == "true");
      // The test comes after the push, so the piece following the last comma is kept as well.
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    auto nodes = compileChildren(element);
    // There may be fewer flags than children. The size check comes first, so a child without a
    // flag is drawn unselected, and surplus flags are ignored.
    for (std::size_t i = 0; i < nodes.size(); ++i)
      row->children.push_back(selectionCell(std::move(nodes[i]), i < flags.size() && flags[i]));
    auto corner = ElementRead::numAt(element, std::string("borderRadius"));
    radius = corner ? CssValueParser::px(*corner) : "0";
  } else {
    // The comparison is made on text forms. When `selected` is absent, a segment that has no value
    // of its own matches it and is drawn selected; several segments with the same value are all
    // highlighted.
    auto selected = selectionRawText(element, "selected");
    for (const auto& segment : childrenById(element, "segment")) {
      row->children.push_back(
          selectionCell(compileElement(*segment), selectionRawText(*segment, "value") == selected));
    }
    radius = "20px";
  }
  row->styles.set("display", "inline-flex");
  row->styles.set("border-radius", radius);
  // The cells have square corners of their own, so the row must clip them for its radius to show.
  row->styles.set("overflow", "hidden");
  return row;
}

// Works out the state of every step first, then lays the steps out in one of two ways: a header
// strip above one shared panel, or rows that each hold their own content. There are no handlers
// here; the result shows the steps as they stand at build time.
WebNodePtr WebCompiler::compileStepper(TovikElement& element) {
  const std::int64_t current = readInt(element, "currentStep").value_or(0);
  const auto steps = childrenById(element, "step");
  // Any other type, a missing one included, gives the vertical layout.
  const bool horizontal = selectionRawText(element, "type") == std::optional<std::string>("horizontal");
  struct StepFacts {
    bool active;
    bool complete;
    std::string title;
  };
  // facts[i] describes steps[i]. The loops below index both lists with the same i, so the two must
  // keep the same length and order.
  std::vector<StepFacts> facts;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const TovikElement& step = *steps[i];
    // A step is active when it is the current one or is flagged itself, so several can be active
    // at once. With currentStep 1 and isActive set on step 2, both are shown open. A currentStep
    // outside the list matches no step and leaves only the flags.
    facts.push_back(
        {static_cast<std::int64_t>(i) == current || truthy(ElementRead::rawAt(step, std::string("isActive"))),
         selectionRawText(step, "state") == std::optional<std::string>("complete"),
         selectionRawText(step, "title").value_or("")});
  }
  auto stepper = makeNode("div");
  if (horizontal) {
    auto header = makeNode("div");
    for (std::size_t i = 0; i < steps.size(); ++i) {
      auto item = makeNode("div");
      item->styles.set("display", "flex");
      item->styles.set("align-items", "center");
      item->styles.set("gap", "8px");
      item->styles.set("flex-shrink", "0");
      item->children.push_back(selectionBadge(i, facts[i].active, facts[i].complete));
      auto title = makeNode("span");
      title->text = facts[i].title;
      title->styles.set("font-weight", facts[i].active ? "600" : "400");
      item->children.push_back(std::move(title));
      header->children.push_back(std::move(item));
      // Connectors go between steps and not after the last one, so three steps give five header
      // children.
      if (i + 1 < steps.size()) {
        auto connector = makeNode("div");
        // The connectors share the width that is left over, which spreads the steps across the
        // header; the steps themselves do not shrink.
        connector->styles.set("flex", "1");
        connector->styles.set("height", "1px");
        connector->styles.set("background", "#bdbdbd");
        connector->styles.set("margin", "0 12px");
        header->children.push_back(std::move(connector));
      }
    }
    header->styles.set("display", "flex");
    header->styles.set("align-items", "center");
    header->styles.set("padding", "24px");
    header->styles.set("background", CssValueParser::themed("backgroundSurface", "#ffffff"));
    header->styles.set("box-shadow", "0 2px 6px rgba(0,0,0,0.28)");
    auto content = makeNode("div");
    content->styles.set("padding", "24px");
    content->styles.set("text-align", "center");
    content->styles.set("font-size", "14px");
    content->styles.set("letter-spacing", "0.25px");
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // Children of inactive steps are not compiled at all, so they leave nothing in the page. If
      // several steps are active, their content follows in step order inside the same panel.
      if (!facts[i].active) continue;
      for (auto& node : compileChildren(*steps[i])) content->children.push_back(std::move(node));
    }
    stepper->styles.set("display", "flex");
    stepper->styles.set("flex-direction", "column");
    stepper->children.push_back(std::move(header));
    stepper->children.push_back(std::move(content));
    // The horizontal form ends here; what follows builds the vertical one.
    return stepper;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    auto row = makeNode("div");
    row->styles.set("display", "flex");
    row->styles.set("gap", "12px");
    row->styles.set("padding", "8px 0");
    row->children.push_back(selectionBadge(i, facts[i].active, facts[i].complete));
    auto column = makeNode("div");
    column->styles.set("display", "flex");
    column->styles.set("flex-direction", "column");
    column->styles.set("gap", "4px");
    auto title = makeNode("div");
    title->text = facts[i].title;
    title->styles.set("font-weight", facts[i].active ? "600" : "400");
    column->children.push_back(std::move(title));
    // In this layout an active step's content goes straight under its own title, beside the badge,
    // and an inactive step shows just the title.
    if (facts[i].active) {
      for (auto& node : compileChildren(*steps[i])) column->children.push_back(std::move(node));
    }
    row->children.push_back(std::move(column));
    stepper->children.push_back(std::move(row));
  }
  stepper->styles.set("display", "flex");
  stepper->styles.set("flex-direction", "column");
  stepper->styles.set("padding", "8px 16px");
  return stepper;
}

// Builds the tile as it looks at first: a header row and, if it starts expanded, the body below
// it.
WebNodePtr WebCompiler::compileExpansionTile(TovikElement& element) {
  const bool expanded = truthy(ElementRead::rawAt(element, std::string("initiallyExpanded")));
  auto colour = [&](const char* name) {
    return CssValueParser::color(ElementRead::read(element, std::string(name)));
  };
  // The background is taken from the parameter for the current state alone. With that one unset
  // the tile gets no background, even if the other is given.
  auto background = colour(expanded ? "backgroundColor" : "collapsedBackgroundColor");
  auto text = colour("textColor");
  // Unlike the background, the text and icon colours prefer the expanded parameter in both states
  // and use the collapsed one as a fallback.
  if (!text) text = colour("collapsedTextColor");
  auto icon = colour("iconColor");
  if (!icon) icon = colour("collapsedIconColor");
  auto title = listTileSlot(element, "title", std::nullopt, std::string("16px"), text);
  // The subtitle takes the same text colour when there is one and a muted grey otherwise, while
  // the title is handed the colour as it is, set or not.
  auto subtitle =
      listTileSlot(element, "subtitle", std::nullopt, std::string("13px"), text.value_or("rgba(0,0,0,0.6)"));
  auto chevron = makeNode("span");
  chevron->text = "▾";
  // The same arrow serves both states: it points down when collapsed and is turned half way round
  // when expanded.
  chevron->styles.set("transform", expanded ? "rotate(180deg)" : "none");
  chevron->styles.set("color", icon.value_or("rgba(0,0,0,0.54)"));
  auto header = makeNode("div");
  header->styles.set("display", "flex");
  header->styles.set("align-items", "center");
  header->styles.set("gap", "8px");
  // This test has to come before the subtitle is moved into the column below, because the pointer
  // no longer tells afterwards whether there was one.
  header->styles.set("min-height", subtitle ? "72px" : "56px");
  header->styles.set("padding", "8px 16px");
  header->styles.set("box-sizing", "border-box");
  auto texts = makeNode("div");
  // The growing text column pushes the arrow to the far end of the header.
  texts->styles.set("flex", "1");
  texts->styles.set("display", "flex");
  texts->styles.set("flex-direction", "column");
  if (title) texts->children.push_back(std::move(title));
  if (subtitle) texts->children.push_back(std::move(subtitle));
  header->children.push_back(std::move(texts));
  header->children.push_back(std::move(chevron));
  auto tile = makeNode("div");
  tile->styles.set("display", "flex");
  tile->styles.set("flex-direction", "column");
  if (background) tile->styles.set("background", *background);
  tile->children.push_back(std::move(header));
  // A collapsed tile leaves its body out of the page instead of hiding it.
  if (expanded) {
    for (const auto& child : children(element)) {
      auto id = ElementRead::strAt(*child, std::string("id"));
      // Title and subtitle are also children of the element and are already in the header; without
      // this check they would appear a second time in the body.
      if (id == std::optional<std::string>("title") || id == std::optional<std::string>("subtitle")) continue;
      if (auto node = compileElement(*child)) tile->children.push_back(std::move(node));
    }
  }
  return tile;
}

// Shows the closed control with its chosen entry; the other choices are not put on the page.
// DropdownMenu becomes an outlined box with a label, and the other form an underlined field. They
// also differ in the child id and the parameter that holds the selection.
WebNodePtr WebCompiler::compileDropdown(TovikElement& element) {
  const bool menu = element.name == std::optional<std::string>("DropdownMenu");
  const auto items = childrenById(element, menu ? "entry" : "item");
  auto selected = selectionRawText(element, menu ? "initialSelection" : "value");
  std::shared_ptr<TovikElement> chosen;
  // The loop does not stop at a match, so with duplicate values the last one wins: for values a,
  // b, b and selection b, the third item is shown. With no selection given, an item that has no
  // value matches too.
  for (const auto& item : items) {
    if (selectionRawText(*item, "value") == selected) chosen = item;
  }
  // A plain dropdown falls back to its first item, whereas a menu stays unchosen so that its label
  // can fill the field.
  if (!chosen && !menu && !items.empty()) chosen = items.front();
  WebNodePtr shown;
  if (chosen) {
    shown = compileElement(*chosen);
    // An item that compiles to nothing is replaced by an empty span, so `shown` is set whenever
    // `chosen` is. The menu branch relies on that when it moves `shown` into the field.
    if (!shown) shown = makeNode("span");
  }
  auto field = makeNode("div");
  if (menu) {
    auto width = ElementRead::numAt(element, std::string("width"));
    std::string label = ElementRead::strAt(element, std::string("label")).value_or("");
    // The label has two places: with a choice it sits small on the border, and without one it
    // stands in the value's position below. An empty label gets no floating span.
    if (chosen && !label.empty()) {
      auto floating = makeNode("span");
      floating->text = label;
      floating->styles.set("position", "absolute");
      // The label is 12px tall, font size times a line height of 1, so it reaches from 7px above
      // the inner edge to 5px below it and straddles the 1px border. Its background covers the
      // line behind the text.
      floating->styles.set("top", "-7px");
      floating->styles.set("left", "12px");
      floating->styles.set("padding", "0 4px");
      floating->styles.set("background", "var(--backgroundSurface, #ffffff)");
      floating->styles.set("font-size", "12px");
      floating->styles.set("line-height", "1");
      floating->styles.set("color", "rgba(0,0,0,0.6)");
      field->children.push_back(std::move(floating));
    }
    auto value = makeNode("span");
    value->styles.set("flex", "1");
    if (chosen) {
      value->styles.set("color", "var(--textPrimary, rgba(0,0,0,0.87))");
      value->children.push_back(std::move(shown));
    } else {
      value->styles.set("color", "rgba(0,0,0,0.6)");
      value->text = label;
    }
    field->children.push_back(std::move(value));
    field->children.push_back(selectionChevron());
    // Needed for the floating label, whose offsets are measured from the nearest positioned
    // ancestor.
    field->styles.set("position", "relative");
    field->styles.set("display", "inline-flex");
    field->styles.set("align-items", "center");
    field->styles.set("gap", "8px");
    // Border and padding count towards the size, so the field is 56px high in total and a given
    // width is its full outer width.
    field->styles.set("box-sizing", "border-box");
    if (width) field->styles.set("width", CssValueParser::px(*width));
    field->styles.set("height", "56px");
    field->styles.set("padding", "0 16px");
    field->styles.set("border", "1px solid rgba(0,0,0,0.38)");
    field->styles.set("border-radius", "4px");
    field->styles.set("font-size", "16px");
    return field;
  }
  // With at least one item, the fallback above has already chosen something, so the hint is shown
  // for an empty list.
  if (!shown) {
    shown = makeNode("span");
    shown->text = ElementRead::strAt(element, std::string("hintText")).value_or("");
  }
  field->styles.set("display", "inline-flex");
  field->styles.set("align-items", "center");
  field->styles.set("gap", "8px");
  field->styles.set("min-height", "36px");
  field->styles.set("padding", "0 8px");
  // The underline is an inset shadow, which takes up no layout space as a border would.
  field->styles.set("box-shadow", "inset 0 -1px 0 rgba(0,0,0,0.42)");
  field->styles.set("font-size", "16px");
  auto value = makeNode("span");
  value->styles.set("flex", "1");
  value->children.push_back(std::move(shown));
  field->children.push_back(std::move(value));
  field->children.push_back(selectionChevron());
  return field;
}

// Draws the first tab as the selected one; no parameter is read for the selection.
WebNodePtr WebCompiler::compileTabBar(TovikElement& element) {
  auto bar = makeNode("div");
  bar->styles.set("display", "flex");
  bool first = true;
  for (const auto& child : children(element)) {
    auto tab = makeNode("div");
    // Each tab grows from a zero basis, so the tabs are equally wide as long as their content
    // fits.
    tab->styles.set("flex", "1");
    tab->styles.set("display", "flex");
    tab->styles.set("align-items", "center");
    tab->styles.set("justify-content", "center");
    tab->styles.set("padding", "12px 8px");
    tab->styles.set("box-shadow", first ? "inset 0 -2px 0 #6200ee" : "inset 0 -1px 0 #e0e0e0");
    tab->styles.set("color", first ? "#6200ee" : "rgba(0,0,0,0.6)");
    // A child that compiles to nothing leaves an empty tab, so the remaining tabs keep their
    // positions.
    if (auto node = compileElement(*child)) tab->children.push_back(std::move(node));
    bar->children.push_back(std::move(tab));
    // Cleared after the first child whether or not it produced a node, so the highlight does not
    // move on to the second tab.
    first = false;
  }
  return bar;
}

// Holds what passthroughChild returns for the element; if that is null, an empty padded box
// remains.
WebNodePtr WebCompiler::compileTabBarView(TovikElement& element) {
  auto view = makeNode("div");
  view->styles.set("padding", "16px");
  if (auto node = passthroughChild(element)) view->children.push_back(std::move(node));
  return view;
}

// Turns the pages into a scrolling flex box that snaps from page to page without a script. It is
// horizontal unless scrollDirection reads exactly "vertical", and the flex direction, overflow and
// snap axis must all follow that one choice.
WebNodePtr WebCompiler::compilePageView(TovikElement& element) {
  const bool vertical =
      selectionRawText(element, "scrollDirection") == std::optional<std::string>("vertical");
  auto view = makeNode("div");
  view->styles.set("display", "flex");
  view->styles.set("flex-direction", vertical ? "column" : "row");
  view->styles.set(vertical ? "overflow-y" : "overflow-x", "auto");
  view->styles.set("scroll-snap-type", vertical ? "y mandatory" : "x mandatory");
  for (auto& node : compileChildren(element)) {
    // Each page is as long as the view and may not shrink; otherwise all pages would be squeezed
    // into view together and there would be nothing to scroll. This replaces a flex value that the
    // page set itself.
    node->styles.set("flex", "0 0 100%");
    // The container's snap type needs a snap point on each page; "start" lines the page's leading
    // edge up with that of the view.
    node->styles.set("scroll-snap-align", "start");
    view->children.push_back(std::move(node));
  }
  return view;
}

}  // namespace tovik::web
