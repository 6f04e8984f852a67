#include "agent_tools/tools/preview_component_tool.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/web_page_captures.h"
#include "agent_tools/tools/browser_tools.h"
#include "agent_tools/tools/capture_tools.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

bool isBlank(const std::optional<std::string>& text) { return !text || base::trim(*text).empty(); }

std::string withoutLeading(std::string text, std::string_view prefix) {
  if (text.starts_with(prefix)) text.erase(0, prefix.size());
  return text;
}

std::string withoutTrailing(std::string text, std::string_view suffix) {
  if (text.ends_with(suffix)) text.erase(text.size() - suffix.size());
  return text;
}

std::vector<std::string> bodyLines(const std::string& body) {
  std::vector<std::string> lines;
  const std::string trimmed(base::trimEnd(body));
  std::size_t start = 0;
  while (true) {
    const std::size_t end = trimmed.find('\n', start);
    lines.push_back(trimmed.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string macroLabel(const std::string& macro) {
  return withoutLeading(std::string(base::trim(macro)), "$");
}

base::Future<base::Json> previewComponent(LiveStudio* studio, ComponentCaptureRequest request,
                                          std::string label, std::string width) {
  const auto reply = co_await studio->pageCaptures()->captureComponent(std::move(request));
  if (!reply)
    co_return mdErrorResult("No web preview is running — open a `kind:website` configuration first.");
  if (const auto* error = std::get_if<StudioError>(&*reply)) co_return mdErrorResult(error->message);
  base::Json result = pictureResult(std::get<std::vector<std::uint8_t>>(*reply));
  result["content"].push_back(
      base::Json{{"type", "text"}, {"text", "Rendered " + label + " at " + width + " px wide, whole height."}});
  co_return result;
}

}  // namespace

std::string composeComponentPage(const ComponentPageRequest& request) {
  const std::string importPath =
      withoutTrailing(withoutLeading(std::string(base::trim(request.file)), "tovik/"), ".tovik");
  std::string call = "$" + macroLabel(request.macro);
  if (!isBlank(request.args)) call += " " + std::string(base::trim(*request.args));
  std::string page = "import " + importPath + "\n\n";
  std::string indent;
  if (!isBlank(request.theme)) {
    page += "Theme mode:\"" + std::string(base::trim(*request.theme)) + "\"\n";
    indent += "  ";
  }
  if (!isBlank(request.background)) {
    page += indent + "Container color:" + std::string(base::trim(*request.background)) + "\n";
    indent += "  ";
  }
  page += indent + "Column crossAxisAlignment:stretch\n";
  std::string inner = indent + "  ";
  if (request.padding > 0) {
    page += inner + "Padding\n" + inner + "  #padding all " + numberText(request.padding) + "\n";
    inner += "  ";
  }
  page += inner + call + "\n";
  if (!isBlank(request.body))
    for (const std::string& line : bodyLines(*request.body))
      page += base::trim(line).empty() ? "\n" : inner + "  " + line + "\n";
  return page;
}

base::Json PreviewComponentTool::definition() const {
  base::Json properties = base::Json::object();
  properties["file"] = stringProperty("Component file, e.g. `components/kit` (with or without `tovik/` and `.tovik`).");
  properties["macro"] = stringProperty("Macro to render, e.g. `Band` (the `$` is optional).");
  properties["args"] = stringProperty("The call's parameters verbatim, e.g. `bg:0xFF0E0826 pad:80`.");
  properties["body"] = stringProperty("Children of the call, one element per line, as written under it in markup.");
  properties["source"] = stringProperty("Whole page markup instead of file/macro — imports resolve from `tovik/`.");
  properties["padding"] = {{"type", "number"}, {"description", "Space around the component (px). Default 0."}};
  properties["theme"] = stringProperty("Theme the component is seen in (`light`, `dark`, …) — `Theme mode:` around it.");
  properties["background"] =
      stringProperty("Page colour behind the component, e.g. `0xFF0E0826` or `$theme.backgroundPage`.");
  properties["width"] = {{"type", "integer"}, {"description", "Viewport width in CSS px. Default 1280."}};
  properties["height"] = {{"type", "integer"},
                          {"description", "Viewport height in CSS px (the capture is the whole page anyway). Default 900."}};
  return toolDefinition(
      name(),
      "See ONE component on its own: renders a macro from a component file on a page of its own (nothing is written "
      "into the project), in a real headless browser at the given width, and returns a PNG of the WHOLE page — "
      "however tall the component is. Use it to check a band, a card or a header in isolation, at several widths, "
      "before and after an edit, instead of scrolling the whole site or writing a scratch page. Pass `file` + "
      "`macro` (with `args` and `body` as the call would be written), or `source` for a whole page of markup. The "
      "site must be open in the web preview (a `kind:website` configuration); the editor preview is not touched.",
      objectSchema(std::move(properties)));
}

base::Future<base::Json> PreviewComponentTool::call(const base::Json& args) {
  LiveStudio* live = studio(StudioFeature::componentPreview);
  if (!live) return base::makeReadyFuture(mdErrorResult("Component preview not available in this editor."));
  const std::optional<std::string> source = stringArgument(args, "source");
  ComponentPageRequest page;
  const std::optional<std::string> file = stringArgument(args, "file");
  const std::optional<std::string> macro = stringArgument(args, "macro");
  page.args = stringArgument(args, "args");
  page.body = stringArgument(args, "body");
  page.theme = stringArgument(args, "theme");
  page.background = stringArgument(args, "background");
  page.padding = numberArgument(args, "padding").value_or(0);
  std::string markup;
  std::string label;
  if (!isBlank(source)) {
    markup = *source;
    label = "the given page";
  } else if (!isBlank(file) && !isBlank(macro)) {
    page.file = *file;
    page.macro = *macro;
    markup = composeComponentPage(page);
    label = "`$" + macroLabel(*macro) + "` from `" + std::string(base::trim(*file)) + "`";
  } else {
    return base::makeReadyFuture(mdResult(
        mdSections({"**Error:** Say what to render: `file` + `macro` (with `args`/`body` as needed), or `source`.",
                    mdUsage("tovik_preview_component", {"{file, macro, args?, body?, width?}", "{source, width?}"})}),
        true));
  }
  const base::Json width = args.contains("width") ? args["width"] : base::Json();
  ComponentCaptureRequest request{"_component_preview", std::move(markup),
                                  browserDimension(args, "width", 1280),
                                  browserDimension(args, "height", 900)};
  return previewComponent(live, std::move(request), label, width.is_null() ? "1280" : valueAsText(width));
}

}  // namespace tovik::agent_tools
