#include "editor/core/debug/debug_text_contrast.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/json/json.h"
#include "base/text/utf8.h"
#include "quillon/editing/render_editable.h"
#include "quillon/material/button_style_button.h"
#include "quillon/layout/decoration_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/painting/image.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/render_view.h"
#include "quillon/rendering/sliver.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/element.h"
#include "quillon/views/media_query.h"
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"
#include "render/scaling/app_capture.h"
#include "render/screen_facts/screen_facts_encoder.h"

namespace tovik::editor {

namespace {

constexpr double kBodyTextRatio = 4.5;
constexpr double kLargeTextRatio = 3.0;
// Summed channel difference within which a pixel is a run's own colour.
constexpr int kPaintedTolerance = 12;
// How far towards its colour a thin glyph's pixels must reach to be read as drawn: text under a
// scrim lies on the same line nearer the background, and is not there to be read.
constexpr double kCoreBlend = 0.75;
// Below this size a glyph's stems are thinner than a pixel and never reach their colour.
constexpr double kThinTextSize = 12;

double contrastLuminance(quillon::Color color) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

quillon::Color contrastComposite(quillon::Color over, quillon::Color under) {
  const double a = over.alpha() / 255.0;
  auto mix = [a](int top, int bottom) { return static_cast<int>(std::lround(top * a + bottom * (1 - a))); };
  return quillon::Color::fromARGB(255, mix(over.red(), under.red()), mix(over.green(), under.green()),
                                  mix(over.blue(), under.blue()));
}

bool isWordCodePoint(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  // Private use (icon fonts), punctuation, arrows, technical and geometric symbols, dingbats, emoji.
  if (c >= 0xE000 && c <= 0xF8FF) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;
  if (c >= 0x1F000) return false;
  if (c == 0xA0 || c == 0xB7 || c == 0xD7) return false;
  return true;
}

// The style a run is drawn in: its own fields over what its parents set.
struct RunStyle {
  std::optional<quillon::Color> color;
  double fontSize = quillon::kDefaultFontSize;
  int weight = 400;
};

RunStyle inheritRunStyle(const RunStyle& parent, const quillon::TextStyle& style) {
  RunStyle run = parent;
  if (style.color) run.color = style.color;
  if (style.fontSize) run.fontSize = *style.fontSize;
  if (style.fontWeight) run.weight = style.fontWeight->value;
  return run;
}

double requiredRatio(const RunStyle& style, const std::string& text) {
  const bool large = style.fontSize >= 24 || (style.fontSize >= 18.66 && style.weight >= 700);
  return large || isGlyphText(text) ? kLargeTextRatio : kBodyTextRatio;
}

// Reads one laid-out box of text against the frame's pixels.
class TextBoxReader {
 public:
  TextBoxReader(const quillon::Image& frame, double pixelRatio, std::vector<UnreadableText>& found,
                std::vector<UnreadableText>* read)
      : frame_(frame), pixelRatio_(pixelRatio), found_(found), read_(read) {}

  // `covers`: where fills painted after the text lie; their pixels are not the text's.
  void read(const quillon::RenderBox& box, const quillon::TextSpan& text, const quillon::Rect& visible,
            std::vector<quillon::Rect> covers) {
    covers_.clear();
    for (const quillon::Rect& cover : covers)
      covers_.push_back({int(std::floor(cover.left * pixelRatio_)), int(std::floor(cover.top * pixelRatio_)),
                         int(std::ceil(cover.right * pixelRatio_)), int(std::ceil(cover.bottom * pixelRatio_))});
    const quillon::Offset origin = box.localToGlobal({0, 0});
    const quillon::Rect logical = quillon::Rect::fromLTWH(origin.dx, origin.dy, box.size().width, box.size().height);
    const quillon::Rect shown = logical.intersect(visible);
    left_ = std::max(0, int(std::floor(shown.left * pixelRatio_)));
    top_ = std::max(0, int(std::floor(shown.top * pixelRatio_)));
    right_ = std::min(frame_.width(), int(std::ceil(shown.right * pixelRatio_)));
    bottom_ = std::min(frame_.height(), int(std::ceil(shown.bottom * pixelRatio_)));
    if (right_ - left_ < 2 || bottom_ - top_ < 2) return;
    const std::optional<quillon::Color> background = commonestPixel();
    // Covered whole: a scrim, a dialog or a menu over it.
    if (!background) return;
    background_ = *background;
    rect_ = logical;
    readRun(text, {});
  }

