// Data tables, wheel pickers frozen at their build-time selection, and iOS-style list rows.

#include <algorithm>
#include <array>
#include <cmath>

#include "language/elements/tovik_element.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// Builds static HTML nodes with inline styles for data tables, pickers and grouped list rows, with
// no bindings of its own. A picker goes through compileCupertinoPicker, which hands over to
// compileDateWheel when its children yield no nodes; that method turns a millisecond time into a
// calendar date with tableDateOf and draws month, day and year through tableWheelColumn. The wheel
// columns and the band behind them share one item extent, and they line up because both are
// measured from the 50% line. Tables, tiles and sections compile their children through the
// class's shared slot and child methods, then wrap the resulting nodes.
struct TableWheelDate {
  int year = 2025;
  int month = 1;
  int day = 1;
};

// The UTC calendar date of a time in milliseconds since the epoch. Times outside the range a
// date can hold (±8.64e15 ms) are clamped to its ends, so the year column stays finite.
TableWheelDate tableDateOf(double milliseconds) {
  constexpr double kLimit = 8.64e15;
  // NaN fails the comparison with zero, so it lands on the lower limit together with negative
  // infinity; positive infinity takes the upper one. This has to come before the clamp and the
  // integer cast, neither of which gives a usable result for NaN.
  if (!std::isfinite(milliseconds)) milliseconds = milliseconds > 0 ? kLimit : -kLimit;
  milliseconds = std::clamp(std::trunc(milliseconds), -kLimit, kLimit);
  // Civil date from days since 1970-01-01 in the proleptic Gregorian calendar; the standard
  // calendar types stop at year 32767, well inside this range.
  std::int64_t days = static_cast<std::int64_t>(std::floor(milliseconds / 86400000.0)) + 719468;
  // Days now count from 0000-03-01, so a leap day falls at the end of its counting year. An era is
  // 400 years, or 146097 days. Integer division truncates toward zero, so negative days are first
  // lowered by 146096 to get a floor: day -1 gives era -1 and dayOfEra 146096, which keeps
  // dayOfEra within 0 to 146096.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // The three corrections take out the leap days before dividing by 365. For time 0, days is
  // 719468, era 4 and dayOfEra 135080, so yearOfEra is (135080 - 92 + 3 - 0) / 365 = 369 and
  // dayOfYear is 306.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months are counted from March as 0, and 153 days is the length of each five-month run starting
  // there. Day 306 gives (1530 + 2) / 153 = 10, and the next line gives day 306 - 306 + 1 = 1.
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  // Turns the March-based month back into 1 to 12: shifted 10 becomes January. January and
  // February belong to the counting year that began the March before, so the year below goes up by
  // one for them: 369 + 1600 + 1 = 1970.
  const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// One column of the wheel: a strip of equally tall labels, moved so that the selected one sits at
// mid-height. `selected` must be an index into `labels`; it is not checked here. The strip is
// absolutely positioned and gives the column no height, so the column depends on its flex parent
// to stretch it.
WebNodePtr tableWheelColumn(const std::vector<std::string>& labels, std::size_t selected, double extent,
                            const std::string& flex) {
  auto strip = makeNode("div");
  strip->styles.set("position", "absolute");
  strip->styles.set("left", "0");
  strip->styles.set("right", "0");
  // Lifts the strip by the labels above the selected one plus half a label, which puts the middle
  // of the selected label on the 50% line. With extent 36 and selected 2 that is 72 + 18 = 90px.
  strip->styles.set(
      "top", "calc(50% - " + CssValueParser::trimNumber(extent * static_cast<double>(selected) + extent / 2) +
                 "px)");
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto label = makeNode("div");
    label->text = labels[i];
    // Height and line height are both the extent: the offset above counts on equal rows, and the
    // matching line height centres a single line of text in its row.
    label->styles.set("height", CssValueParser::px(extent));
    label->styles.set("line-height", CssValueParser::px(extent));
    label->styles.set("text-align", "center");
    label->styles.set("white-space", "nowrap");
    label->styles.set("font-size", "21px");
    label->styles.set("color", "#000000");
    double opacity = 1;
    if (i != selected) {
      // Both indexes become doubles before the subtraction, since an unsigned difference would
      // wrap for labels above the selected one. Neighbours fade to 0.82, 0.64 and 0.46; from the
      // fourth on, the floor of 0.3 holds.
      double distance = std::fabs(static_cast<double>(i) - static_cast<double>(selected));
      opacity = std::clamp(1 - 0.18 * distance, 0.3, 1.0);
    }
    label->styles.set("opacity", shortestNumberText(opacity));
    strip->children.push_back(std::move(label));
  }
  auto column = makeNode("div");
  column->styles.set("flex", flex);
  column->styles.set("position", "relative");
  column->styles.set("overflow", "hidden");
  column->children.push_back(std::move(strip));
  return column;
}

}  // namespace

