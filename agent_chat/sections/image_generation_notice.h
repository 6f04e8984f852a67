#pragma once

// Under the conversation while an agent's picture request waits in its dialog: one line that
// says whether it draws, how many pictures wait to be looked at and the credits spent.

#include <string>

#include "editor/services/image_generation/image_generation_handler.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

class ImageGenerationNotice : public quillon::StatelessView {
 public:
  explicit ImageGenerationNotice(editor::ImageGenerationProgress progress) : progress(progress) {}
  editor::ImageGenerationProgress progress;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The line's text in the interface language ("en" or "ru…").
std::string imageGenerationNoticeText(const editor::ImageGenerationProgress& progress,
                                      const std::string& locale);

}  // namespace tovik::agent_chat
