/*
 * Divides an extent among visible panes and turns divider drags into new stored sizes. layout()
 * drops auto-hiding panes through shownAt(), gives pixel panes their sizes and splits the rest by
 * share. dragDivider() repeats that layout at the last recorded extent, moves the boundary within
 * both neighbours' bounds and writes the result back into the entries, so the next layout() shows
 * it. Setters notify only when something changes.
 */
#include "quillon/panes/pane_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quillon {
namespace {

// A fraction bound is taken of the whole extent, not of the free space: 0.25 of 800 is 200. An
// absent bound gives the fallback.
double paneBoundOf(const std::optional<PaneSize>& bound, double extent, double fallback) {
  if (!bound) return fallback;
  return bound->isPixels() ? bound->value : bound->value * extent;
}

double paneMinOf(const PaneEntry& e, double extent) { return std::max(0.0, paneBoundOf(e.minSize, extent, 0)); }
double paneMaxOf(const PaneEntry& e, double extent) {
  return paneBoundOf(e.maxSize, extent, std::numeric_limits<double>::infinity());
}
// The minimum is applied last and wins over a smaller maximum: minimum 100 with maximum 50 gives
// 100.
double paneClamp(const PaneEntry& e, double value, double extent) {
  return std::max(paneMinOf(e, extent), std::min(value, paneMaxOf(e, extent)));
}

}  // namespace

PaneController::PaneController(std::vector<PaneEntry> entries, double dividerThickness)
    : entries_(std::move(entries)), dividerThickness_(dividerThickness) {}

// Returns null for an unknown id, and the first match if ids repeat. The pointer leads into
// entries_.
const PaneEntry* PaneController::entry(const std::string& id) const {
  for (const PaneEntry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

PaneEntry* PaneController::mutableEntry(const std::string& id) { return const_cast<PaneEntry*>(entry(id)); }

bool PaneController::isVisible(const std::string& id) const {
  const PaneEntry* e = entry(id);
  return e && e->visible;
}

void PaneController::setVisible(const std::string& id, bool visible) {
  PaneEntry* e = mutableEntry(id);
  if (!e || e->visible == visible) return;
  e->visible = visible;
  notifyListeners();
}

void PaneController::setSize(const std::string& id, PaneSize size) {
  PaneEntry* e = mutableEntry(id);
  if (!e || e->size == size) return;
  e->size = size;
  notifyListeners();
}

std::vector<const PaneEntry*> PaneController::shownAt(double extent) const {
  std::vector<const PaneEntry*> shown;
  for (const PaneEntry& e : entries_)
    if (e.visible) shown.push_back(&e);
  // Auto-hiding panes give way, last first, while the minimums do not fit.
  auto needed = [&] {
    double sum = shown.empty() ? 0 : dividerThickness_ * double(shown.size() - 1);
    for (const PaneEntry* e : shown) sum += paneMinOf(*e, extent);
    return sum;
  };
  // With three minimums of 200 and dividers of 8, 616 is needed; at extent 500 an auto-hiding last
  // pane goes and 408 fits. erase() returns the element after the removed one, so the next --it
  // reaches the pane before it. Panes without autoHide stay even when they do not fit.
  for (auto it = shown.end(); it != shown.begin() && needed() > extent;) {
    --it;
    if ((*it)->autoHide) it = shown.erase(it);
  }
  return shown;
}

std::vector<PaneSpan> PaneController::layout(double extent) const {
  // dragDivider() needs this extent later, so it is recorded although the method is const.
  const_cast<PaneController*>(this)->lastExtent_ = extent;
  const std::vector<const PaneEntry*> shown = shownAt(extent);
  const std::size_t n = shown.size();
  std::vector<double> sizes(n, 0);
  std::vector<bool> fixed(n, false);
  double free = extent - (n ? dividerThickness_ * double(n - 1) : 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (!shown[i]->size.isPixels()) continue;
    sizes[i] = paneClamp(*shown[i], shown[i]->size.value, extent);
    fixed[i] = true;
    free -= sizes[i];
  }
  // Shares split what is left; a share held by its bound is fixed and the rest split again.
  for (std::size_t round = 0; round <= n; ++round) {
    double shares = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (!fixed[i]) shares += std::max(0.0, shown[i]->size.value);
    // Stops when no unfixed pane has any weight, which also avoids dividing by zero.
    if (shares <= 0) break;
    bool settled = true;
    for (std::size_t i = 0; i < n; ++i) {
      if (fixed[i]) continue;
      // Pixel panes may use more than the extent; shares then start from 0 instead of going
      // negative.
      const double share = std::max(0.0, free) * std::max(0.0, shown[i]->size.value) / shares;
      const double bounded = paneClamp(*shown[i], share, extent);
      sizes[i] = share;
      if (bounded != share) {
        sizes[i] = bounded;
        fixed[i] = true;
        free -= bounded;
        settled = false;
      }
    }
    if (settled) break;
  }
  std::vector<PaneSpan> spans;
  double offset = 0;
  for (std::size_t i = 0; i < n; ++i) {
    spans.push_back({shown[i]->id, offset, sizes[i]});
    offset += sizes[i] + dividerThickness_;
  }
  return spans;
}

void PaneController::startDrag() {
  if (dragging_) return;
  dragging_ = true;
  notifyListeners();
}

void PaneController::dragDivider(int index, double delta) {
  const std::vector<PaneSpan> spans = layout(lastExtent_);
  // A divider needs a shown pane on both sides, so the last valid index is two less than the
  // number of spans.
  if (index < 0 || index + 1 >= int(spans.size()) || delta == 0) return;
  PaneEntry& before = *mutableEntry(spans[index].id);
  PaneEntry& after = *mutableEntry(spans[index + 1].id);
  const double a = spans[index].extent;
  const double b = spans[index + 1].extent;
  const double total = a + b;
  // Both neighbours keep within their bounds; the pair keeps its combined extent.
  double newA = paneClamp(before, a + delta, lastExtent_);
  // Turns the second pane's bounds into limits for the first. With 200 and 300 and a second
  // minimum of 150, a delta of 200 asks for 400 but stops at 350.
  newA = std::max(total - paneMaxOf(after, lastExtent_), std::min(newA, total - paneMinOf(after, lastExtent_)));
  // A divider already pinned at a bound changes nothing, so nobody is notified.
  if (std::abs(newA - a) < 1e-9) return;
  const double newB = total - newA;
  if (before.size.isPixels() && after.size.isPixels()) {
    before.size.value = newA;
    after.size.value = newB;
  } else if (before.size.isPixels()) {
    // Only the pixel size is stored; the neighbour keeps its share and gets its extent from the
    // next layout().
    before.size.value = newA;
  } else if (after.size.isPixels()) {
    after.size.value = newB;
  } else {
    // The sum of the two shares is kept, so the weight of other panes does not change: shares 1
    // and 1 over 400, moved to 300 and 100, become 1.5 and 0.5.
    const double shares = before.size.value + after.size.value;
    before.size.value = total > 0 ? shares * newA / total : before.size.value;
    after.size.value = shares - before.size.value;
  }
  notifyListeners();
}

void PaneController::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  notifyListeners();
}

}  // namespace quillon
