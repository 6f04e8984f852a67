#pragma once

#include <cstdint>
#include <memory>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// An icon glyph that turns once every 1.1 s from the moment it is shown until it goes away.
class SpinningGlyph : public quillon::StatefulView {
 public:
  SpinningGlyph(char32_t codePoint, double size, std::uint32_t argb, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), codePoint(codePoint), size(size), argb(argb) {}
  char32_t codePoint;
  double size;
  std::uint32_t argb;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