 private:
  struct PixelBox {
    int left, top, right, bottom;
  };

  bool covered(int x, int y) const {
    for (const PixelBox& cover : covers_)
      if (x >= cover.left && x < cover.right && y >= cover.top && y < cover.bottom) return true;
    return false;
  }

  std::optional<quillon::Color> commonestPixel() const {
    std::map<std::uint32_t, int> counts;
    for (int y = top_; y < bottom_; ++y)
      for (int x = left_; x < right_; ++x)
        if (!covered(x, y)) ++counts[frame_.pixelAt(x, y).value];
    if (counts.empty()) return std::nullopt;
    return quillon::Color(
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first);
  }

  // The colour a run shows: its own where enough pixels are drawn in it. A few pixels of that
  // shade are the edges of other glyphs; a run of its own paints more. The match is close: a run
  // under a translucent scrim is drawn darker, and is not there to be read. Glyphs too thin to
  // reach their colour (text under 12 px) show the blend of it with the background their strongest
  // pixels reach, which is what the eye reads.
  std::optional<quillon::Color> shownColor(quillon::Color color, double fontSize) const {
    const quillon::Color under = contrastComposite(background_, quillon::Color(0xFF000000));
    const quillon::Color drawn = contrastComposite(color, under);
    const int wanted = std::max(6, int(6 * pixelRatio_ * pixelRatio_));
    const double dr = drawn.red() - under.red(), dg = drawn.green() - under.green(), db = drawn.blue() - under.blue();
    const double span = dr * dr + dg * dg + db * db;
    int matching = 0;
    std::vector<double> blends;
    for (int y = top_; y < bottom_; ++y)
      for (int x = left_; x < right_; ++x) {
        if (covered(x, y)) continue;
        const quillon::Color p = frame_.pixelAt(x, y);
        if (std::abs(p.red() - drawn.red()) + std::abs(p.green() - drawn.green()) + std::abs(p.blue() - drawn.blue()) <=
                kPaintedTolerance &&
            ++matching >= wanted)
          return drawn;
        if (span <= 0 || fontSize >= kThinTextSize) continue;
        // How far the pixel lies from the background towards the run's colour, if on that line.
        const double pr = p.red() - under.red(), pg = p.green() - under.green(), pb = p.blue() - under.blue();
        const double blend = (pr * dr + pg * dg + pb * db) / span;
        if (blend < kCoreBlend || blend > 1) continue;
        if (std::abs(pr - blend * dr) + std::abs(pg - blend * dg) + std::abs(pb - blend * db) <= kPaintedTolerance)
          blends.push_back(blend);
      }
    if (int(blends.size()) < wanted) return std::nullopt;
    // The blend the strongest tenth of its pixels reach: the glyphs' cores, not a stray corner.
    const std::size_t core = std::max(std::size_t(wanted - 1), blends.size() / 10);
    std::nth_element(blends.begin(), blends.begin() + std::ptrdiff_t(core), blends.end(), std::greater<>());
    const double reached = blends[core];
    auto mix = [reached](int top, int bottom) { return int(std::lround(bottom + reached * (top - bottom))); };
    return quillon::Color::fromARGB(255, mix(drawn.red(), under.red()), mix(drawn.green(), under.green()),
                                    mix(drawn.blue(), under.blue()));
  }

  void readRun(const quillon::TextSpan& span, const RunStyle& parent) {
    const RunStyle style = inheritRunStyle(parent, span.style);
    const bool blank = span.text.find_first_not_of(" \t\n") == std::string::npos;
    const std::optional<quillon::Color> shown =
        !blank && style.color && style.color->alpha() > 0 ? shownColor(*style.color, style.fontSize) : std::nullopt;
    if (shown) {
      const double ratio = screenTextContrast(*shown, background_);
      const double required = requiredRatio(style, span.text);
      if (ratio < required) found_.push_back({render::screenFactsCutText(span.text), ratio, required, rect_});
      if (read_) read_->push_back({span.text, ratio, required, rect_});
    }
    for (const quillon::TextSpan& child : span.children) readRun(child, style);
  }

