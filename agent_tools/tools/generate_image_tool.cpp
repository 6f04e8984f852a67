#include "agent_tools/tools/generate_image_tool.h"

#include <cmath>
#include <variant>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/image_request.h"
#include "agent_tools/tools/answer_readers.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// Nothing (not given), a checked side, or the refusal to answer.
using PixelSide = std::variant<std::monostate, long long, base::Json>;

std::optional<double> readNumber(const base::Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string text(base::trim(value.get<std::string>()));
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double number = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

PixelSide checkSide(const base::Json& args, const char* side) {
  if (!args.contains(side) || args[side].is_null()) return std::monostate{};
  const base::Json& given = args[side];
  std::string reason;
  const std::optional<double> number = readNumber(given);
  long long rounded = 0;
  if (!number) {
    reason = "it is not a number";
  } else {
    // Rounded and bounded as a real: a number beyond a whole number's range has no whole form.
    const double whole = std::round(*number);
    if (whole < 1) {
      const std::string shownWhole =
          whole > -1e15 ? std::to_string(static_cast<long long>(whole)) : base::Json(whole).dump();
      reason = "a picture cannot be " + shownWhole + " pixels across";
    } else if (whole > GenerateImageTool::kLargestSide) {
      reason = "the largest picture any model makes is 8192 pixels on a side";
    } else {
      rounded = static_cast<long long>(whole);
    }
  }
  if (reason.empty()) return rounded;
  const std::string shown = given.is_string() ? "\"" + given.get<std::string>() + "\"" : given.dump();
  return mdResult(
      mdSections({mdError(std::string(side) + " must be a whole number of pixels — got " + shown + ", and " +
                          reason + "."),
                  "Measure the rectangle with `tovik_screen` and send both sides, for example `{width: "
                  "1200, height: 675}`."}),
      true);
}

// The texts of "references", blank ones and others left out.
std::vector<std::string> referencePaths(const base::Json& args) {
  std::vector<std::string> paths;
  if (!args.is_object() || !args.contains("references") || !args["references"].is_array()) return paths;
  for (const base::Json& entry : args["references"])
    if (entry.is_string() && !base::trim(entry.get<std::string>()).empty())
      paths.push_back(entry.get<std::string>());
  return paths;
}

std::string trimmedImageText(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return "";
  return std::string(base::trim(args[key].get<std::string>()));
}

base::Future<base::Json> proposeImage(LiveStudio* studio, ImageRequest request) {
  const auto reply = co_await studio->generateImage(std::move(request));
  if (!reply) co_return mdErrorResult("No project is open, so there is nowhere to put a picture.");
  if (const auto* error = std::get_if<StudioError>(&*reply))
    co_return mdResult(mdError(error->message), true);
  co_return mdResult(
      "On screen: the generation window, with your prompt and the price. END YOUR TURN NOW — say nothing "
      "further and "
      "start no work that depends on the picture. What the person decides arrives as their next message: the "
      "journal "
      "of every attempt, and the path of the one they kept, if any.");
}

std::string textIn(const base::Json& map, const char* key) {
  return map.is_object() && map.contains(key) && !map[key].is_null() ? valueAsText(map[key]) : std::string();
}

}  // namespace

