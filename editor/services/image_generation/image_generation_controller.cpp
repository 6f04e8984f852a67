#include "editor/services/image_generation/image_generation_controller.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/editor_status_texts.h"

namespace tovik::editor {
namespace {

constexpr const char kActionPrefix[] = "imagegen:";
constexpr const char kRefPreview[] = "imagegen-ref-";
constexpr const char kCandidatePreview[] = "imagegen-candidate-";
constexpr std::chrono::milliseconds kTickerPeriod{250};

bool imagegenStartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

std::optional<int> imagegenWholeNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const int number = std::stoi(text, &used);
    if (used != text.size()) return std::nullopt;
    return number;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string imagegenMegabytes(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1048576.0);
  std::string shown = text;
  for (char& c : shown)
    if (c == '.') c = ',';
  return shown;
}

std::string referenceLabel(const std::string& name, std::size_t position) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return last.empty() ? "reference " + std::to_string(position + 1) : last;
}

std::optional<ImageKind> kindNamed(const std::string& name) {
  if (name == "graphic") return ImageKind::graphic;
  if (name == "photo") return ImageKind::photo;
  return std::nullopt;
}

std::optional<platform::ImageQuality> qualityNamed(const std::string& name) {
  if (name == "cheap") return platform::ImageQuality::cheap;
  if (name == "good") return platform::ImageQuality::good;
  return std::nullopt;
}

std::optional<platform::ImageVendor> vendorNamed(const std::string& name) {
  if (name == "openAi") return platform::ImageVendor::openAi;
  if (name == "google") return platform::ImageVendor::google;
  return std::nullopt;
}

}  // namespace

const char* nameOf(ImageKind kind) { return kind == ImageKind::photo ? "photo" : "graphic"; }
const char* nameOf(platform::ImageQuality quality) {
  return quality == platform::ImageQuality::good ? "good" : "cheap";
}
const char* nameOf(platform::ImageVendor vendor) {
  return vendor == platform::ImageVendor::google ? "google" : "openAi";
}

project::ImageBudget referenceImageBudget() {
  project::ImageBudget budget;
  budget.maxPixels = 1572864;
  budget.maxWidth = 2048;
  budget.maxHeight = 2048;
  budget.maxBytes = 1572864;
  budget.jpegQualities = {82, 65, 45, 25};
  budget.mimeTypes = {"image/png", "image/jpeg", "image/webp"};
  budget.maxShrinkSteps = 3;
  return budget;
}

std::string referenceNote(const project::FittedImage& fitted) {
  if (fitted.outcome == project::ImageFitOutcome::untouched) return "";
  return imagegenMegabytes(fitted.inputBytes) + " → " +
         imagegenMegabytes(static_cast<std::int64_t>(fitted.bytes.size())) +
         editor_ui::editorStatusTexts().megabytes;
}

std::optional<double> ImageCandidate::ratio() const {
  if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
  return static_cast<double>(*width) / static_cast<double>(*height);
}

std::optional<std::string> decodeGeneratePrompt(const std::string& encoded) {
  if (encoded.empty()) return std::nullopt;
  base::Json json;
  try {
    json = base::Json::parse(encoded);
  } catch (const std::exception&) {
    return encoded;
  }
  if (json.is_string()) return json.get<std::string>();
  if (json.is_array() && !json.empty()) {
    const base::Json& first = json.front();
    if (first.is_null()) return std::nullopt;
    return first.is_string() ? first.get<std::string>() : first.dump();
  }
  return std::nullopt;
}

ImageGenerationController::ImageGenerationController(Opening opening)
    : session_(std::move(opening.session)),
      balance_(std::move(opening.balance)),
      normaliser_(std::move(opening.normaliser)),
      styleBlock_(std::move(opening.styleBlock)),
      prompt_(std::move(opening.prompt)),
      kind_(opening.kind),
      quality_(opening.quality),
      vendor_(opening.vendor),
      targetWidth_(opening.targetWidth),
      targetHeight_(opening.targetHeight),
      references_(std::move(opening.references)),
      notes_(std::move(opening.referenceNotes)) {
  for (std::size_t added = 0; notes_.size() < references_.size() && added < 99; ++added)
    notes_.emplace_back();
}

ImageGenerationController::~ImageGenerationController() { alive_.end(); }

platform::ImageChoice ImageGenerationController::choice() const {
  return platform::ImageCatalog::choose(targetWidth_.value_or(1024), targetHeight_.value_or(1024), quality_,
                                        vendor_);
}

double ImageGenerationController::price() const {
  const platform::ImageChoice chosen = choice();
  return chosen.offering.tokens * (chosen.model.rate / 1.865) / 1000.0;
}

std::optional<double> ImageGenerationController::balance() const {
  return balance_ ? balance_() : std::nullopt;
}

