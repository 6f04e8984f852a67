/*
 * Serves the fixed data behind the hand-off inspector from tables built on first use and kept for
 * the life of the program. An id goes through `elementFor` to its sections and rows, and through
 * `cssFor` to its stylesheet text. The same measurements stand in both tables, so a changed size,
 * colour or token has to be edited in each.
 */
#include "product_ui/widgets/design_handoff_samples.h"

#include <algorithm>
#include <map>

namespace tovik::product_ui::handoff {
namespace {

// A new id needs an entry here, in `elementIds` and in `cssFor`, because nothing derives one list
// from another.
const std::map<std::string, HandoffElement>& elements() {
  // Rows are filled in the order label, value, token, swatch, and a row that stops early leaves
  // the rest empty. Swatches are 0xAARRGGBB: an alpha of .55 is 0.55 × 255 ≈ 140, hence 0x8C, and
  // .05 gives 13, hence 0x0D.
  static const std::map<std::string, HandoffElement> table = {
      {"title",
       {"Heading · H1",
        "H",
        "<h1.hero-title>",
        {{"Size · Position", "⤢", {{"Size", "444 × 32 px"}, {"Position", "X 24 · Y 80"}}},
         {"Spacing", "↕", {{"Margin", "0 0 8px", "--sp-2 · 8px"}}},
         {"Typography",
          "T",
          {{"Font", "Inter"},
           {"Size", "26px"},
           {"Weight", "700 · Bold"},
           {"Line height", "1.15 · 30px"},
           {"Tracking", "-0.4px"}}},
         {"Color", "◐", {{"Fill", "#FFFFFF", "--text-on-dark", 0xFFFFFFFF}}}},
        ""}},
      {"sub",
       {"Subheading · body",
        "¶",
        "<p.hero-sub>",
        {{"Size · Position", "⤢", {{"Size", "420 × 21 px"}, {"Position", "X 24 · Y 114"}}},
         {"Spacing", "↕", {{"Margin", "8px 0 0", "--sp-2 · 8px"}}},
         {"Typography",
          "T",
          {{"Font", "Inter"},
           {"Size", "14px", "--fs-md · 14px"},
           {"Weight", "400 · Regular"},
           {"Line height", "1.5 · 21px"}}},
         {"Color", "◐", {{"Fill", "rgba(255,255,255,.55)", std::nullopt, 0x8CFFFFFF}}}},
        "The hero's subtitle."}},
      {"cta",
       {"Button · primary",
        "▭",
        "<button.btn-primary>",
        {{"Size · Position", "⤢", {{"Size", "176 × 40 px"}, {"Position", "X 24 · Y 159"}}},
         {"Spacing", "↕", {{"Padding", "0 22px"}}},
         {"Typography",
          "T",
          {{"Font", "Inter"}, {"Size", "14px", "--fs-md · 14px"}, {"Weight", "600 · Semibold"}}},
         {"Color",
          "◐",
          {{"Fill", "#6938EF", "--primary-pressed", 0xFF6938EF},
           {"Text", "#FFFFFF", "--on-primary", 0xFFFFFFFF}}},
         {"Border", "▢", {{"Radius", "8px", "--rad-md · 8px"}}}},
        "The call to action."}},
      {"card",
       {"Pricing card",
        "▦",
        "<div.pricing-card>",
        {{"Size · Position", "⤢", {{"Size", "228 × 92 px"}, {"Position", "X 24 · Y 223"}}},
         {"Spacing", "↕", {{"Padding", "16px", "--sp-4 · 16px"}}},
         {"Color", "◐", {{"Fill", "rgba(255,255,255,.05)", std::nullopt, 0x0DFFFFFF}}},
         {"Border",
          "▢",
          {{"Stroke", "1px solid rgba(255,255,255,.08)"}, {"Radius", "12px", "--rad-lg · 12px"}}}},
        "Each of the three plans."}},
  };
  return table;
}

}  // namespace

// Kept apart from the element map because a `std::map` iterates by key, which would give card,
// cta, sub, title instead of page order.
const std::vector<std::string>& elementIds() {
  static const std::vector<std::string> ids = {"title", "sub", "cta", "card"};
  return ids;
}

bool isElementId(const std::string& id) {
  return std::find(elementIds().begin(), elementIds().end(), id) != elementIds().end();
}

// The fallback relies on the "title" entry: without it `at` would throw for an unknown id. The
// returned reference stays valid, since the table is static and never changed.
const HandoffElement& elementFor(const std::string& id) {
  auto found = elements().find(id);
  return found == elements().end() ? elements().at("title") : found->second;
}

// Unlike `elementFor`, this has no fallback: an id such as "footer" yields the title's element
// there but an empty string here.
std::string cssFor(const std::string& id) {
  static const std::map<std::string, std::string> css = {
      {"title",
       ".hero-title {\n  font: 700 26px/1.15 Inter;\n  letter-spacing: -0.4px;\n  color: #FFFFFF;\n  margin: "
       "0 0 "
       "var(--sp-2);\n}"},
      {"sub",
       ".hero-sub {\n  font: 400 var(--fs-md)/1.5 Inter;\n  color: rgba(255,255,255,.55);\n  margin-top: "
       "var(--sp-2);\n}"},
      {"cta",
       ".btn-primary {\n  padding: 0 22px;\n  height: 40px;\n  font: 600 var(--fs-md) Inter;\n  background: "
       "var(--primary-pressed); /* #6938EF */\n  color: var(--on-primary);\n  border-radius: "
       "var(--rad-md);\n}"},
      {"card",
       ".pricing-card {\n  padding: var(--sp-4);\n  background: rgba(255,255,255,.05);\n  border: 1px solid "
       "rgba(255,255,255,.08);\n  border-radius: var(--rad-lg);\n}"},
  };
  auto found = css.find(id);
  return found == css.end() ? std::string() : found->second;
}

// A margin row with value "0 0 8px" and token "--sp-2 · 8px" reads "0 0 8px · --sp-2 · 8px". The
// swatch plays no part.
std::string rowValueText(const HandoffRow& row) {
  return row.token ? row.value + " · " + *row.token : row.value;
}

}  // namespace tovik::product_ui::handoff