// Sorts children by id, so "column" and "row" children may be mixed in the source: the first fill
// the head row, the second the body, each in source order. Children with another id are not drawn.
// Cell counts are not compared, so a row has as many cells as it has children.
WebNodePtr WebCompiler::compileDataTable(TovikElement& element) {
  auto heading = CssValueParser::color(ElementRead::read(element, std::string("headingRowColor")));
  auto rowColour = CssValueParser::color(ElementRead::read(element, std::string("dataRowColor")));
  auto cell = [](const char* tag) {
    auto node = makeNode(tag);
    node->styles.set("padding", "8px 12px");
    node->styles.set("text-align", "left");
    node->styles.set("box-shadow", "inset 0 -1px 0 #e0e0e0");
    return node;
  };
  auto headRow = makeNode("tr");
  for (const auto& column : childrenById(element, "column")) {
    auto th = cell("th");
    th->styles.set("font-weight", "600");
    th->styles.set("color", "rgba(0,0,0,0.6)");
    if (heading) th->styles.set("background", *heading);
    // A child that compiles to nothing still leaves its empty cell, here and in the body, so the
    // cells after it stay under the right heading.
    if (auto node = compileElement(*column)) th->children.push_back(std::move(node));
    headRow->children.push_back(std::move(th));
  }
  auto body = makeNode("tbody");
  for (const auto& row : childrenById(element, "row")) {
    auto tr = makeNode("tr");
    for (const auto& child : children(*row)) {
      auto td = cell("td");
      if (rowColour) td->styles.set("background", *rowColour);
      if (auto node = compileElement(*child)) td->children.push_back(std::move(node));
      tr->children.push_back(std::move(td));
    }
    body->children.push_back(std::move(tr));
  }
  auto head = makeNode("thead");
  head->children.push_back(std::move(headRow));
  auto table = makeNode("table");
  table->styles.set("border-collapse", "collapse");
  table->styles.set("width", "100%");
  table->styles.set("font-size", "14px");
  table->children.push_back(std::move(head));
  table->children.push_back(std::move(body));
  return table;
}

// Children become fixed-height rows in a window five extents tall, 180px at the default 36. An
// `itemExtent` that is not a plain number also gives 36.
WebNodePtr WebCompiler::compileCupertinoPicker(TovikElement& element) {
  TovikValue raw = ElementRead::rawAt(element, std::string("itemExtent"));
  const double extent = raw.isNumber() ? raw.asDouble() : 36;
  auto nodes = compileChildren(element);
  if (nodes.empty()) return compileDateWheel(element, extent);
  // The item at half the count, rounded down, counts as selected and keeps full opacity: index 2
  // of five, index 0 of one. The empty case has already returned, so the index exists.
  const std::size_t middle = nodes.size() / 2;
  auto picker = makeNode("div");
  picker->styles.set("position", "relative");
  picker->styles.set("height", CssValueParser::px(extent * 5));
  picker->styles.set("overflow", "hidden");
  picker->styles.set("background", "#ffffff");
  picker->styles.set("display", "flex");
  picker->styles.set("flex-direction", "column");
  picker->styles.set("justify-content", "center");
  for (std::size_t j = 0; j < nodes.size(); ++j) {
    nodes[j]->styles.set("height", CssValueParser::px(extent));
    nodes[j]->styles.set("display", "flex");
    nodes[j]->styles.set("align-items", "center");
    nodes[j]->styles.set("justify-content", "center");
    nodes[j]->styles.set("opacity", j == middle ? "1" : "0.4");
    picker->children.push_back(std::move(nodes[j]));
  }
  return picker;
}

