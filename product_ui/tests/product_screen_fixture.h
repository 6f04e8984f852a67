#pragma once

// Showing a product screen or native page in a headless host under the studio's theme and
// texts, and reading what it shows.

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui::screen_fixture {

using Text = std::optional<std::string>;

// The interface document of the studio's own project at `name` ("chrome/help"), or none.
inline Text sealedDocument(const std::string& name) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScreenHost {
 public:
  explicit ScreenHost(quillon::Size size = {1000, 1400}) : host(size) {
    previousSink_ = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  }
  // On a clock moved by hand, for the screens' timed notices.
  ScreenHost(quillon::Size size, const base::Clock& clock) : loop(clock), host(size) {
    previousSink_ = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~ScreenHost() {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    quillon::setDebugPrintSink(previousSink_);
  }

  void show(quillon::ViewRef view, const std::string& locale = "en", bool dark = true) {
    const project::TovikEditorTheme& theme =
        dark ? project::TovikEditorTheme::dark() : project::TovikEditorTheme::light();
    host.setRootView(quillon::makeView<quillon::Theme>(
        theme.toThemeData(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                 editor_ui::lookupEditorLocalizationsByName(locale), std::move(view))));
    settle();
  }

  // Loads finish on the loop; what they change is drawn at the next frame.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  // Long enough for the choices' 150 ms changes to finish, before a picture.
  // Frames are stamped ahead of the clock so the picture never depends on how fast they came.
  void settleAnimations() {
    const auto start = std::chrono::duration_cast<quillon::FrameDuration>(loop.now().time_since_epoch());
    for (int i = 1; i <= 12; ++i) {
      loop.runUntilIdle();
      host.binding().drawFrame(start + std::chrono::milliseconds(25 * i));
    }
  }

  std::optional<editor::guest_panels_fixture::ShownText> text(const std::string& shown) {
    return editor::guest_panels_fixture::shownText(host, shown);
  }
  bool shows(const std::string& shown) { return text(shown).has_value(); }
  void tap(const std::string& shown) {
    if (auto found = text(shown)) host.tap(found->rect.center());
    settle();
  }

  // The element whose view has the text key `key`, or null.
  quillon::Element* keyed(const std::string& key) {
    const quillon::KeyRef wanted = quillon::makeValueKey(key);
    quillon::Element* found = nullptr;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (!found && element.view().key() && quillon::keysEqual(element.view().key(), wanted))
        found = &element;
      if (!found) element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return found;
  }
  quillon::Size keyedSize(const std::string& key) {
    quillon::Element* element = keyed(key);
    auto* box = element ? dynamic_cast<quillon::RenderBox*>(element->findRenderObject()) : nullptr;
    return box ? box->size() : quillon::Size{};
  }

  std::vector<const editor::ChromeSurfaceFacts*> surfaces() {
    return editor::chromeSurfacesUnder(*host.binding().rootElement(host.viewId()));
  }

  base::EventLoop loop;
  quillon::HeadlessHost host;
  std::vector<std::string> lines;

 private:
  quillon::DebugPrintSink previousSink_;
};

}  // namespace tovik::product_ui::screen_fixture
