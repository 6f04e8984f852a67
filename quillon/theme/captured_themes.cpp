/*
 * Walks up the tree recording a rebuilding function for the nearest theme of each kind, then
 * applies those functions around another view.
 */
#include "quillon/theme/captured_themes.h"

#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"

namespace quillon {

CapturedThemes CapturedThemes::capture(const Element& from, const Element* to) {
  CapturedThemes out;
  bool theme = false, cupertino = false, icon = false, text = false;
  // `from` itself is examined, `to` is not. The flags make the nearest of each kind win, so at
  // most four wrappers result.
  for (const Element* e = &from; e && e != to; e = e->parent()) {
    const View& v = e->view();
    if (!theme) {
      if (auto* t = dynamic_cast<const InheritedTheme*>(&v)) {
        theme = true;
        // Copied into the function, so it stays usable after the element tree has changed.
        ThemeData data = t->data;
        out.wrappers_.push_back([data](ViewRef c) { return makeView<InheritedTheme>(data, std::move(c)); });
      }
    }
    if (!cupertino) {
      if (auto* t = dynamic_cast<const CupertinoTheme*>(&v)) {
        cupertino = true;
        CupertinoThemeData data = t->data;
        out.wrappers_.push_back([data](ViewRef c) { return makeView<CupertinoTheme>(data, std::move(c)); });
      }
    }
    if (!icon) {
      if (auto* t = dynamic_cast<const IconTheme*>(&v)) {
        icon = true;
        IconThemeData data = t->data;
        out.wrappers_.push_back([data](ViewRef c) { return makeView<IconTheme>(data, std::move(c)); });
      }
    }
    if (!text) {
      if (auto* t = dynamic_cast<const DefaultTextStyle*>(&v)) {
        text = true;
        // Shared ownership keeps this view alive for as long as the wrapper may be called.
        auto copy = std::static_pointer_cast<const DefaultTextStyle>(t->self());
        out.wrappers_.push_back([copy](ViewRef c) {
          return makeView<DefaultTextStyle>(copy->style, std::move(c), copy->textAlign, copy->softWrap, copy->overflow,
                                            copy->maxLines);
        });
      }
    }
  }
  return out;
}

ViewRef CapturedThemes::wrap(ViewRef child) const {
  // Each step wraps the previous result, so the last recorded ends up outermost: an icon theme
  // found below a material theme is again inside it.
  for (const auto& w : wrappers_) child = w(std::move(child));
  return child;
}

}  // namespace quillon
