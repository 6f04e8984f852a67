#pragma once

// Reading what the guest tree, the inspector and the layers panel show: the laid-out texts with
// their places and styles, and the states of mounted views.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor::guest_panels_fixture {

struct ShownText {
  std::string text;
  quillon::Rect rect;
  quillon::TextStyle style;
};

inline void collectShownTexts(quillon::RenderObject& node, std::vector<ShownText>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node)) {
    const quillon::Offset origin = paragraph->localToGlobal({0, 0});
    into.push_back(
        {paragraph->text().toPlainText(),
         quillon::Rect::fromLTWH(origin.dx, origin.dy, paragraph->size().width, paragraph->size().height),
         paragraph->text().style});
  }
  node.visitChildren([&](quillon::RenderObject& child) { collectShownTexts(child, into); });
}

// Every laid-out text whose left edge lies at or right of `fromX`, in tree order.
inline std::vector<ShownText> shownTexts(quillon::HeadlessHost& host, double fromX = 0) {
  std::vector<ShownText> all;
  collectShownTexts(*host.binding().renderView(host.viewId()), all);
  std::vector<ShownText> kept;
  for (ShownText& text : all)
    if (text.rect.left >= fromX) kept.push_back(std::move(text));
  return kept;
}

inline std::vector<std::string> shownStrings(quillon::HeadlessHost& host, double fromX = 0) {
  std::vector<std::string> strings;
  for (const ShownText& text : shownTexts(host, fromX)) strings.push_back(text.text);
  return strings;
}

inline std::optional<ShownText> shownText(quillon::HeadlessHost& host, const std::string& text,
                                          double fromX = 0) {
  for (ShownText& shown : shownTexts(host, fromX))
    if (shown.text == text) return shown;
  return std::nullopt;
}

// The state of the one mounted view of type V.
template <class V, class S>
S& stateOf(quillon::HeadlessHost& host) {
  auto found = quillon::testing::elementsOf<V>(*host.binding().rootElement(host.viewId()));
  return static_cast<S&>(static_cast<quillon::StatefulElement*>(found.at(0))->state());
}

}  // namespace tovik::editor::guest_panels_fixture
