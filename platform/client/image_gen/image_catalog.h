#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tovik::platform {

enum class ImageVendor { openAi, google };
enum class ImageQuality { cheap, good };

// "ImageVendor.google", "ImageQuality.good".
std::string textOf(ImageVendor vendor);
std::string textOf(ImageQuality quality);

// One output size a model makes, with its price in output tokens and its expected time.
struct ImageOffering {
  std::string model;
  int width = 0;
  int height = 0;
  int tokens = 0;
  double seconds = 0;

  std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
  std::chrono::milliseconds expected() const;
  std::string toString() const;
};

struct ImageModel {
  std::string id;
  ImageVendor vendor = ImageVendor::openAi;
  ImageQuality quality = ImageQuality::cheap;
  double rate = 0;
  std::vector<ImageOffering> offerings;
};

// Fractions of the generated picture to cut away on each side.
struct ImageCrop {
  double left = 0, right = 0, top = 0, bottom = 0;
  std::string toString() const;
};

struct ImageChoice {
  ImageModel model;
  ImageOffering offering;
  ImageCrop crop;
};

// The fixed catalog of image models.
class ImageCatalog {
 public:
  static const std::vector<ImageModel>& models();
  static std::optional<ImageModel> modelById(const std::string& id);
  // Throws std::logic_error "no model for <vendor>/<quality>" when there is none.
  static ImageModel modelFor(ImageQuality quality, ImageVendor vendor);
  // The model's offering nearest the target's proportions that covers it with the least area
  // (else the largest), and the crop that gives the target's proportions. Throws
  // std::invalid_argument for a target that is not a rectangle.
  static ImageChoice choose(int width, int height, ImageQuality quality, ImageVendor vendor);
  static ImageCrop cropFor(const ImageOffering& offering, int width, int height);
};

}  // namespace tovik::platform
