/*
 * Routes plain-text copy and paste through the state of the toolkit host in scope: to the
 * connected platform's function if it has one, otherwise to the text stored there.
 */
#include "quillon/services/clipboard.h"

#include "quillon/views/toolkit_host.h"

namespace quillon {
namespace {

ClipboardState& state() { return toolkitHost().clipboard; }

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
  // Each connection gets a new id, so a late disconnect by a replaced one leaves its successor
  // connected.
  if (s.platformId != id) return;
  s.platform.reset();
  s.platformId = 0;
}

}  // namespace quillon
