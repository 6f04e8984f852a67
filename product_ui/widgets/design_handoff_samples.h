#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The design hand-off screen's sample page: four inspectable elements with their fixed
// measurements and CSS. Nothing is read from a project.
namespace tovik::product_ui::handoff {

struct HandoffRow {
  std::string label;
  std::string value;
  std::optional<std::string> token;
  std::optional<std::uint32_t> swatch;
};

struct HandoffSection {
  std::string title;
  std::string icon;
  std::vector<HandoffRow> rows;
};

struct HandoffElement {
  std::string name;
  std::string icon;
  std::string tag;
  std::vector<HandoffSection> sections;
  std::string note;
};

// "title", "sub", "cta" and "card", in page order.
const std::vector<std::string>& elementIds();
bool isElementId(const std::string& id);
// The element of an id ("title" for an id that is none of the four).
const HandoffElement& elementFor(const std::string& id);
// What "Copy CSS" puts on the clipboard for an id; empty for any other id.
std::string cssFor(const std::string& id);
// The value, " · " and the token when the row has one.
std::string rowValueText(const HandoffRow& row);

}  // namespace tovik::product_ui::handoff
