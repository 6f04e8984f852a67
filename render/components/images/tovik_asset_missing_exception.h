#pragma once

#include <stdexcept>
#include <string>

namespace tovik::render {

// A picture names a project file that is not there.
class TovikAssetMissingException : public std::runtime_error {
 public:
  explicit TovikAssetMissingException(std::string path)
      : std::runtime_error("В проекте нет файла \"" + path + "\""), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tovik::render
