#pragma once

// A page under a navigator in a headless window, with the studio's dark theme and the texts of a
// locale: the place a dialog of the studio opens from. Its loop runs on the test's clock, or on
// the system's for work of other processes.

#include <chrono>
#include <memory>
#include <string>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor::dialog_page_fixture {

enum class PageClock { test, system };

struct DialogPage {
  explicit DialogPage(quillon::Size size = {800, 600}, const std::string& locale = "en",
                      PageClock time = PageClock::test)
      : ownLoop(time == PageClock::test ? std::make_unique<base::EventLoop>(clock) : std::make_unique<base::EventLoop>()),
        loop(*ownLoop),
        host(size) {
    show(locale);
  }
  ~DialogPage() {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  // A fresh page in `locale`; any dialog over the old one goes with it.
  void show(const std::string& locale) {
    // A navigator of its own: a kept one would keep its page, and the old locale's dialogs.
    page = nullptr;
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    auto pageView = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& context) {
      page = &context;
      return quillon::SizedBox::shrink();
    });
    host.setRootView(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizationsByName(locale),
            std::make_shared<quillon::Navigator>([pageView](const quillon::RouteSettings&) {
              return std::make_unique<quillon::MaterialPageRoute>(
                  [pageView](quillon::BuildContext&) { return pageView; });
            }))));
    settle();
  }
  // Work that came and a dozen frames, each 50 ms after the one before.
  void settle() {
    for (int i = 0; i < 12; ++i) {
      loop.runUntilIdle();
      frame += std::chrono::milliseconds(50);
      host.binding().drawFrame(frame);
    }
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }

  base::FakeClock clock;
  std::unique_ptr<base::EventLoop> ownLoop;
  base::EventLoop& loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host;
  std::chrono::milliseconds frame{0};
  quillon::BuildContext* page = nullptr;
};

}  // namespace tovik::editor::dialog_page_fixture