  const quillon::Image& frame_;
  double pixelRatio_;
  std::vector<UnreadableText>& found_;
  std::vector<UnreadableText>* read_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  std::vector<PixelBox> covers_;
  quillon::Color background_;
  quillon::Rect rect_;
};

bool clipsPaint(quillon::RenderObject& object) {
  auto* box = dynamic_cast<quillon::RenderBox*>(&object);
  if (!box || !box->hasSize()) return false;
  if (auto* clip = dynamic_cast<quillon::RenderClipBase*>(&object)) return clip->clipBehavior() != quillon::Clip::none;
  return dynamic_cast<quillon::RenderViewport*>(&object) != nullptr;
}

// What is not painted is not read: the pages an indexed stack hides, offstage and transparent
// subtrees.
bool paintsNothing(quillon::RenderObject& object) {
  if (auto* offstage = dynamic_cast<quillon::RenderOffstage*>(&object); offstage && offstage->offstage()) return true;
  if (auto* opacity = dynamic_cast<quillon::RenderOpacity*>(&object); opacity && opacity->opacity() <= 0) return true;
  return false;
}

const quillon::TextSpan* textOf(quillon::RenderObject& object) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&object)) return &paragraph->text();
  if (auto* editable = dynamic_cast<quillon::RenderEditable*>(&object)) return &editable->text();
  return nullptr;
}

// A fill painted later over the whole of a text hides it: a scrim, a dialog, a menu.
std::optional<quillon::Color> fillOf(quillon::RenderObject& object) {
  if (auto* colored = dynamic_cast<quillon::RenderColoredBox*>(&object)) return colored->color();
  if (auto* decorated = dynamic_cast<quillon::RenderDecoratedBox*>(&object)) return decorated->decoration().color;
  if (auto* box = dynamic_cast<quillon::RenderDecorationBox*>(&object)) {
    if (const auto* plain = dynamic_cast<const quillon::BoxDecorationPainter*>(box->decoration().get()))
      return plain->decoration().color;
    // A document's decoration.
    if (const auto* written = dynamic_cast<const render::TovikDecorationPainter*>(box->decoration().get()))
      if (const auto* boxed = std::get_if<render::TovikBoxDecoration>(&written->decoration())) return boxed->color;
  }
  return std::nullopt;
}

// The render trees of disabled buttons: a control that cannot be used is not held to a ratio.
std::set<const quillon::RenderObject*> disabledControls(quillon::Element& root) {
  std::set<const quillon::RenderObject*> found;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    const auto* button = dynamic_cast<const quillon::ButtonStyleButton*>(element.viewRef().get());
    if (button && !button->enabled()) {
      if (quillon::RenderObject* object = element.findRenderObject()) found.insert(object);
      return;
    }
    element.visitChildren(walk);
  };
  walk(root);
  return found;
}

// The texts and the fills of a tree in the order they are painted: a fill painted after a text
// hides what of it lies under the fill (a scrim, a dialog, a menu, a hover card).
struct PaintWalk {
  std::set<const quillon::RenderObject*> skipped;
  struct Painted {
    quillon::RenderBox* text = nullptr;
    quillon::Rect area;
  };
  std::vector<Painted> painted;

  void cover(quillon::RenderObject& object, const quillon::Rect& visible) {
    const std::optional<quillon::Color> fill = fillOf(object);
    if (!fill || fill->alpha() == 0) return;
    auto& box = static_cast<quillon::RenderBox&>(object);
    if (!box.hasSize()) return;
    const quillon::Offset at = box.localToGlobal({0, 0});
    painted.push_back({nullptr, quillon::Rect::fromLTWH(at.dx, at.dy, box.size().width, box.size().height).intersect(visible)});
  }

