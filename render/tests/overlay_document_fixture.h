#pragma once

// A headless document shown as the first page of a navigator, so that what it opens above the
// page (dialogs, menus, popovers) has a navigator and an overlay; frames move the fake clock.

#include <chrono>
#include <string>

#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render::testing {

class OverlayDocumentTest : public HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    // Frames are stamped with the fake clock, started at real time so stamps grow across tests.
    clock.advance(std::chrono::steady_clock::now().time_since_epoch());
  }

  void showScreen(const std::string& text, quillon::Size size = {400, 600}) {
    root = language::TovikElementParser::fromString(text);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(size);
    const language::TovikRootElementPtr shown = root;
    host->setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<quillon::Navigator>([shown](const quillon::RouteSettings& settings) {
          return std::make_unique<quillon::MaterialPageRoute>(
              [shown](quillon::BuildContext&) {
                return quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                         quillon::makeView<TovikBuilder>(shown));
              },
              settings);
        })));
    frames(2);
  }

  // Frames of `step` each, with the loop's due work run before each.
  void frames(int count = 30, std::chrono::milliseconds step = std::chrono::milliseconds(16)) {
    for (int i = 0; i < count; ++i) {
      clock.advance(step);
      loop.runUntilIdle();
      host->binding().drawFrame(
          std::chrono::duration_cast<quillon::FrameDuration>(clock.now().time_since_epoch()));
    }
  }

  void tapAt(quillon::Offset at) {
    host->tap(at);
    frames(20);
  }

  quillon::NavigatorState& navigator() {
    auto navigators = quillon::testing::elementsOf<quillon::Navigator>(rootElement());
    return *dynamic_cast<quillon::NavigatorState*>(navigators.at(0)->stateOrNull());
  }
};

}  // namespace tovik::render::testing
