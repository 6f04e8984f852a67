#include "editor/core/debug/debug_view_finder.h"

#include <algorithm>
#include <functional>

#include "base/json/json.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/render_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/params/tovik_value_key.h"

namespace tovik::editor {
namespace {

bool debugViewMatches(const quillon::View& view, const std::optional<std::string>& key,
                      const std::optional<std::string>& text) {
  if (key) {
    const auto* value = dynamic_cast<const quillon::ValueKey<std::string>*>(view.key().get());
    if (value && value->value() == *key) return true;
    // A key written in one of the studio's own documents.
    const auto* written = dynamic_cast<const render::TovikValueKey*>(view.key().get());
    if (written && written->value().isText() && written->value().asText() == *key) return true;
  }
  if (text) {
    const auto* shown = dynamic_cast<const quillon::Text*>(&view);
    if (shown && shown->data == *text) return true;
    // A paragraph of styled runs (Markdown) is matched by its plain text.
    if (shown && shown->span && shown->span->toPlainText() == *text) return true;
    const auto* selectable = dynamic_cast<const quillon::SelectableText*>(&view);
    if (selectable && selectable->data == *text) return true;
  }
  return false;
}

bool debugPaintsNothingAbove(const quillon::RenderObject& object);

// Not in a page an indexed stack hides, and `point` inside every clip above it and the window.
bool debugShownAt(const quillon::RenderBox& box, quillon::Offset centre, quillon::Size window) {
  if (centre.dx < 0 || centre.dy < 0 || centre.dx >= window.width || centre.dy >= window.height) return false;
  const quillon::RenderObject* child = &box;
  for (const quillon::RenderObject* at = box.parent(); at; child = at, at = at->parent()) {
    if (const auto* pages = dynamic_cast<const quillon::RenderIndexedStack*>(at)) {
      const std::optional<int> index = pages->index();
      if (!index || *index < 0 || *index >= pages->childCount() || pages->childAt(*index) != child) return false;
    }
    if (const auto* clip = dynamic_cast<const quillon::RenderClipBase*>(at); clip && clip->hasSize()) {
      const quillon::Offset origin = clip->localToGlobal({0, 0});
      if (!quillon::Rect::fromLTWH(origin.dx, origin.dy, clip->size().width, clip->size().height).contains(centre))
        return false;
    }
  }
  return true;
}

bool debugShown(const quillon::RenderBox& box, const quillon::Rect& rect, quillon::Size window) {
  return debugShownAt(box, rect.center(), window);
}

// A text laid out where it would show, but with its middle outside the clips above it or squeezed
// to nothing: a label its row gave too little room. Part of it, or its place, is in sight, so it
// is there to be read, and cut; a text scrolled wholly away is not.
bool debugPartlyShown(const quillon::RenderBox& box, const quillon::Rect& rect, quillon::Size window) {
  if (!dynamic_cast<const quillon::RenderParagraph*>(&box) || !box.attached() || !box.hasSize() ||
      debugPaintsNothingAbove(box))
    return false;
  quillon::Rect seen = rect.intersect(quillon::Rect::fromLTWH(0, 0, window.width, window.height));
  for (const quillon::RenderObject* at = box.parent(); at; at = at->parent())
    if (const auto* clip = dynamic_cast<const quillon::RenderClipBase*>(at); clip && clip->hasSize()) {
      const quillon::Offset origin = clip->localToGlobal({0, 0});
      seen = seen.intersect(quillon::Rect::fromLTWH(origin.dx, origin.dy, clip->size().width, clip->size().height));
    }
  const bool inSight = rect.width() <= 0 || rect.height() <= 0 ? seen.width() >= 0 && seen.height() >= 0
                                                               : seen.width() > 0 && seen.height() > 0;
  return inSight && debugShownAt(box, {std::clamp(seen.left, 0.0, window.width - 1), std::clamp(seen.top, 0.0, window.height - 1)}, window);
}

// Part of the box lies outside a clip above it or the window: what is there is not shown.
bool debugClipped(const quillon::RenderBox& box, const quillon::Rect& rect, quillon::Size window) {
  auto outside = [&rect](const quillon::Rect& shown) {
    return rect.left < shown.left - 0.5 || rect.top < shown.top - 0.5 || rect.right > shown.right + 0.5 ||
           rect.bottom > shown.bottom + 0.5;
  };
  if (outside(quillon::Rect::fromLTWH(0, 0, window.width, window.height))) return true;
  for (const quillon::RenderObject* at = box.parent(); at; at = at->parent()) {
    const auto* clip = dynamic_cast<const quillon::RenderClipBase*>(at);
    if (!clip || !clip->hasSize() || clip->clipBehavior() == quillon::Clip::none) continue;
    const quillon::Offset origin = clip->localToGlobal({0, 0});
    if (outside(quillon::Rect::fromLTWH(origin.dx, origin.dy, clip->size().width, clip->size().height))) return true;
  }
  return false;
}

// A hit at `point` reaches `box` or something inside it.
bool debugHitReaches(quillon::RenderView& root, quillon::Offset point, const quillon::RenderObject* box) {
  quillon::HitTestResult result;
  root.hitTest(result, point);
  for (const quillon::HitTestEntry& entry : result.path())
    for (const quillon::RenderObject* at = entry.target; at; at = at->parent())
      if (at == box) return true;
  return false;
}

// An offstage or transparent subtree above it paints nothing.
bool debugPaintsNothingAbove(const quillon::RenderObject& object) {
  for (const quillon::RenderObject* at = &object; at; at = at->parent()) {
    if (const auto* offstage = dynamic_cast<const quillon::RenderOffstage*>(at);
        offstage && offstage->offstage())
      return true;
    if (const auto* opacity = dynamic_cast<const quillon::RenderOpacity*>(at);
        opacity && opacity->opacity() <= 0)
      return true;
  }
  return false;
}

// The text a text view shows, plain.
std::optional<std::string> debugShownText(const quillon::View& view) {
  if (const auto* shown = dynamic_cast<const quillon::Text*>(&view))
    return shown->span ? shown->span->toPlainText() : shown->data;
  if (const auto* selectable = dynamic_cast<const quillon::SelectableText*>(&view)) return selectable->data;
  return std::nullopt;
}

}  // namespace

quillon::Element& debugRootOf(quillon::Element& element) {
  quillon::Element* at = &element;
  while (at->parent()) at = at->parent();
  return *at;
}

std::string debugFindView(quillon::Element& inWindow, const std::optional<std::string>& key,
                          const std::optional<std::string>& text,
                          std::optional<std::pair<double, double>> across) {
  base::Json answer{{"found", false}, {"hidden", 0}};
  quillon::Element* rootElement = &debugRootOf(inWindow);
  auto* rootView = dynamic_cast<quillon::RenderView*>(rootElement->findRenderObject());
  if (!rootView || (!key && !text)) return answer.dump();
  int hidden = 0;
  bool found = false;
  std::optional<quillon::Rect> partly;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (found) return;
    if (debugViewMatches(element.view(), key, text)) {
      auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
      if (box && box->attached() && box->hasSize() && box->size().width > 0 && box->size().height > 0) {
        const quillon::Offset origin = box->localToGlobal({0, 0});
        const quillon::Rect rect = quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width, box->size().height);
        // A control must take a tap at its centre; a text need only be shown (a gesture layer
        // of its pane may lie over it).
        const bool placed =
            !across || (rect.center().dx >= across->first && rect.center().dx < across->second);
        const bool onScreen = placed && debugShown(*box, rect, rootView->size()) &&
                              (!key || debugHitReaches(*rootView, rect.center(), box));
        if (onScreen) {
          found = true;
          answer = {{"found", true}, {"x", origin.dx}, {"y", origin.dy}, {"w", box->size().width},
                    {"h", box->size().height}};
          // A text is cut when it does not show whole: shortened (an ellipsis, a line limit), a line
          // wider than its box, reaching past a clip above it, or broken inside a word.
          // Wrapped between words, it is whole.
          if (const auto* paragraph = dynamic_cast<const quillon::RenderParagraph*>(box)) {
            const quillon::Paragraph& lines = paragraph->paragraph();
            const bool shortened = paragraph->didExceedMaxLines();
            const bool brokenWord = lines.breaksInsideWord();
            const bool overflows =
                lines.lineCount() <= 1 && box->getMaxIntrinsicWidth(box->size().height) > box->size().width + 0.5;
            const bool clipped = debugClipped(*box, rect, rootView->size());
            answer["cut"] = shortened || brokenWord || overflows || clipped;
            answer["clipped"] = clipped;
            answer["shortened"] = shortened;
            answer["brokenWord"] = brokenWord;
            answer["lines"] = lines.lineCount();
          }
          return;
        }
      }
      if (box && !partly && !key) {
        const quillon::Offset origin = box->attached() && box->hasSize() ? box->localToGlobal({0, 0}) : quillon::Offset{};
        const quillon::Rect rect = box->hasSize() ? quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width,
                                                                            box->size().height)
                                                  : quillon::Rect{};
        if (debugPartlyShown(*box, rect, rootView->size())) partly = rect;
      }
      ++hidden;
    }
    element.visitChildren(walk);
  };
  walk(*rootElement);
  if (!found && partly) {
    return base::Json{{"found", true}, {"x", partly->left}, {"y", partly->top}, {"w", partly->width()},
                      {"h", partly->height()}, {"cut", true}, {"clipped", true}}
        .dump();
  }
  if (!found) answer["hidden"] = hidden;
  return answer.dump();
}

std::string debugShownTexts(quillon::Element& inWindow) {
  base::Json texts = base::Json::array();
  quillon::Element* rootElement = &debugRootOf(inWindow);
  auto* rootView = dynamic_cast<quillon::RenderView*>(rootElement->findRenderObject());
  if (!rootView) return base::Json{{"texts", texts}}.dump();
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (const std::optional<std::string> text = debugShownText(element.view());
        text && text->find_first_not_of(" \t\n") != std::string::npos) {
      auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
      if (box && box->attached() && box->hasSize() && box->size().width > 0 && box->size().height > 0) {
        const quillon::Offset origin = box->localToGlobal({0, 0});
        const quillon::Rect rect =
            quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width, box->size().height);
        if (debugShown(*box, rect, rootView->size()) && !debugPaintsNothingAbove(*box))
          texts.push_back(
              {{"text", *text}, {"x", origin.dx}, {"y", origin.dy}, {"w", rect.width()}, {"h", rect.height()}});
      }
      return;
    }
    element.visitChildren(walk);
  };
  walk(*rootElement);
  return base::Json{{"texts", texts}}.dump();
}

}  // namespace tovik::editor
