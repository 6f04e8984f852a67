#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "project/design/tovik_colors.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

// Small builders the chat's native views share.
namespace tovik::agent_chat::views {

namespace style = editor::studio_style;

inline quillon::KeyRef key(const std::string& name) { return quillon::makeValueKey(name); }

inline quillon::ViewRef column(quillon::ViewList children, double spacing = 6,
                               quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::stretch) {
  quillon::FlexConfig config;
  config.crossAxisAlignment = cross;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.spacing = spacing;
  return quillon::makeView<quillon::Column>(std::move(children), config);
}

inline quillon::ViewRef row(quillon::ViewList children, double spacing = 8) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return quillon::makeView<quillon::Row>(std::move(children), config);
}

inline quillon::ViewRef tappable(quillon::ViewRef child, std::function<void()> onTap,
                                 const std::string& name) {
  auto detector =
      std::make_shared<quillon::GestureDetector>(std::move(child), name.empty() ? nullptr : key(name));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

inline quillon::ViewRef button(const std::string& label, std::function<void()> onPressed,
                               editor_ui::TovikButtonVariant variant, const std::string& name) {
  return std::make_shared<editor_ui::TovikButton>(label, std::move(onPressed), variant, key(name));
}

// A card inside a message: padded, outlined, on the surface colour.
inline quillon::ViewRef card(quillon::ViewRef content, const project::TovikColors& colors,
                             bool accent = true) {
  return style::box(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8), std::move(content)),
      {.fill = colors.backgroundSurface,
       .outline = accent ? colors.borderFocus : colors.border,
       .radius = 8});
}

inline quillon::ViewRef padded(quillon::ViewRef child, double bottom = 8) {
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, bottom),
                                             std::move(child));
}

}  // namespace tovik::agent_chat::views
