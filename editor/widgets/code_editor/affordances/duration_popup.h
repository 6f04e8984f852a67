#pragma once

#include <functional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The popup of a duration literal: an amount field and the units "ms" and "s". Choosing the
// other unit keeps the amount as typed.
class DurationPopup : public quillon::StatefulView {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  static constexpr double kWidth = 200;
  static constexpr double kFieldHeight = 28;

  DurationPopup(std::string literal, TextCallback preview, TextCallback apply, std::function<void()> cancel,
                quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        literal(std::move(literal)),
        preview(std::move(preview)),
        apply(std::move(apply)),
        cancel(std::move(cancel)) {}

  std::string literal;
  TextCallback preview;
  TextCallback apply;
  std::function<void()> cancel;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "DurationPopup"; }
};

}  // namespace tovik::editor
