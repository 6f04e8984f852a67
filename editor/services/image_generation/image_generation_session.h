#pragma once

// The record of one picture being generated for a project: every attempt sent to the image
// model, the files that came back, the credits spent and the picture kept, written after every
// change into ".tovik/generations/<id>/" as session.json and INDEX.md beside the pictures.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/json/json_fwd.h"
#include "base/loop/clock.h"
#include "platform/client/image_gen/image_gen_request.h"

namespace tovik::editor {

struct GenerationAttempt {
  int index = 0;
  std::string prompt;
  std::string model;
  std::string size;
  std::vector<std::string> references;
  std::vector<std::string> files;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  base::TimePoint startedAt{};
  base::TimePoint finishedAt{};
  double creditsSpent = 0;
  std::optional<std::string> requestId;
  std::optional<std::string> refusal;
  std::optional<std::string> error;
  bool accepted = false;

  std::chrono::milliseconds took() const;
  bool produced() const { return !files.empty(); }
  base::Json toJson() const;
};

struct AcceptedImage {
  GenerationAttempt attempt;
  std::string path;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::uint64_t byteLength = 0;
  std::string note;

  // "512 KB" below a mebibyte, else "1.5 MB".
  std::string readableWeight() const;
  base::Json toJson() const;
};

// survives-wait(this): its callers hold it by its shared pointer while they wait for its attempts.
class ImageGenerationSession {
 public:
  // One request to the image model (the client's `generate`).
  using Generate = std::function<base::Future<platform::ImageGenResult>(platform::ImageGenRequest request)>;
  using CreditsBalance = std::function<void(double balance)>;

  ImageGenerationSession(Generate generate, std::string id, std::string projectRoot,
                         std::string originalPrompt, std::string purpose,
                         CreditsBalance creditsBalance = nullptr);

  const std::string& id() const { return id_; }
  const std::vector<GenerationAttempt>& attempts() const { return attempts_; }
  const std::optional<AcceptedImage>& accepted() const { return accepted_; }
  bool cancelled() const { return cancelled_; }
  double creditsSpent() const { return creditsSpent_; }
  // The archive folder, absolute, and as the report shows it (".tovik/generations/<id>/").
  std::string archive() const;
  std::string archivePath() const;

  // Service errors and refused requests become attempts with an error; other errors pass on.
  base::Future<GenerationAttempt> generate(std::string model, std::string prompt,
                                           std::vector<platform::ImageReference> references,
                                           std::string size);
  void keepReferences(const std::vector<platform::ImageReference>& references);
  // None when the attempt has no picture or the project refuses it.
  base::Future<std::optional<AcceptedImage>> accept(GenerationAttempt attempt);
  std::optional<std::vector<std::uint8_t>> bytesOf(const GenerationAttempt& attempt) const;
  void close(bool cancelled = false);
  // After the close and the last generation: what session.json holds. Its waiter holds no session:
  // one freed before its close breaks the report.
  base::Future<base::Json> report();
  base::Json toJson() const;
  std::string indexMarkdown() const;

 private:
  base::Future<GenerationAttempt> generate_(std::string model, std::string prompt,
                                            std::vector<platform::ImageReference> references,
                                            std::string size);
  std::string fileStem_() const;
  void writeManifests_() const;

  Generate client_;
  std::string id_;
  std::string projectRoot_;
  std::string originalPrompt_;
  std::string purpose_;
  CreditsBalance creditsBalance_;
  std::vector<GenerationAttempt> attempts_;
  std::optional<AcceptedImage> accepted_;
  bool cancelled_ = false;
  double creditsSpent_ = 0;
  std::shared_ptr<base::Promise<void>> closed_;
  bool closedDone_ = false;
  std::optional<base::Future<void>> lastGeneration_;
  base::Lifetime alive_;
};

// The extension a picture's MIME type is written with ("bin" for an unknown one).
std::string generatedImageExtension(const std::string& mimeType);

}  // namespace tovik::editor
