#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovik::product_ui {

// Overwrites the text's bytes before it is emptied, so a password leaves nothing behind.
void wipeText(std::string& text);

// A password as the screens hold it while its request runs: the text never moves (a move hands
// over its box) and is wiped when the last holder lets it go.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string_view text) : text_(std::make_unique<std::string>(text)) {}
  SecretText(SecretText&&) noexcept = default;
  SecretText& operator=(SecretText&&) noexcept = default;
  ~SecretText() {
    if (text_) wipeText(*text_);
  }

  const std::string& text() const;
  bool empty() const { return text().empty(); }

 private:
  std::unique_ptr<std::string> text_;
};

}  // namespace tovik::product_ui
