#pragma once

// Renders small documents headless through the default register and finds the built views and
// render boxes by the document's `key` texts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/element.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_param_coercion.h"
#include "render/pipeline/params/tovik_value_key.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::render::testing {

class BoxesDocument {
 public:
  BoxesDocument(const std::string& text, quillon::Size window)
      : root(language::TovikElementParser::fromString(text)), host(window) {
    host.setRootView(quillon::makeView<TovikBuilder>(root));
    host.pump();
  }

  // Every element in the tree, depth first.
  void visit(const std::function<void(quillon::Element&)>& visitor) const {
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      visitor(element);
      element.visitChildren(walk);
    };
    if (quillon::Element* top = host.binding().rootElement(host.viewId())) walk(*top);
  }

  // The element whose view carries the value key with this text, or null.
  quillon::Element* keyed(const std::string& keyText) const {
    quillon::Element* found = nullptr;
    const TovikValueKey wanted{language::TovikValue(keyText)};
    visit([&](quillon::Element& element) {
      const quillon::KeyRef& key = element.view().key();
      if (!found && key && key->equals(wanted)) found = &element;
    });
    return found;
  }

  template <class V>
  const V* view(const std::string& keyText) const {
    quillon::Element* element = keyed(keyText);
    return element ? dynamic_cast<const V*>(&element->view()) : nullptr;
  }

  // The outermost render box of the keyed view.
  quillon::RenderBox& box(const std::string& keyText) const {
    quillon::Element* element = keyed(keyText);
    if (!element) throw std::runtime_error("no view keyed " + keyText);
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    if (!box) throw std::runtime_error("no render box for " + keyText);
    return *box;
  }
  quillon::Size size(const std::string& keyText) const { return box(keyText).size(); }
  quillon::Offset offset(const std::string& keyText) const { return box(keyText).localToGlobal({}); }

  // How many views of type V the tree holds.
  template <class V>
  int count() const {
    int n = 0;
    visit([&](quillon::Element& element) { n += dynamic_cast<const V*>(&element.view()) != nullptr; });
    return n;
  }

  quillon::Image picture() const { return host.frame(); }

  language::TovikRootElementPtr root;
  mutable quillon::HeadlessHost host;
};

// Collects the coercion reports while it lives.
class BoxesCoercionLog {
 public:
  BoxesCoercionLog() {
    tovikRenderHost().build.onParamCoerced = [this](const TovikParamCoercion& c) { reports.push_back(c); };
  }
  ~BoxesCoercionLog() { tovikRenderHost().build.onParamCoerced = nullptr; }
  BoxesCoercionLog(const BoxesCoercionLog&) = delete;
  BoxesCoercionLog& operator=(const BoxesCoercionLog&) = delete;

  // "key:expected" of each report, in order.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& r : reports)
      out.push_back((r.key.isText() ? r.key.text() : std::to_string(r.key.index())) + ":" + r.expectedType);
    return out;
  }
  std::vector<TovikParamCoercion> reports;
};

}  // namespace tovik::render::testing
