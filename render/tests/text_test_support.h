#pragma once

// Shared pieces of the text and publisher tests: a document rendered headless through the default
// register, the render boxes it made, and one element built alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::render::testing {

// Every render object of type T below `root`, in paint order.
template <class T>
void collectRender(quillon::RenderObject& root, std::vector<T*>& into) {
  if (auto* t = dynamic_cast<T*>(&root)) into.push_back(t);
  root.visitChildren([&](quillon::RenderObject& child) { collectRender<T>(child, into); });
}

// A document shown at a size, pumped once.
struct RenderedDocument {
  explicit RenderedDocument(const std::string& text, quillon::Size size = {200, 120})
      : root(language::TovikElementParser::fromString(text)), host(size) {
    host.setRootView(quillon::makeView<TovikBuilder>(root));
    host.pump();
  }
  quillon::RenderObject& renderRoot() { return *host.binding().renderView(host.viewId()); }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> found;
    collectRender<T>(renderRoot(), found);
    return found;
  }
  template <class T>
  T& first() {
    auto found = all<T>();
    if (found.empty()) throw std::runtime_error("no such render object");
    return *found.front();
  }
  // Where a box's top-left corner is, in the window.
  static quillon::Offset origin(const quillon::RenderBox& box) { return box.localToGlobal({0, 0}); }

  language::TovikRootElementPtr root;
  quillon::HeadlessHost host;
};

// The first element of a one-element document, mounted, and the view its registered builder makes.
struct BuiltElement {
  explicit BuiltElement(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    element = root->children.at(0);
    tovikEnsureRootMounted(*element);
    mountTovikElement(*element);
    view = tovikBuildElementUncached(element, TovikRegister::defaultRegister());
  }
  template <class T>
  const T* as() const {
    return dynamic_cast<const T*>(view.get());
  }
  language::TovikRootElementPtr root;
  language::TovikElementPtr element;
  quillon::ViewRef view;
};

// Records coercion reports for the length of a test.
class CoercionRecorder {
 public:
  CoercionRecorder() {
    tovikRenderHost().build.onParamCoerced = [this](const TovikParamCoercion& c) { reports.push_back(c); };
  }
  ~CoercionRecorder() { tovikRenderHost().build.onParamCoerced = nullptr; }
  bool reported(const std::string& key) const {
    for (const auto& c : reports) {
      if (c.key.isText() && c.key.text() == key) return true;
    }
    return false;
  }
  std::vector<TovikParamCoercion> reports;
};

}  // namespace tovik::render::testing
