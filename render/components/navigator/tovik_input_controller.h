#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "language/values/tovik_value.h"

namespace quillon {
class FocusNode;
class TextEditingController;
}  // namespace quillon

namespace tovik::render {

class TovikAmbientScope;

// The start of the token before the caret and its text: the run of non-blank characters that
// ends at the caret (UTF-16 offsets, as carets are).
std::pair<int, std::string> tovikTokenAt(const std::string& text, int caret);

// Focus and programmatic editing of text fields that carry an id (ambient `input`). The fields
// are process-wide; an instance only publishes the API in its scope.
class TovikInputController {
 public:
  // Null: the default scope.
  explicit TovikInputController(TovikAmbientScope* scope = nullptr);
  ~TovikInputController();
  TovikInputController(const TovikInputController&) = delete;
  TovikInputController& operator=(const TovikInputController&) = delete;

  using OnChange = std::function<void(const std::string& text)>;

  // The most recently attached field of an id receives the calls.
  static void attach(const std::string& id, std::shared_ptr<quillon::TextEditingController> controller,
                     std::shared_ptr<quillon::FocusNode> focusNode, OnChange onChange = nullptr);
  static void detach(const std::string& id, const quillon::TextEditingController& controller);

  static void focus(const std::string& id);
  static void blur(const std::string& id);
  static void insert(const std::string& id, const std::string& text);
  static void replaceToken(const std::string& id, const std::string& replacement);

  // The ambient function map ("focus", "blur", "insert", "replaceToken").
  static language::TovikValue api();

 private:
  TovikAmbientScope* scope_;
};

}  // namespace tovik::render
