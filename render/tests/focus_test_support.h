#pragma once

// A fixture for keyboard focus: documents on a white page, the focusable nodes in traversal order,
// key presses and pixel reads.

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/focus/focus_node.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render::testing {

// Whether two colours differ by at most `tolerance` in every channel.
inline bool nearColor(quillon::Color a, quillon::Color b, int tolerance = 2) {
  return std::abs(int(a.red()) - int(b.red())) <= tolerance &&
         std::abs(int(a.green()) - int(b.green())) <= tolerance &&
         std::abs(int(a.blue()) - int(b.blue())) <= tolerance;
}

class FocusDocumentTest : public HeadlessDocumentTest {
 protected:
  // The document on a white page, inset by 10 so that a control's surroundings show too.
  void display(const std::string& variables, const std::string& body) {
    show("Container color: \"#FFFFFFFF\" " + variables + "\n  #padding all 10\n  Column\n" + body, {300, 200});
  }
  std::vector<quillon::FocusNode*> focusable() { return binding.focusManager().rootScope().traversalOrder(); }
  void focus(std::size_t index) {
    auto nodes = focusable();
    ASSERT_LT(index, nodes.size());
    nodes[index]->requestFocus();
    host->pump();
  }
  void press(const quillon::LogicalKeyboardKey& key) {
    host->pressKey(key);
    host->pump();
  }
  quillon::Color pixel(double x, double y) {
    return host->frame().pixelAt(static_cast<int>(x), static_cast<int>(y));
  }
};

}  // namespace tovik::render::testing
