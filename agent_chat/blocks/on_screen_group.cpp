#include "agent_chat/blocks/on_screen_group.h"

#include "agent_chat/blocks/estimated_height.h"

#include <algorithm>
#include <vector>

#include "quillon/rendering/render_box.h"
#include "quillon/text/selection_atom.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

// A part is built within a screen's height of the screen and dropped beyond two, so that a small
// scroll to and fro does not build and drop it again.
constexpr double kBuiltWithinScreens = 1.0;
constexpr double kDroppedBeyondScreens = 2.0;

std::optional<OnScreenSpan> spanOf(quillon::BuildContext& context, const quillon::RenderObject& within) {
  auto* box = dynamic_cast<quillon::RenderBox*>(context.findRenderObject());
  if (!box || !box->hasSize() || !box->attached()) return std::nullopt;
  const double top = box->localToGlobal({0, 0}, &within).dy;
  return OnScreenSpan{top, top + box->size().height};
}

class OnScreenGroupState : public quillon::StateOf<OnScreenGroup> {
 public:
  void initState() override {
    view().content->built = startsBuilt_();
    lend_();
  }

  void didUpdateView(const quillon::View& old) override {
    const auto& before = static_cast<const OnScreenGroup&>(old).content;
    if (before == view().content) return;
    before->span = nullptr;
    before->place = nullptr;
    shown_ = nullptr;
    view().content->built = startsBuilt_();
    lend_();
  }

  void dispose() override {
    view().content->span = nullptr;
    view().content->place = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    if (shown_) return shown_;
    const OnScreenContent& content = *view().content;
    if (content.built) return shown_ = content.build(context);
    quillon::ViewRef box = content.measured ? quillon::makeView<quillon::SizedBox>(std::nullopt, content.height)
                                            : std::make_shared<EstimatedHeight>(content.text, content.code);
    return shown_ = std::make_shared<quillon::SelectionAtom>(content.text ? *content.text : std::string(), box);
  }

 private:
  bool startsBuilt_() const { return !view().content->measured && !view().content->estimated; }
  void lend_() {
    OnScreenContent& content = *view().content;
    content.span = [this](const quillon::RenderObject& within) {
      return mounted() ? spanOf(context(), within) : std::nullopt;
    };
    content.place = [this](const OnScreenSpan& own, const OnScreenSpan& screen) {
      if (mounted()) place_(own, screen);
    };
  }

  // Builds the part when it has come near the screen and drops it when it has gone far, keeping
  // the height it was laid out at.
  void place_(const OnScreenSpan& own, const OnScreenSpan& screen) {
    OnScreenContent& content = *view().content;
    if (content.built && shown_) {
      content.height = own.bottom - own.top;
      content.measured = true;
    }
    if (content.built == builtNear(own, screen, content.built)) return;
    setState([this] {
      view().content->built = !view().content->built;
      shown_ = nullptr;
    });
  }

  quillon::ViewRef shown_;
};

}  // namespace

std::unique_ptr<quillon::State> OnScreenGroup::createState() const { return std::make_unique<OnScreenGroupState>(); }

bool builtNear(const OnScreenSpan& own, const OnScreenSpan& screen, bool builtNow) {
  const double height = screen.bottom - screen.top;
  const double screens = builtNow ? kDroppedBeyondScreens : kBuiltWithinScreens;
  return own.bottom >= screen.top - screens * height && own.top <= screen.bottom + screens * height;
}

void placeParts(const std::vector<OnScreenContent*>& parts, const quillon::RenderObject& within,
                const OnScreenSpan& screen, bool build) {
  const double reach = kDroppedBeyondScreens * (screen.bottom - screen.top);
  const auto spanAt = [&](std::size_t i) { return parts[i]->span ? parts[i]->span(within) : std::nullopt; };
  // The first part that does not end far above the screen; a part not laid out counts as above.
  std::size_t low = 0, high = parts.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::optional<OnScreenSpan> span = spanAt(middle);
    if (!span || span->bottom < screen.top - reach) low = middle + 1;
    else high = middle;
  }
  std::size_t i = low;
  for (; i < parts.size(); ++i) {
    const std::optional<OnScreenSpan> span = spanAt(i);
    if (!span) continue;
    if (span->top > screen.bottom + reach) break;
    if (parts[i]->place && (build || parts[i]->built)) parts[i]->place(*span, screen);
  }
  // Those built far from the screen, above or below it, are dropped.
  for (std::size_t j = 0; j < parts.size(); ++j) {
    if (j == low) j = std::max(i, low);
    if (j >= parts.size()) break;
    if (!parts[j]->built || !parts[j]->place) continue;
    if (const std::optional<OnScreenSpan> span = spanAt(j)) parts[j]->place(*span, screen);
  }
}

}  // namespace tovik::agent_chat
