#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "quillon/painting/image.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// The files sent with a message, as a wrapping row of chips under its bubble: each names its
// file, and a picture still on disk leads with a small thumbnail of it.
class AttachmentStrip : public quillon::StatelessView {
 public:
  explicit AttachmentStrip(std::vector<agents::AttachmentRef> attachments) : attachments(std::move(attachments)) {}
  std::vector<agents::AttachmentRef> attachments;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// One chip; a picture decodes its file once, when the chip is made.
class AttachmentChip : public quillon::StatefulView {
 public:
  AttachmentChip(std::string path, bool picture) : path(std::move(path)), picture(picture) {}
  std::string path;
  bool picture;
  std::unique_ptr<quillon::State> createState() const override;
};

// The last part of a path, at either kind of slash.
std::string attachmentBaseName(const std::string& path);

}  // namespace tovik::agent_chat