std::optional<double> ImageGenerationController::missingCredits() const {
  const std::optional<double> known = balance();
  const double cost = price();
  if (!known || cost <= *known) return std::nullopt;
  return cost - *known;
}

std::optional<double> ImageGenerationController::progress() const {
  if (!generating_ || !startedAt_) return std::nullopt;
  const auto expected = static_cast<double>(std::llround(expectedSeconds() * 1000));
  if (expected <= 0) return std::nullopt;
  const double elapsed = static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(base::EventLoop::current().now() - *startedAt_)
          .count());
  if (elapsed >= expected) return std::nullopt;
  return elapsed / expected * 0.9;
}

std::optional<ImageCropView> ImageGenerationController::crop() const {
  const platform::ImageCrop margins = choice().crop;
  ImageCropView view{margins.left, margins.right, margins.top, margins.bottom};
  if (!view.any()) return std::nullopt;
  return view;
}

std::optional<GenerationAttempt> ImageGenerationController::currentAttempt() const {
  const std::vector<GenerationAttempt>& attempts = session_->attempts();
  if (selected_)
    for (const GenerationAttempt& attempt : attempts)
      if (attempt.index == *selected_) return attempt;
  for (auto it = attempts.rbegin(); it != attempts.rend(); ++it)
    if (it->produced()) return *it;
  return std::nullopt;
}

ImageCandidate ImageGenerationController::candidateOf_(const GenerationAttempt& attempt) const {
  ImageCandidate candidate;
  candidate.index = attempt.index;
  candidate.prompt = attempt.prompt;
  candidate.model = attempt.model;
  candidate.accepted = attempt.accepted;
  candidate.width = attempt.width;
  candidate.height = attempt.height;
  candidate.refusal = attempt.refusal;
  candidate.error = attempt.error;
  if (attempt.produced()) {
    const std::string key = kCandidatePreview + std::to_string(attempt.index);
    if (!previews_.count(key))
      if (std::optional<std::vector<std::uint8_t>> bytes = session_->bytesOf(attempt))
        previews_[key] = *bytes;
    candidate.preview = key;
  }
  return candidate;
}

std::optional<ImageCandidate> ImageGenerationController::showing() const {
  const std::optional<GenerationAttempt> current = currentAttempt();
  if (!current) return std::nullopt;
  return candidateOf_(*current);
}

std::vector<ImageCandidate> ImageGenerationController::candidates() const {
  std::vector<ImageCandidate> rows;
  for (const GenerationAttempt& attempt : session_->attempts()) rows.push_back(candidateOf_(attempt));
  return rows;
}

std::vector<ImageAttachment> ImageGenerationController::references() const {
  std::vector<ImageAttachment> rows;
  for (std::size_t position = 0; position < references_.size(); ++position) {
    const std::string key = kRefPreview + std::to_string(position);
    if (!previews_.count(key))
      previews_[key] =
          std::vector<std::uint8_t>(references_[position].bytes.begin(), references_[position].bytes.end());
    rows.push_back({static_cast<int>(position), referenceLabel(references_[position].name, position), key,
                    position < notes_.size() ? notes_[position] : std::string()});
  }
  return rows;
}

std::string ImageGenerationController::sentPrompt() const {
  const std::string trimmed(base::trim(prompt_));
  if (trimmed.empty() || styleBlock_.empty()) return trimmed;
  return trimmed + "\n\n" + styleBlock_;
}

void ImageGenerationController::setPrompt(std::string prompt) {
  if (generating_ || prompt == prompt_) return;
  prompt_ = std::move(prompt);
  notifyListeners();
}

void ImageGenerationController::setKind(ImageKind kind) {
  if (generating_ || kind == kind_) return;
  kind_ = kind;
  notifyListeners();
}

void ImageGenerationController::setQuality(platform::ImageQuality quality) {
  if (generating_ || quality == quality_) return;
  quality_ = quality;
  notifyListeners();
}

void ImageGenerationController::setVendor(platform::ImageVendor vendor) {
  if (generating_ || vendor == vendor_) return;
  vendor_ = vendor;
  notifyListeners();
}

