#pragma once

#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The help page's contact card: a topic chosen among four chips, a message field and a send
// button that stays disabled until tickets can be sent from here.
class HelpContact : public quillon::StatefulView {
 public:
  explicit HelpContact(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "HelpContact"; }
};

}  // namespace tovik::product_ui
