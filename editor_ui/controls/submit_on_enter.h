#pragma once

#include <functional>

#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {

// Wraps a text field so that Enter without a modifier (and its repeats) submits while focus is
// inside it; Enter with Shift, Control, Alt or Meta goes on to the field, so a multi-line field
// still takes Shift+Enter as a new line.
class SubmitOnEnter : public quillon::StatefulView {
 public:
  SubmitOnEnter(std::function<void()> onSubmit, quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), onSubmit(std::move(onSubmit)), child(std::move(child)) {}
  std::function<void()> onSubmit;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor_ui
