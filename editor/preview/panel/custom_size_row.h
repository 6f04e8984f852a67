#pragma once

#include <functional>
#include <memory>

#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// Width and height fields of the Custom preset. Submitting either field reports both, each
// clamped to 100–7680, an empty field keeping the row's current value.
class CustomSizeRow : public quillon::StatefulView {
 public:
  CustomSizeRow(double width, double height, std::function<void(quillon::Size)> onSubmit,
                quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), width(width), height(height), onSubmit(std::move(onSubmit)) {}

  double width;
  double height;
  std::function<void(quillon::Size)> onSubmit;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "CustomSizeRow"; }
};

}  // namespace tovik::editor