base::Future<bool> ImageGenerationController::handleAction(std::string action) {
  if (!imagegenStartsWith(action, kActionPrefix)) co_return false;
  const std::string rest = action.substr(sizeof kActionPrefix - 1);
  if (imagegenStartsWith(rest, "kind:")) {
    if (std::optional<ImageKind> kind = kindNamed(rest.substr(5))) setKind(*kind);
  } else if (imagegenStartsWith(rest, "quality:")) {
    if (std::optional<platform::ImageQuality> quality = qualityNamed(rest.substr(8))) setQuality(*quality);
  } else if (imagegenStartsWith(rest, "vendor:")) {
    if (std::optional<platform::ImageVendor> vendor = vendorNamed(rest.substr(7))) setVendor(*vendor);
  } else if (imagegenStartsWith(rest, "select:")) {
    const std::optional<int> index = imagegenWholeNumber(rest.substr(7));
    for (const GenerationAttempt& attempt : session_->attempts())
      if (index && attempt.index == *index && attempt.produced()) {
        selected_ = *index;
        notifyListeners();
      }
  } else if (imagegenStartsWith(rest, "remove-reference:")) {
    removeReference(imagegenWholeNumber(rest.substr(17)).value_or(-1));
  } else if (imagegenStartsWith(rest, "generate")) {
    if (std::optional<std::string> decoded = decodeGeneratePrompt(rest.size() > 9 ? rest.substr(9) : ""))
      setPrompt(*decoded);
    base::Future<std::optional<GenerationAttempt>> made = generate();
    (void)co_await made;
  } else if (rest == "accept") {
    base::Future<std::optional<AcceptedImage>> accepted = accept();
    (void)co_await accepted;
  } else if (rest == "cancel") {
    close();
  } else {
    co_return false;
  }
  co_return true;
}

base::Future<std::optional<GenerationAttempt>> ImageGenerationController::generate() {
  if (generating_ || base::trim(prompt_).empty()) co_return std::nullopt;
  const platform::ImageChoice chosen = choice();
  generating_ = true;
  startedAt_ = base::EventLoop::current().now();
  const base::LifetimeToken alive = alive_.token();
  ticker_ = base::Timer::periodic(kTickerPeriod, [this, alive] {
    if (alive.alive() && generating_) notifyListeners();
  });
  notifyListeners();
  if (!references_.empty() && session_->attempts().empty()) session_->keepReferences(references_);
  // The session lives while its attempt runs, though the dialog closes meanwhile.
  const std::shared_ptr<ImageGenerationSession> session = session_;
  std::exception_ptr failure;
  std::optional<GenerationAttempt> made;
  try {
    base::Future<GenerationAttempt> asked =
        session->generate(chosen.model.id, sentPrompt(), references_, chosen.offering.size());
    made = co_await asked;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return made;
  if (made && made->produced()) selected_ = made->index;
  generating_ = false;
  startedAt_.reset();
  stopTicker_();
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
  co_return made;
}

base::Future<std::optional<AcceptedImage>> ImageGenerationController::accept() {
  const std::optional<GenerationAttempt> current = currentAttempt();
  if (!current || !current->produced()) co_return std::nullopt;
  std::shared_ptr<ImageGenerationSession> session = session_;
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<AcceptedImage>> accepting = session->accept(*current);
  std::optional<AcceptedImage> image = co_await accepting;
  session->close(false);
  if (alive.alive()) notifyListeners();
  co_return image;
}

void ImageGenerationController::close() {
  session_->close(session_->attempts().empty());
  notifyListeners();
}

base::Future<void> ImageGenerationController::attachReference(std::vector<std::uint8_t> bytes,
                                                              std::string name, std::string mimeType) {
  if (!canAttachReference() || !normaliser_) co_return;
  notifyListeners();
  const base::LifetimeToken alive = alive_.token();
  std::exception_ptr failure;
  try {
    base::Future<project::FittedImage> fitting =
        normaliser_(std::move(bytes), std::move(mimeType), referenceImageBudget());
    const project::FittedImage fitted = co_await fitting;
    if (alive.ended()) co_return;
    if (fitted.outcome != project::ImageFitOutcome::rejected && references_.size() < kMaxReferences) {
      references_.push_back({std::string(fitted.bytes.begin(), fitted.bytes.end()), fitted.mimeType, name});
      notes_.resize(references_.size() - 1);
      notes_.push_back(referenceNote(fitted));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return;
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
}

void ImageGenerationController::removeReference(int position) {
  if (generating_ || position < 0 || position >= static_cast<int>(references_.size())) return;
  references_.erase(references_.begin() + position);
  if (position < static_cast<int>(notes_.size())) notes_.erase(notes_.begin() + position);
  for (auto it = previews_.begin(); it != previews_.end();)
    it = imagegenStartsWith(it->first, kRefPreview) ? previews_.erase(it) : std::next(it);
  notifyListeners();
}

std::optional<std::vector<std::uint8_t>> ImageGenerationController::referenceBytes(int position) const {
  if (position < 0 || position >= static_cast<int>(references_.size())) return std::nullopt;
  const std::string& bytes = references_[position].bytes;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> ImageGenerationController::previewBytes(
    const std::string& key) const {
  auto found = previews_.find(key);
  if (found == previews_.end()) return std::nullopt;
  return found->second;
}

void ImageGenerationController::stopTicker_() { ticker_.cancel(); }

void ImageGenerationController::dispose() {
  stopTicker_();
  ChangeNotifier::dispose();
}

}  // namespace tovik::editor
