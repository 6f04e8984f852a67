#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor_ui/controls/tovik_color_picker.h"

namespace quillon {
class TextEditingController;
}

namespace tovik::editor_ui {

// The picker's channels and hex text; the card is built from them.
class TovikColorPickerState : public quillon::StateOf<TovikColorPicker> {
 public:
  enum Channel { alpha = 0, red = 1, green = 2, blue = 3 };

  void initState() override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  std::uint32_t color() const;
  int channel(Channel which) const { return channels_[which]; }
  const std::string& hexText() const;
  // A slider moved: the value is rounded to a whole channel value.
  void slide(Channel which, double value);
  // The hex field's text changed or was submitted; text that is not a colour is ignored.
  void editHex(const std::string& text);
  void apply() const;

 private:
  void setColor(std::uint32_t argb);
  quillon::ViewRef channelRow(Channel which, const char* letter, std::uint32_t sliderColor,
                              std::uint32_t textColor);
  std::array<int, 4> channels_{255, 0, 0, 0};
  std::shared_ptr<quillon::TextEditingController> hex_;
};

}  // namespace tovik::editor_ui