base::Json GenerateImageTool::definition() const {
  base::Json properties = base::Json::object();
  properties["prompt"] = stringProperty(
      "What to draw: the subject, the treatment, the palette, how much of the frame it fills, what must not "
      "appear. "
      "Write it in the person's own language — they edit it in the window, and it is sent verbatim.");
  properties["purpose"] = stringProperty(
      "What the picture is for — \"landing hero\", \"empty state\". Names the file and the archive entry.");
  properties["references"] = {{"type", "array"},
                              {"items", {{"type", "string"}}},
                              {"description",
                               "Pictures the model EDITS. The model redraws what it is handed rather than "
                               "taking a hint from it, so a "
                               "reference decides the subject, not merely the look: use one to keep a logo, "
                               "alter an existing picture or "
                               "place a product. Do not pass an earlier generation to \"match the style\" — "
                               "the next picture comes back as a "
                               "variant of the same subject. Project-relative paths (data/images/…) or "
                               "absolute ones; at most four."}};
  properties["width"] = {
      {"type", "integer"},
      {"description",
       "Width in pixels of the rectangle the picture will FILL — measured, not guessed. The editor "
       "picks the nearest shape it can actually make and shows what will be cropped. Give it "
       "together with \"height\"."}};
  properties["height"] = {
      {"type", "integer"},
      {"description", "Height in pixels of that same rectangle. Give it together with \"width\"."}};
  properties["kind"] = {
      {"type", "string"},
      {"enum", {"graphic", "photo"}},
      {"description",
       "What is being drawn: \"graphic\" for flat vector, icons, diagrams, backgrounds; \"photo\" for "
       "anything that should look photographed. Steers the prompt and the model; the person has the "
       "last word in the window."}};
  return toolDefinition(
      name(),
      "Generate a picture for the open project and put it in data/images/. It spends the user's credits, so "
      "it always "
      "opens a window first: the person sees the prompt and the references, edits them, chooses how good a "
      "picture to "
      "buy and only then pays — a call is a proposal, not a purchase. The person may regenerate several "
      "times; the "
      "reply lists every attempt.\n\n"
      "Give the size in pixels and measure it instead of guessing: `tovik_screen` for the rectangle the "
      "picture goes "
      "into, `tovik_get_preview_state` for the device being designed for, `tovik_assets` for the pixel size "
      "of "
      "pictures already in the project, `tovik_tokens` for the palette. The editor picks the model, the "
      "shape and the "
      "resolution from those numbers and shows the cost.\n\n"
      "Writing the prompt: five sentences in this order — what the subject is; how it is drawn or shot; the "
      "palette; "
      "how much of the frame the subject fills and where the empty part is; what must not appear. Three "
      "things the "
      "model reads differently than meant: art-direction words become objects (\"minimal geometric shapes\" "
      "scatters "
      "literal shapes, \"generous negative space\" leaves the subject small), so name only what should be "
      "visible and "
      "how much of the frame the subject fills; a series is held together by repeating one identical style "
      "sentence "
      "in every call, not by passing the previous picture as a reference; write in the language the person "
      "is using — "
      "the prompt is read, edited and sent exactly as they leave it, untranslated.\n\n"
      "graphic: «Колба с прозрачной жидкостью стоит рядом с абстрактными плитками периодической таблицы. "
      "Плоская "
      "векторная иллюстрация с чистыми контурами без текстур. Тёмно-индиговый фон с мятными и фиолетовыми "
      "акцентами. "
      "Колба занимает две трети кадра по центру, вокруг ровное поле фона. Без текста, букв и цифр.»\n"
      "photo: «Керамическая кофейная чашка на светлом бетоне. Фотография в мягком утреннем свете из окна. "
      "Приглушённая "
      "тёплая палитра. Чашка в левой трети кадра, справа ровная поверхность под заголовок. Без людей, текста "
      "и "
      "логотипов.»",
      objectSchema(std::move(properties), {"prompt"}));
}

base::Future<base::Json> GenerateImageTool::call(const base::Json& args) {
  LiveStudio* live = studio(StudioFeature::imageGeneration);
  if (!live)
    return base::makeReadyFuture(mdErrorResult("Image generation is not available in this editor session."));
  const std::string prompt(base::trim(stringArgumentOr(args, "prompt")));
  if (prompt.empty())
    return base::makeReadyFuture(
        mdResult(mdSections({"**Error:** A prompt is required.",
                             mdUsage("tovik_generate_image",
                                     {"{prompt:\"a calm blue abstract hero\", width:1200, height:675}"})}),
                 true));
  const PixelSide width = checkSide(args, "width");
  if (const auto* refusal = std::get_if<base::Json>(&width)) return base::makeReadyFuture(*refusal);
  const PixelSide height = checkSide(args, "height");
  if (const auto* refusal = std::get_if<base::Json>(&height)) return base::makeReadyFuture(*refusal);
  const bool hasWidth = std::holds_alternative<long long>(width);
  const bool hasHeight = std::holds_alternative<long long>(height);
  if (hasWidth != hasHeight)
    return base::makeReadyFuture(mdResult(
        mdSections(
            {mdError(std::string("width and height go together — ") + (hasWidth ? "height" : "width") +
                     " is missing."),
             "Measure the rectangle with `tovik_screen`, then send both. Sending neither is also fine: the "
             "window then offers its own default."}),
        true));
  if (const std::optional<std::string> kind = stringArgument(args, "kind");
      kind && *kind != "graphic" && *kind != "photo")
    return base::makeReadyFuture(
        mdResult(mdSections({mdError("kind \"" + *kind + "\" is not one this tool knows."),
                             "Valid values: `graphic`, `photo`."}),
                 true));
  ImageRequest request;
  request.prompt = prompt;
  request.purpose = trimmedImageText(args, "purpose");
  request.photo = trimmedImageText(args, "kind") == "photo";
  request.references = referencePaths(args);
  if (hasWidth) request.width = static_cast<int>(std::get<long long>(width));
  if (hasHeight) request.height = static_cast<int>(std::get<long long>(height));
  return proposeImage(live, std::move(request));
}

