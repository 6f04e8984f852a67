/*
 * Answers one question about a picture through a separate completion, apart from the conversation.
 * The picture is first fitted to lookBudget, then sent with the question as a data URL, and the
 * streamed reply is gathered into a single LookOutcome. A rejected picture, an exception from the
 * completion and an empty answer each become an outcome with isError set, so the caller reads them
 * like any other result.
 */
#include "agents/http/look_tool.h"

#include "agents/http/white_space.h"

#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "base/text/base64.h"
#include "project/pictures/background_image_fitter.h"
#include "project/pictures/fit_image_for_model.h"

namespace tovik::agents {
namespace {

constexpr const char* kLookPrompt =
    "You are looking at one picture from a UI editor and answering ONE question about it.\n"
    "Answer only from what is visible. Describe structurally — what is where, what size, what colour, what "
    "text — so that the answer can be acted on by someone who cannot see the picture.\n"
    "Say plainly when the picture does not answer the question. Never guess at what is outside the frame.";

}  // namespace

// The pixel limit is the tighter one for squarish pictures, since 2048 by 2048 would be 4194304
// pixels. The side limits matter only for shapes longer than about 2.5 to 1. The byte limit counts
// raw bytes: base64 grows by a third, so 786432 bytes become 1048576 characters in the request.
project::ImageBudget lookBudget() {
  project::ImageBudget budget;
  budget.maxPixels = 1690000;
  budget.maxWidth = 2048;
  budget.maxHeight = 2048;
  budget.maxBytes = 786432;
  budget.jpegQualities = {88, 74, 58, 40};
  budget.mimeTypes = {"image/png", "image/jpeg", "image/webp", "image/gif"};
  budget.maxShrinkSteps = 3;
  return budget;
}

base::Json lookToolDefinition() {
  const std::string description =
      "Look at a picture and answer one question about it. Use it for what only a picture can answer: "
      "proportions, overlap, how a font actually renders, whether a layout looks cheap or crowded, what a photo "
      "the person attached contains.\n\n"
      "NOT for what is on screen and how big it is — `tovik_screen` names every element with its position, size, "
      "text and painted colour, and costs about as much as one element schema. NOT for what is broken — "
      "`tovik_diagnostics` says that outright and covers the source too. Reach here when you have looked at "
      "those and the question is still visual.\n\n"
      "Ask one specific question per call; the answer is words, not the picture, so a vague question gets a "
      "vague description. Calling again with a sharper question is cheap.";
  // Only the question is required. A call may come without `source`, which the description equates
  // with `preview`, so the code handling the call has to accept its absence.
  base::Json parameters = {
      {"type", "object"},
      {"properties",
       {{"question", {{"type", "string"}, {"description", "What you want to know about the picture, in a sentence."}}},
        {"source",
         {{"type", "string"},
          {"description",
           "`preview` (default) captures the live preview as the person sees it right now. Anything else is read "
           "as a file path — a project file, or a picture the person attached to their message."}}}}},
      {"required", base::Json::array({"question"})}};
  return {{"type", "function"},
          {"function", {{"name", "tovik_look"}, {"description", description}, {"parameters", parameters}}}};
}

// A coroutine outlives the call that starts it, so the inputs are taken by value. The fitter is
// held by reference and must live until the future completes.
base::Future<LookOutcome> look(std::vector<std::uint8_t> bytes, std::string mimeType, std::string question,
                               LookCompletion completion, project::BackgroundImageFitter& fitter) {
  const project::FittedImage fitted = co_await fitter.fit(std::move(bytes), std::move(mimeType), lookBudget());
  // Nothing was sent at this point, so the outcome carries neither a picture nor usage.
  if (fitted.outcome == project::ImageFitOutcome::rejected) co_return LookOutcome{fitted.reason, true, {}, {}};
  // The length is passed explicitly, as image data may contain zero bytes. From here on the type
  // comes from the fitted image, since fitting may have changed the format.
  const std::string picture =
      base::encodeBase64(std::string_view(reinterpret_cast<const char*>(fitted.bytes.data()), fitted.bytes.size()));
  const base::Json messages = base::Json::array(
      {{{"role", "system"}, {"content", kLookPrompt}},
       {{"role", "user"},
        {"content", base::Json::array({{{"type", "text"}, {"text", question}},
                                       {{"type", "image_url"},
                                        {"image_url", {{"url", "data:" + fitted.mimeType + ";base64," + picture}}}}})}}});
  std::string text;
  std::optional<Usage> usage;
  // The exception is carried out of the handler, so the outcome is built after the stream has been
  // destroyed.
  std::exception_ptr failure;
  try {
    // The empty tool list means this completion is offered no tools, `tovik_look` included. The
    // final argument turns reasoning off.
    std::unique_ptr<DeepSeekEventStream> stream = completion(messages, base::Json::array(), false);
    while (std::optional<DeepSeekStreamEvent> event = co_await stream->next()) {
      // Other events, such as reasoning, are ignored. Text adds up, while a later usage report
      // replaces an earlier one.
      if (const auto* delta = std::get_if<ContentDelta>(&*event)) text += delta->content;
      if (const auto* reported = std::get_if<UsageEvent>(&*event)) usage = reported->usage;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Text received before the failure is dropped, but the picture and any usage already reported
  // are kept, so the cost isn't lost.
  if (failure) co_return LookOutcome{"посмотреть не удалось: " + base::exceptionText(failure), true, picture, usage};
  text = white_space::trimmed(text);
  // A reply of white space alone counts as no answer.
  if (text.empty()) co_return LookOutcome{"модель ничего не ответила про эту картинку", true, picture, usage};
  co_return LookOutcome{text, false, picture, usage};
}

}  // namespace tovik::agents