  void visit(quillon::RenderObject& object, quillon::Rect visible) {
    if (paintsNothing(object) || skipped.contains(&object)) return;
    if (clipsPaint(object)) {
      auto& box = static_cast<quillon::RenderBox&>(object);
      const quillon::Offset at = box.localToGlobal({0, 0});
      visible = visible.intersect(quillon::Rect::fromLTWH(at.dx, at.dy, box.size().width, box.size().height));
    }
    cover(object, visible);
    if (auto* stack = dynamic_cast<quillon::RenderIndexedStack*>(&object)) {
      int index = 0;
      stack->visitChildren([&](quillon::RenderObject& child) {
        if (stack->index() && index++ == *stack->index()) visit(child, visible);
      });
      return;
    }
    const quillon::TextSpan* text = textOf(object);
    auto* box = dynamic_cast<quillon::RenderBox*>(&object);
    if (text && box && box->attached() && box->hasSize() && !text->toPlainText().empty())
      painted.push_back({box, visible});
    object.visitChildren([&](quillon::RenderObject& child) { visit(child, visible); });
  }

  void readAll(TextBoxReader& reader) const {
    for (std::size_t i = 0; i < painted.size(); ++i) {
      if (!painted[i].text) continue;
      const quillon::RenderBox& box = *painted[i].text;
      const quillon::Offset at = box.localToGlobal({0, 0});
      const quillon::Rect shown =
          quillon::Rect::fromLTWH(at.dx, at.dy, box.size().width, box.size().height).intersect(painted[i].area);
      std::vector<quillon::Rect> later;
      for (std::size_t j = i + 1; j < painted.size(); ++j)
        if (!painted[j].text && !painted[j].area.intersect(shown).isEmpty()) later.push_back(painted[j].area);
      reader.read(*painted[i].text, *textOf(*painted[i].text), painted[i].area, std::move(later));
    }
  }
};

int64_t studioWindowView(quillon::WidgetsQuillonBinding& binding) {
  const quillon::Element* boundary = binding.buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey());
  const quillon::ViewScope* scope = boundary ? boundary->getInheritedViewOfExactType<quillon::ViewScope>() : nullptr;
  return scope ? scope->viewId() : 0;
}

}  // namespace

double screenTextContrast(quillon::Color text, quillon::Color background) {
  const quillon::Color opaque = contrastComposite(background, quillon::Color(0xFF000000));
  const double a = contrastLuminance(contrastComposite(text, opaque));
  const double b = contrastLuminance(opaque);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isGlyphText(const std::string& text) {
  bool any = false;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = base::decodeCodePoint(text, at);
    if (c == ' ') continue;
    if (isWordCodePoint(c)) return false;
    any = true;
  }
  return any;
}

std::vector<UnreadableText> unreadableTextsOf(quillon::Element& root, const quillon::Image& frame, double pixelRatio,
                                              std::vector<UnreadableText>* read) {
  std::vector<UnreadableText> found;
  quillon::RenderObject* object = root.findRenderObject();
  if (!object || pixelRatio <= 0) return found;
  TextBoxReader reader(frame, pixelRatio, found, read);
  PaintWalk walk{disabledControls(root), {}};
  walk.visit(*object, quillon::Rect::fromLTWH(0, 0, frame.width() / pixelRatio, frame.height() / pixelRatio));
  walk.readAll(reader);
  return found;
}

std::string windowTextContrastReport(const std::string& text) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return base::Json{{"error", "no window"}}.dump();
  const int64_t view = studioWindowView(*binding);
  quillon::RenderView* root = binding->renderView(view);
  quillon::Element* element = binding->rootElement(view);
  const quillon::Image& frame = binding->lastFrame(view);
  if (!root || !element || root->size().width <= 0 || frame.width() <= 0)
    return base::Json{{"error", "nothing painted yet"}}.dump();
  auto entry = [](const UnreadableText& run, const std::string& shown) {
    return base::Json{{"text", shown},
                      {"ratio", std::round(run.ratio * 100) / 100},
                      {"needs", run.required},
                      {"x", run.rect.left},
                      {"y", run.rect.top},
                      {"w", run.rect.width()},
                      {"h", run.rect.height()}};
  };
  std::vector<UnreadableText> read;
  base::Json low = base::Json::array();
  for (const UnreadableText& run :
       unreadableTextsOf(*element, frame, frame.width() / root->size().width, text.empty() ? nullptr : &read))
    low.push_back(entry(run, run.text));
  base::Json answer{{"low", low}};
  if (!text.empty()) {
    answer["read"] = base::Json::array();
    for (const UnreadableText& run : read)
      if (run.text == text) answer["read"].push_back(entry(run, run.text));
  }
  return answer.dump();
}

}  // namespace tovik::editor
