/*
 * Maps words that agents bring from other toolkits to a short explanation of what to write
 * instead. The lookup normalises the word and compares it with a fixed table, row by row. The
 * not-found answers consult it before they ask the documentation, so a row here also spares that
 * request.
 */
#include <utility>
#include <vector>

#include "agent_tools/tools/schema/schema_tool.h"
#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// The table is built on the first call and then shared. Keys must be written in lower case without
// outer spaces, since the lookup lowers only the word it is given; a key with a capital letter
// would never match. The explanations are Markdown and are placed directly after a phrase saying
// that this is not a TOVIK word, so they have to read well as its continuation.
const std::vector<std::pair<std::string, std::string>>& schemaSynonymRows() {
  static const std::vector<std::pair<std::string, std::string>> rows{
      {"rgb",
       "a colour is a literal `0xAARRGGBB` (alpha first: `0xFF0E0826`), or a theme token `$theme.primary`; to derive "
       "one use `fade(colour, opacity)` or `lerp(a, b, t)`."},
      {"rgba",
       "a colour is a literal `0xAARRGGBB` — the alpha is the first byte (`0x80FFFFFF` is half-transparent white); "
       "`fade(colour, opacity)` sets it from a value."},
      {"argb", "a colour is a literal `0xAARRGGBB` (alpha first) — there is no function to build one."},
      {"hsl", "there is no HSL — write the colour as `0xAARRGGBB` or use a theme token; `lerp(a, b, t)` mixes two."},
      {"hex", "a colour literal is `0xAARRGGBB` — eight hex digits, alpha first."},
      {"color.fromargb", "a colour is a literal `0xAARRGGBB`; nothing needs constructing."},
      {"colors",
       "named colours live in the theme: `$theme.primary`, `$theme.paper`… (see `data/theme/*.json`); otherwise "
       "`0xAARRGGBB`."},
      {"defaulttextstyle",
       "text is styled on the `Text` itself with `#style` (`fontSize`, `color`, `fontWeight`…); a shared look is a "
       "macro (`@Title` → `$Title \"…\"`) or a named theme style `$theme.textStyle.<name>`."},
      {"animateddefaulttextstyle",
       "animate the style's values: `Animated value:@t` and `#style color:{lerp(a, b, t)}` / `fontSize:{…}` on the "
       "`Text`."},
      {"textstyle",
       "text style is the `#style` object under `Text` — `fontSize`, `fontWeight`, `color`, `letterSpacing`, "
       "`height`."},
      {"gesturedetector",
       "`InkWell onTap:` for a tap (works on the website too); `Hovered` for the pointer; `GestureDetector` fires "
       "nothing on the web."},
      {"sizedbox.expand",
       "`SizedBox` with `Expanded` around it, or `Container` with `width:double.infinity` — an `expand` constructor "
       "does not exist."},
      {"listview.builder",
       "`ListView` with a `Repeat` (or `@Macros` item template) inside — `.builder` is not a word here."},
      {"image.network",
       "`Image src:\"https://…\"` — the source decides: a URL is fetched, `data/images/…` is a project file."},
      {"text.rich",
       "a `Row` of `Text` runs, or `RichText` with `TextSpan` children where the format offers it — check "
       "`tovik_schema {name:\"RichText\"}`."},
      {"mediaquery",
       "`LayoutBuilder maxWidth:@w` for the space the parent gives, `$theme.sizeClass` for the viewport class; "
       "`MediaQuery` does not branch on the web."},
      {"stateful", "state is `State @name:value` on an ancestor; the children read `$name` and write it in handlers."},
      {"setstate", "assign in a handler: `onTap:(){count = count + 1}` — every reader of `count` updates."},
      {"boxdecoration",
       "the `#decoration` object under a `Container` — colour, `#borderRadius`, `#border`, `#gradient`, "
       "`#boxShadow`."},
      {"edgeinsets",
       "the `#padding` object (`all`, `symmetric`, `only`, `fromLTRB` — positional) under `Padding` or `Container`."},
  };
  return rows;
}

}  // namespace

// The whole word has to match after trimming and lowering. ` SizedBox.Expand ` finds the row
// `sizedbox.expand`, whereas `SizedBox` alone finds none. The explanation is returned as a copy.
std::optional<std::string> schemaSynonym(const std::string& word) {
  const std::string key = base::toLowerCase(base::trim(word));
  for (const auto& [synonym, explanation] : schemaSynonymRows())
    if (synonym == key) return explanation;
  // No value lets the caller go on to its next source instead of printing an empty explanation.
  return std::nullopt;
}

}  // namespace tovik::agent_tools
