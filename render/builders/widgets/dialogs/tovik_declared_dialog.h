#pragma once

#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::render {

// A dialog declared by name to the navigator controller, so that `navigator.showDialog` opens it
// over the page in the declaring element's place. It takes no room in the page. Action texts
// sent from inside the open dialog go to the handlers around the declaring element.
class TovikDeclaredDialog : public quillon::StatefulView {
 public:
  TovikDeclaredDialog(std::string name, quillon::ViewRef content)
      : name(std::move(name)), content(std::move(content)) {}
  std::string name;
  // May be null: the dialog is then empty.
  quillon::ViewRef content;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikDeclaredDialog"; }
};

}  // namespace tovik::render
