/*
 * Narrows the hub's current session to one whose guest is connected, else null.
 */
#include "editor/core/preview/preview_session.h"

namespace tovik::editor {

PreviewSession* PreviewSessionHub::connected() const {
  PreviewSession* session = current();
  return session && session->guestConnected() ? session : nullptr;
}

}  // namespace tovik::editor