std::string GenerateImageTool::renderJournal(const base::Json& journal) {
  const base::Json& attempts = answerList(journal, "attempts");
  const bool cancelled = answerIsTrue(journal, "cancelled");
  if (attempts.empty() && cancelled)
    return "The person cancelled the generation. Nothing was generated and nothing was spent.";
  const base::Json accepted =
      journal.contains("accepted") && journal["accepted"].is_object() ? journal["accepted"] : base::Json();
  const std::optional<std::string> path = answerText(accepted, "path");
  std::vector<std::string> sections;
  if (path) {
    const std::string purpose(base::trim(answerTextOr(journal, "purpose")));
    sections.push_back(
        "The picture you asked for" + (purpose.empty() ? std::string() : " («" + purpose + "»)") +
        " is ready at " + mdCodeSpan(*path) +
        ". It is in the project and nothing shows it yet: put it where it was for, or ask where that "
        "is if the request did not say.");
  }
  const std::string count =
      attempts.size() == 1 ? "1 attempt" : std::to_string(attempts.size()) + " attempts";
  const std::string ending = accepted.is_object() ? ", the last one kept"
                             : cancelled          ? ", none kept"
                                                  : ", no choice made";
  sections.push_back(mdH("Image generation — " + count + ending));
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    const base::Json& attempt = attempts[i];
    std::vector<std::string> parts{"«" + textIn(attempt, "prompt") + "»"};
    if (!textIn(attempt, "model").empty()) parts.push_back(textIn(attempt, "model"));
    if (!textIn(attempt, "size").empty()) parts.push_back(textIn(attempt, "size"));
    parts.push_back(answerIsTrue(attempt, "accepted") ? "**ACCEPTED**" : "rejected");
    std::string line = std::to_string(i + 1) + ". ";
    for (std::size_t j = 0; j < parts.size(); ++j) line += (j ? " · " : "") + parts[j];
    sections.push_back(std::move(line));
  }
  const std::optional<std::string> original = answerText(journal, "originalPrompt");
  const std::optional<std::string> keptPrompt = answerText(accepted, "prompt");
  if (original && keptPrompt && *original != *keptPrompt)
    sections.push_back("\nThe person rewrote the prompt: «" + *original + "» → «" + *keptPrompt + "»");
  if (journal.contains("archive") && !journal["archive"].is_null())
    sections.push_back("Archive: " + mdCodeSpan(valueAsText(journal["archive"])));
  if (journal.contains("creditsSpent") && !journal["creditsSpent"].is_null())
    sections.push_back("Spent: " + valueAsText(journal["creditsSpent"]) + " credits.");
  if (!path) {
    sections.push_back("\nNothing was kept.");
    return mdSections(sections);
  }
  const bool sized = accepted.contains("width") && accepted.contains("height") &&
                     !accepted["width"].is_null() && !accepted["height"].is_null();
  const std::string size =
      sized ? valueAsText(accepted["width"]) + "×" + valueAsText(accepted["height"]) : "";
  std::string kept = "\nKept as " + mdCodeSpan(*path) + (sized ? " — " + size : std::string());
  if (!textIn(accepted, "weight").empty()) kept += ", " + textIn(accepted, "weight");
  sections.push_back(kept + ".");
  std::string markup = "Image src:\"" + *path + "\"";
  if (sized)
    markup += " width:" + valueAsText(accepted["width"]) + " height:" + valueAsText(accepted["height"]);
  sections.push_back(mdCode(markup, "tovik"));
  return mdSections(sections);
}

}  // namespace tovik::agent_tools
