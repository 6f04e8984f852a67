#pragma once

#include <stdexcept>
#include <string>

namespace tovik::app {

// A bad argument, named, with the offending value: "Invalid argument (name): message: value".
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(std::string name, std::string message, std::string value)
      : std::invalid_argument("Invalid argument (" + name + "): " + message + ": " + value),
        name_(std::move(name)),
        message_(std::move(message)) {}

  const std::string& name() const { return name_; }
  const std::string& message() const { return message_; }

 private:
  std::string name_;
  std::string message_;
};

}  // namespace tovik::app
