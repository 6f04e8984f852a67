#pragma once

// The state and the actions behind the image generation dialog: the prompt and the choice of
// kind, quality and vendor, the price against the balance, the references, and the attempts of
// the session it drives.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "base/loop/clock.h"
#include "base/loop/timer.h"
#include "editor/services/image_generation/image_generation_session.h"
#include "editor/services/image_generation/image_generation_view.h"
#include "platform/client/image_gen/image_catalog.h"
#include "project/pictures/fit_image_for_model.h"

namespace tovik::editor {

enum class ImageKind { graphic, photo };

const char* nameOf(ImageKind kind);
const char* nameOf(platform::ImageQuality quality);
const char* nameOf(platform::ImageVendor vendor);

// Fits a reference picture to the model's limits, off the UI thread.
using ImageNormaliser = std::function<base::Future<project::FittedImage>(
    std::vector<std::uint8_t> bytes, std::string mimeType, project::ImageBudget budget)>;

// The limits a reference picture is fitted to.
project::ImageBudget referenceImageBudget();
// "" for an untouched picture, else "3,2 → 1,4 МБ".
std::string referenceNote(const project::FittedImage& fitted);

struct ImageCandidate {
  int index = 0;
  std::string prompt;
  std::string model;
  // "imagegen-candidate-<index>", or "" when the attempt gave no picture.
  std::string preview;
  bool accepted = false;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::optional<std::string> refusal;
  std::optional<std::string> error;

  bool produced() const { return !preview.empty(); }
  // Width over height, when both are known and at least 1.
  std::optional<double> ratio() const;
  std::string action() const { return "imagegen:select:" + std::to_string(index); }
};

struct ImageAttachment {
  int index = 0;
  std::string label;
  std::string preview;
  std::string note;
  std::string remove() const { return "imagegen:remove-reference:" + std::to_string(index); }
  std::string zoom() const { return "imagegen:zoom-reference:" + std::to_string(index); }
};

struct ImageCropView {
  double left = 0, right = 0, top = 0, bottom = 0;
  double kept() const { return (1 - left - right) * (1 - top - bottom); }
  bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

class ImageGenerationController final : public ImageGenerationView {
 public:
  static constexpr std::size_t kMaxReferences = 4;

  struct Opening {
    std::shared_ptr<ImageGenerationSession> session;
    // None in local mode: then no price is compared.
    std::function<std::optional<double>()> balance;
    ImageNormaliser normaliser;
    std::string styleBlock;
    std::string prompt;
    ImageKind kind = ImageKind::graphic;
    platform::ImageQuality quality = platform::ImageQuality::cheap;
    platform::ImageVendor vendor = platform::ImageVendor::openAi;
    std::optional<int> targetWidth;
    std::optional<int> targetHeight;
    std::vector<platform::ImageReference> references;
    std::vector<std::string> referenceNotes;
  };

  explicit ImageGenerationController(Opening opening);
  ~ImageGenerationController() override;

  base::Future<bool> handleAction(std::string action) override;
  const std::string& prompt() const override { return prompt_; }
  double price() const override;

  ImageKind kind() const { return kind_; }
  platform::ImageQuality quality() const { return quality_; }
  platform::ImageVendor vendor() const { return vendor_; }
  const std::string& styleBlock() const { return styleBlock_; }
  bool generating() const { return generating_; }
  const ImageGenerationSession& session() const { return *session_; }
  const std::shared_ptr<ImageGenerationSession>& sharedSession() const { return session_; }

  platform::ImageChoice choice() const;
  std::string modelId() const { return choice().model.id; }
  std::string size() const { return choice().offering.size(); }
  double expectedSeconds() const { return choice().offering.seconds; }
  std::optional<double> balance() const;
  std::optional<double> missingCredits() const;
  std::optional<double> progress() const;
  std::optional<ImageCropView> crop() const;
  std::optional<GenerationAttempt> currentAttempt() const;
  std::optional<ImageCandidate> showing() const;
  std::vector<ImageCandidate> candidates() const;
  std::vector<ImageAttachment> references() const;
  std::size_t referenceCount() const { return references_.size(); }
  bool canAttachReference() const { return !generating_ && references_.size() < kMaxReferences; }
  // The prompt with the palette line after a blank line.
  std::string sentPrompt() const;

  // Ignored while generating.
  void setPrompt(std::string prompt);
  void setKind(ImageKind kind);
  void setQuality(platform::ImageQuality quality);
  void setVendor(platform::ImageVendor vendor);

  base::Future<std::optional<GenerationAttempt>> generate();
  base::Future<std::optional<AcceptedImage>> accept();
  void close();
  base::Future<void> attachReference(std::vector<std::uint8_t> bytes, std::string name, std::string mimeType);
  void removeReference(int position);
  std::optional<std::vector<std::uint8_t>> referenceBytes(int position) const;
  std::optional<std::vector<std::uint8_t>> previewBytes(const std::string& key) const;
  void dispose();

 private:
  ImageCandidate candidateOf_(const GenerationAttempt& attempt) const;
  void stopTicker_();

  std::shared_ptr<ImageGenerationSession> session_;
  std::function<std::optional<double>()> balance_;
  ImageNormaliser normaliser_;
  std::string styleBlock_;
  std::string prompt_;
  ImageKind kind_;
  platform::ImageQuality quality_;
  platform::ImageVendor vendor_;
  std::optional<int> targetWidth_;
  std::optional<int> targetHeight_;
  std::vector<platform::ImageReference> references_;
  std::vector<std::string> notes_;
  bool generating_ = false;
  std::optional<base::TimePoint> startedAt_;
  base::Timer ticker_;
  std::optional<int> selected_;
  // Filled as the rows are read; a key is never read twice.
  mutable std::map<std::string, std::vector<std::uint8_t>> previews_;
  base::Lifetime alive_;
};

// The prompt an action carries after "imagegen:generate:": a JSON text, the first element of a
// JSON list, or the text itself when it is not JSON; none when empty or null.
std::optional<std::string> decodeGeneratePrompt(const std::string& encoded);

}  // namespace tovik::editor
