#pragma once

#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The help screen's native support page: a hero with a search field, the knowledge-base
// categories, the popular articles and a contact form. Only the fields and the topic choice
// react; nothing is searched, opened or sent.
class HelpPage : public quillon::StatefulView {
 public:
  explicit HelpPage(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "HelpPage"; }
};

// The category grid's columns at a content width.
int helpGridColumns(double width);

}  // namespace tovik::product_ui
