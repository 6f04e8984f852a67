#pragma once

// A test fixture that parses a document, shows it top-left in a light material theme on a headless
// host, and records the coercion reports the builders make.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::render::testing {

class HeadlessDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tovikRenderHost().build.onParamCoerced = [this](const TovikParamCoercion& c) { coercions.push_back(c); };
  }
  void TearDown() override { tovikRenderHost().build.onParamCoerced = nullptr; }

  void show(const std::string& text, quillon::Size size) {
    root = language::TovikElementParser::fromString(text);
    // The old host goes first: both would show view 0, and its teardown would take the new view.
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(size);
    host->render(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), quillon::makeView<TovikBuilder>(root))));
  }
  quillon::Element& rootElement() { return *host->binding().rootElement(host->viewId()); }
  template <class V>
  std::vector<const V*> views() {
    std::vector<const V*> found;
    for (quillon::Element* e : quillon::testing::elementsOf<V>(rootElement()))
      found.push_back(static_cast<const V*>(&e->view()));
    return found;
  }
  template <class V>
  quillon::Rect rectOf(std::size_t index = 0) {
    return quillon::testing::globalRect(*quillon::testing::elementsOf<V>(rootElement()).at(index));
  }
  // The value of a variable declared on the document's first element.
  language::TovikValue valueOf(const std::string& name) {
    const language::TovikValue* value = root->children.at(0)->params.find(name);
    return value->objectPtr<language::TovikSubscribeVariable>()->value();
  }
  // Whether a named parameter was reported, as `expected` when one is given.
  bool reported(const std::string& key, const std::string& expected = "") const {
    for (const auto& c : coercions)
      if (!c.key.isIndex() && c.key.text() == key && (expected.empty() || c.expectedType == expected)) return true;
    return false;
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  language::TovikRootElementPtr root;
  std::unique_ptr<quillon::HeadlessHost> host;
  std::vector<TovikParamCoercion> coercions;
};

}  // namespace tovik::render::testing
