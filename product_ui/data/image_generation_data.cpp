#include <cmath>

#include "base/text/whitespace.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using Controller = editor::ImageGenerationController;

// Rounds up so that a shown amount is never below the real one: 2.1 gives 3, and 3.0 stays 3.
std::int64_t imageCreditsUp(double credits) { return static_cast<std::int64_t>(std::ceil(credits)); }

// Makes one row per choice and marks the one equal to the current name. For the field "kind" with
// "photo" current, the second row is active and its action is "imagegen:kind:photo". A current
// name outside the list leaves all rows inactive.
TovikValue imageChoiceRows(const char* field, std::initializer_list<const char*> values,
                           const std::string& current) {
  std::vector<TovikValue> rows;
  for (const char* value : values)
    rows.push_back(productRow({{"id", value},
                               {"active", current == value},
                               {"action", std::string("imagegen:") + field + ":" + value}}));
  return TovikValue::list(std::move(rows));
}

// Built key by key because width, height, ratio, refusal and error are set only when the candidate
// has them; otherwise the key is left out of the row.
TovikValue imageCandidateRow(const editor::ImageCandidate& candidate) {
  auto row = std::make_shared<language::TovikMap>();
  row->set("index", static_cast<std::int64_t>(candidate.index));
  row->set("prompt", candidate.prompt);
  row->set("model", candidate.model);
  row->set("preview", candidate.preview);
  row->set("accepted", candidate.accepted);
  row->set("produced", candidate.produced());
  if (candidate.width) row->set("width", *candidate.width);
  if (candidate.height) row->set("height", *candidate.height);
  if (std::optional<double> ratio = candidate.ratio()) row->set("ratio", *ratio);
  if (candidate.refusal) row->set("refusal", *candidate.refusal);
  if (candidate.error) row->set("error", *candidate.error);
  row->set("action", candidate.action());
  return TovikValue(row);
}

// Unlike a candidate's row, this one has the same keys for each reference.
TovikValue imageReferenceRow(const editor::ImageAttachment& reference) {
  return productRow({{"index", static_cast<std::int64_t>(reference.index)},
                     {"label", reference.label},
                     {"preview", reference.preview},
                     {"note", reference.note},
                     {"remove", reference.remove()},
                     {"zoom", reference.zoom()}});
}

// No crop gives a null value, which a document can tell apart from a crop whose four sides are
// zero.
TovikValue imageCropRow(const std::optional<editor::ImageCropView>& crop) {
  if (!crop) return TovikValue();
  return productRow({{"left", crop->left},
                     {"right", crop->right},
                     {"top", crop->top},
                     {"bottom", crop->bottom},
                     {"kept", crop->kept()},
                     {"any", crop->any()}});
}

// What the document shows while no dialog is open: nothing, empty lists, zeros and false.
std::vector<TovikValue> imageValuesWithout() {
  // Lists and counts stay lists and numbers here, so a document can loop over or compare them
  // without checking whether a dialog is open.
  const TovikValue none, zero(std::int64_t{0}), no(false);
  return {none,
          none,
          TovikValue::list({}),
          none,
          TovikValue::list({}),
          none,
          TovikValue::list({}),
          none,
          none,
          zero,
          none,
          none,
          none,
          zero,
          none,
          none,
          no,
          no,
          TovikValue::list({}),
          none,
          zero,
          TovikValue::list({}),
          zero,
          no};
}

std::vector<TovikValue> imageValuesOf(const Controller& controller) {
  // Each optional is read once into a local, so the test for a value and its use below concern the
  // same reading.
  const std::optional<editor::ImageCandidate> showing = controller.showing();
  const std::optional<double> missing = controller.missingCredits();
  const std::optional<double> balance = controller.balance();
  const std::optional<double> progress = controller.progress();
  std::vector<TovikValue> candidates;
  for (const editor::ImageCandidate& candidate : controller.candidates())
    candidates.push_back(imageCandidateRow(candidate));
  std::vector<TovikValue> references;
  for (const editor::ImageAttachment& reference : controller.references())
    references.push_back(imageReferenceRow(reference));
  // The sizes are taken before the vectors are moved into the result; the braces are evaluated
  // from left to right, so a count read there would come after the move.
  const auto count = static_cast<std::int64_t>(candidates.size());
  const auto referenceCount = static_cast<std::int64_t>(references.size());
  // Blocks while a generation runs, while any missing amount is reported, and for a prompt of
  // whitespace alone. The trimming is only for this test; the prompt is published as typed.
  const bool canGenerate = !controller.generating() && !missing && !base::trim(controller.prompt()).empty();
  // Price and missing credits are rounded up but the balance goes out exact, and seconds go to the
  // nearest whole number, so 12.5 becomes 13. Absent progress, balance and missing credits become
  // null, not 0.
  return {TovikValue(controller.prompt()),
          TovikValue(editor::nameOf(controller.kind())),
          imageChoiceRows("kind", {"graphic", "photo"}, editor::nameOf(controller.kind())),
          TovikValue(editor::nameOf(controller.quality())),
          imageChoiceRows("quality", {"cheap", "good"}, editor::nameOf(controller.quality())),
          TovikValue(editor::nameOf(controller.vendor())),
          imageChoiceRows("vendor", {"openAi", "google"}, editor::nameOf(controller.vendor())),
          TovikValue(controller.modelId()),
          TovikValue(controller.size()),
          TovikValue(static_cast<std::int64_t>(std::llround(controller.expectedSeconds()))),
          TovikValue(controller.styleBlock()),
          imageCropRow(controller.crop()),
          progress ? TovikValue(*progress) : TovikValue(),
          TovikValue(imageCreditsUp(controller.price())),
          balance ? TovikValue(*balance) : TovikValue(),
          missing ? TovikValue(imageCreditsUp(*missing)) : TovikValue(),
          TovikValue(canGenerate),
          TovikValue(controller.generating()),
          TovikValue::list(std::move(candidates)),
          showing ? imageCandidateRow(*showing) : TovikValue(),
          TovikValue(count),
          TovikValue::list(std::move(references)),
          TovikValue(referenceCount),
          TovikValue(controller.canAttachReference())};
}

}  // namespace

ProductDataDefinition imageGenerationDataDefinition(
    std::function<std::shared_ptr<editor::ImageGenerationController>()> current) {
  ProductDataDefinition definition;
  definition.name = "ImageGenerationData";
  definition.summary =
      "Publishes the open image generation dialog's prompt, choice, price, candidates and references.";
  definition.outputs = {"prompt",     "kind",    "kinds",   "quality",    "qualities",      "vendor",
                        "vendors",    "model",   "size",    "seconds",    "styleBlock",     "crop",
                        "progress",   "price",   "balance", "missing",    "canGenerate",    "generating",
                        "candidates", "showing", "count",   "references", "referenceCount", "canAttach"};
  // The list has one entry, which is null while no dialog is open. The raw pointer doesn't extend
  // the controller's life, so its owner must be elsewhere.
  definition.sources = [current] { return std::vector<quillon::Listenable*>{current().get()}; };
  definition.values = [current](const ProductDataInputs&) {
    // The shared pointer is held until the values are built, so the controller can't be destroyed
    // while it is being read.
    const std::shared_ptr<Controller> controller = current();
    return controller ? imageValuesOf(*controller) : imageValuesWithout();
  };
  return definition;
}

}  // namespace tovik::product_ui
