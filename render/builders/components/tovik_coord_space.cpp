/*
 * Turns an element's coordinates into canvas pixels and reads numbers and points from list
 * parameters. A space takes its units and view box from the parameters once; its mapping methods
 * then use them with the area's origin and size.
 */
#include "render/builders/components/tovik_coord_space.h"

#include <algorithm>

namespace tovik::render {

using language::TovikValue;

namespace {

// The pointer looks into the value's own list, so the value must outlive it.
const std::vector<TovikValue>* coordSpaceItems(const TovikValue& value) {
  if (!value.isList() || !value.asList()) return nullptr;
  return &value.asList()->items;
}

}  // namespace

TovikCoordSpace TovikCoordSpace::of(const TovikParams& params, quillon::Offset origin, quillon::Size size) {
  TovikCoordSpace space{origin, size};
  space.pixels = params.get<std::optional<std::string>>("units") == std::optional<std::string>("px");
  const std::vector<quillon::Offset> box = pointListOfParam(TovikParams::resolve(params["viewBox"]));
  if (!box.empty()) {
    // A side that is not above 0 becomes 1, which keeps w and h from dividing by zero. With width
    // 24, x 12 in an area 200 wide gives 100.
    space.viewBoxWidth = box.front().dx > 0 ? box.front().dx : 1;
    space.viewBoxHeight = box.front().dy > 0 ? box.front().dy : 1;
  }
  return space;
}

quillon::Offset TovikCoordSpace::point(double x, double y) const { return {origin.dx + w(x), origin.dy + h(y)}; }

double TovikCoordSpace::w(double x) const { return pixels ? x : x / viewBoxWidth * size.width; }

double TovikCoordSpace::h(double y) const { return pixels ? y : y / viewBoxHeight * size.height; }

// The view box plays no part here.
double TovikCoordSpace::radius(double r) const { return pixels ? r : r * std::min(size.width, size.height); }

std::vector<double> numListOfParam(const TovikValue& value) {
  std::vector<double> numbers;
  const std::vector<TovikValue>* items = coordSpaceItems(value);
  if (!items) return numbers;
  for (const TovikValue& item : *items) {
    if (item.isNumber()) numbers.push_back(item.asDouble());
  }
  return numbers;
}

std::vector<quillon::Offset> pointListOfParam(const TovikValue& value) {
  std::vector<quillon::Offset> points;
  const std::vector<TovikValue>* items = coordSpaceItems(value);
  if (!items) return points;
  // The first item decides the form for the whole list; items that are not number pairs are then
  // skipped.
  if (!items->empty() && items->front().isList()) {
    for (const TovikValue& item : *items) {
      const std::vector<TovikValue>* pair = coordSpaceItems(item);
      if (pair && pair->size() >= 2 && (*pair)[0].isNumber() && (*pair)[1].isNumber()) {
        points.emplace_back((*pair)[0].asDouble(), (*pair)[1].asDouble());
      }
    }
    return points;
  }
  const std::vector<double> numbers = numListOfParam(value);
  // Non-numbers are dropped before pairing, so 1, "a", 2, 3 gives the point 1, 2 and the 3 is left
  // over.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.emplace_back(numbers[i], numbers[i + 1]);
  return points;
}

}  // namespace tovik::render