// Draws a wheel for `initialDateTime`, read as milliseconds since the epoch. When that is not a
// number, the default member values of the date struct are shown.
WebNodePtr WebCompiler::compileDateWheel(TovikElement& element, double extent) {
  TovikValue raw = ElementRead::rawAt(element, std::string("initialDateTime"));
  TableWheelDate date = raw.isNumber() ? tableDateOf(raw.asDouble()) : TableWheelDate{};
  static const std::vector<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<std::string> days;
  // The day column runs to 31 whatever the month, so day - 1 is a valid index for each date.
  for (int day = 1; day <= 31; ++day) days.push_back(std::to_string(day));
  std::vector<std::string> years;
  // Covers 60 years before the date to 12 after it, 73 labels in all; 2025 gives 1965 to 2037. The
  // date's own year is therefore at index 60, the number passed to the year column below. Change
  // both together.
  for (int year = date.year - 60; year <= date.year + 12; ++year) years.push_back(std::to_string(year));
  auto band = makeNode("div");
  band->styles.set("position", "absolute");
  band->styles.set("left", "8px");
  band->styles.set("right", "8px");
  // Half an extent above the middle, with a height of one extent, so the band covers exactly the
  // row where each column puts its selected label.
  band->styles.set("top", "calc(50% - " + CssValueParser::trimNumber(extent / 2) + "px)");
  band->styles.set("height", CssValueParser::px(extent));
  band->styles.set("background", "rgba(0,0,0,0.05)");
  band->styles.set("border-radius", "8px");
  band->styles.set("pointer-events", "none");
  auto wheel = makeNode("div");
  wheel->styles.set("position", "relative");
  wheel->styles.set("overflow", "hidden");
  wheel->styles.set("background", "#ffffff");
  wheel->styles.set("display", "flex");
  wheel->styles.set("width", "min(100%, 320px)");
  wheel->styles.set("height", "min(100%, 460px)");
  wheel->styles.set("margin", "auto");
  // The band goes in first: the columns are positioned too, so they paint over it in document
  // order, and it shows through because they have no background.
  wheel->children.push_back(std::move(band));
  wheel->children.push_back(
      tableWheelColumn(months, static_cast<std::size_t>(date.month - 1), extent, "2 1 0"));
  wheel->children.push_back(tableWheelColumn(days, static_cast<std::size_t>(date.day - 1), extent, "1 1 0"));
  wheel->children.push_back(tableWheelColumn(years, 60, extent, "1.6 1 0"));
  return wheel;
}

// Lays out leading, texts and trailing in a row, leaving out slots that give no node. The text
// column is added even when empty, because its flex of 1 is what pushes the trailing part to the
// far end.
WebNodePtr WebCompiler::compileCupertinoTile(TovikElement& element) {
  auto leading = listTileSlot(element, "leading", std::nullopt, std::nullopt, std::nullopt);
  auto title = listTileSlot(element, "title", std::nullopt, std::string("17px"), std::string("#000000"));
  auto subtitle =
      listTileSlot(element, "subtitle", std::nullopt, std::string("13px"), std::string("#8e8e93"));
  auto trailing = listTileSlot(element, "trailing", std::nullopt, std::nullopt, std::string("#c7c7cc"));
  auto texts = makeNode("div");
  texts->styles.set("display", "flex");
  texts->styles.set("flex-direction", "column");
  texts->styles.set("gap", "2px");
  texts->styles.set("flex", "1");
  // A flex item does not shrink below its content width by default; zero lets long text give way
  // instead of pushing the trailing part out.
  texts->styles.set("min-width", "0");
  if (title) texts->children.push_back(std::move(title));
  if (subtitle) texts->children.push_back(std::move(subtitle));
  auto tile = makeNode("div");
  tile->styles.set("display", "flex");
  tile->styles.set("align-items", "center");
  tile->styles.set("gap", "12px");
  tile->styles.set("min-height", "44px");
  tile->styles.set("padding", "6px 16px");
  tile->styles.set("background", "#ffffff");
  tile->styles.set("box-shadow", "inset 0 -0.5px 0 #c6c6c8");
  tile->styles.set("box-sizing", "border-box");
  if (leading) tile->children.push_back(std::move(leading));
  tile->children.push_back(std::move(texts));
  if (trailing) tile->children.push_back(std::move(trailing));
  return tile;
}

WebNodePtr WebCompiler::compileCupertinoSection(TovikElement& element) {
  // Wraps a header or footer in a padded box, or returns null so that an absent one leaves no
  // empty padding. Size and colour are filled in only where the slot's node has not set its own.
  auto edge = [&](const std::string& id) -> WebNodePtr {
    auto node = compileSlot(element, id);
    if (!node) return nullptr;
    if (!node->styles.contains("font-size")) node->styles.set("font-size", "13px");
    if (!node->styles.contains("color")) node->styles.set("color", "#6d6d72");
    auto box = makeNode("div");
    box->styles.set("padding", "6px 16px");
    box->children.push_back(std::move(node));
    return box;
  };
  auto section = makeNode("div");
  section->styles.set("display", "flex");
  section->styles.set("flex-direction", "column");
  section->styles.set("padding", "8px 0");
  if (auto header = edge("header")) section->children.push_back(std::move(header));
  auto body = makeNode("div");
  body->styles.set("box-shadow", "inset 0 0.5px 0 #c6c6c8");
  for (const auto& child : children(element)) {
    auto id = ElementRead::strAt(*child, std::string("id"));
    // These two are placed by `edge` above and below the body; without the skip they would appear
    // a second time among the rows. A child without an id compares unequal to both and is kept.
    if (id == std::optional<std::string>("header") || id == std::optional<std::string>("footer")) continue;
    if (auto node = compileElement(*child)) body->children.push_back(std::move(node));
  }
  section->children.push_back(std::move(body));
  if (auto footer = edge("footer")) section->children.push_back(std::move(footer));
  return section;
}

}  // namespace tovik::web
