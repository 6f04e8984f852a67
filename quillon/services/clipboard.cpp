#include "quillon/services/clipboard.h"

namespace quillon {
namespace {

// The clipboard is the system's, so its state is the process's.
struct ClipboardState {
  std::optional<std::string> stored;
  std::optional<Clipboard::Platform> platform;
  int platformId = 0;
  int nextId = 1;
};

ClipboardState& state() {
  static ClipboardState s;
  return s;
}

}  // namespace

void Clipboard::setData(const std::string& text) {
  ClipboardState& s = state();
  if (s.platform && s.platform->setText) return s.platform->setText(text);
  s.stored = text;
}

std::optional<std::string> Clipboard::getData() {
  ClipboardState& s = state();
  if (s.platform && s.platform->getText) return s.platform->getText();
  return s.stored;
}

int Clipboard::connectPlatform(Platform platform) {
  ClipboardState& s = state();
  s.platform = std::move(platform);
  s.platformId = s.nextId++;
  return s.platformId;
}

void Clipboard::disconnectPlatform(int id) {
  ClipboardState& s = state();
  if (s.platformId != id) return;
  s.platform.reset();
  s.platformId = 0;
}

}  // namespace quillon
