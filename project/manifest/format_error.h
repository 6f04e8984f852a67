#pragma once

#include <stdexcept>
#include <string>

namespace tovik::project {

// A project document (project.json, brandkit.json, template.json) that cannot be read as its
// model. The message begins with the file's name where the document names one.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovik::project
