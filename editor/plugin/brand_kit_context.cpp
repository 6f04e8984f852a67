/*
 * Flattens a brand kit snapshot into short text lines for the agent. All reading goes through
 * entryOf(), which answers a none value for anything that is not a map, and textOf(), trimmedOf()
 * and rowsOf() turn that into empty text or no rows. A partial snapshot therefore gives a shorter
 * context instead of an error.
 */
#include "editor/plugin/brand_kit_context.h"

#include <vector>

#include "base/text/whitespace.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {
namespace {

using language::TovikValue;

TovikValue entryOf(const TovikValue& map, const char* key) {
  return map.isMap() ? map.asMap()->get(TovikValue(key)) : TovikValue();
}

std::string textOf(const TovikValue& map, const char* key) {
  const TovikValue value = entryOf(map, key);
  return value.isNone() ? std::string() : language::tovikTextForm(value);
}

std::string trimmedOf(const TovikValue& map, const char* key) {
  return std::string(base::trim(textOf(map, key)));
}

// A missing key, a value that is not a list and a null list all give no rows, so callers can loop
// without checking.
std::vector<TovikValue> rowsOf(const TovikValue& map, const char* key) {
  const TovikValue value = entryOf(map, key);
  return value.isList() && value.asList() ? value.asList()->items : std::vector<TovikValue>{};
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// With the texts "Title", "Inter", "24" and "700" this gives "Title Inter 24/700"; a blank family
// drops out together with its space, giving "Title 24/700".
std::string textStyleOf(const TovikValue& style) {
  const std::string family = trimmedOf(style, "fontFamily");
  return textOf(style, "name") + " " + (family.empty() ? "" : family + " ") + textOf(style, "size") + "/" +
         textOf(style, "weight");
}

}  // namespace

agents::WorkspaceContext brandKitWorkspaceContext(const TovikValue& snapshot) {
  agents::WorkspaceContext context;
  context.kind = "brandkit";
  const std::string name = textOf(snapshot, "name");
  // Only an empty name becomes "Untitled"; a name of spaces is kept, as textOf() does not trim.
  context.title = "Brand Kit: " + (name.empty() ? std::string("Untitled") : name);
  std::vector<std::string> colors;
  for (const TovikValue& color : rowsOf(snapshot, "colors"))
    colors.push_back(textOf(color, "token") + " " + textOf(color, "light"));
  // Two rows give a line such as "Colors (2): primary #112233, accent #445566".
  if (!colors.empty())
    context.lines.push_back("Colors (" + std::to_string(colors.size()) + "): " + joined(colors));
  if (const std::string font = trimmedOf(snapshot, "fontFamily"); !font.empty())
    context.lines.push_back("Default font: " + font);
  std::vector<std::string> styles;
  for (const TovikValue& style : rowsOf(snapshot, "textStyles")) styles.push_back(textStyleOf(style));
  if (!styles.empty())
    context.lines.push_back("Text styles (" + std::to_string(styles.size()) + "): " + joined(styles));
  return context;
}

std::string brandKitContextUid(const TovikValue& snapshot) { return textOf(snapshot, "uid"); }

}  // namespace tovik::editor
