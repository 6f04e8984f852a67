/*
 * Draws the attachments of a sent message as small chips that wrap onto further lines. The strip
 * makes a new chip view for each attachment on every build, while the chip's state holds the
 * decoded picture between builds. That state reads the disk when it is created and again only when
 * its path or kind changes, so building a chip does no file work.
 */
#include "agent_chat/blocks/attachment_strip.h"

#include <span>

#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "base/files/file_system.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {
namespace {

constexpr double kThumbnail = 20;

// The picture a file holds; none when it cannot be read or decoded.
std::optional<quillon::Image> pictureIn(const std::string& path) {
  // A file can vanish or become unreadable after the check in load_, so a read error counts as
  // having no picture.
  try {
    const std::vector<std::uint8_t> bytes = base::readFileBytes(path);
    return quillon::decodeImage(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

class AttachmentChipState : public quillon::StateOf<AttachmentChip> {
 public:
  void initState() override { load_(); }
  // A rebuild with the same path and kind keeps the loaded picture, even if the file on disk has
  // changed since.
  void didUpdateView(const quillon::View& old) override {
    const auto& before = static_cast<const AttachmentChip&>(old);
    if (before.path != view().path || before.picture != view().picture) load_();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    quillon::ViewList parts;
    // Files that aren't pictures, and pictures no longer on disk, show only their name, with no
    // space held for a thumbnail.
    if (onDisk_) parts.push_back(thumbnail_());
    parts.push_back(views::style::label(attachmentBaseName(view().path), 12, colors.textSecondary));
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    config.spacing = 6;
    return views::style::box(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 4),
                                            quillon::makeView<quillon::Row>(std::move(parts), config)),
        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 4});
  }

 private:
  void load_() {
    // The kind is tested first, so the disk isn't asked about other files. Both fields are set on
    // each load, which clears the picture of an earlier path.
    onDisk_ = view().picture && base::isFile(view().path);
    picture_ = onDisk_ ? pictureIn(view().path) : std::nullopt;
  }
  // A picture that does not decode keeps its place as an empty square.
  quillon::ViewRef thumbnail_() const {
    if (!picture_) return quillon::makeView<quillon::SizedBox>(kThumbnail, kThumbnail);
    quillon::ImageConfig config;
    config.width = kThumbnail;
    config.height = kThumbnail;
    // Cover fills the square and keeps the proportions: a 40 by 20 picture is drawn at full scale
    // and loses 20 of its width.
    config.fit = quillon::BoxFit::cover;
    return quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(3),
                                                 quillon::makeView<quillon::RawImage>(*picture_, config));
  }

  bool onDisk_ = false;
  std::optional<quillon::Image> picture_;
};

}  // namespace

std::unique_ptr<quillon::State> AttachmentChip::createState() const {
  return std::make_unique<AttachmentChipState>();
}

// Accepts "C:\docs\a.png" as well as "/docs/a.png" and gives "a.png" for both. A path that ends in
// a slash gives an empty name.
std::string attachmentBaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

quillon::ViewRef AttachmentStrip::build(quillon::BuildContext&) const {
  quillon::ViewList chips;
  for (const agents::AttachmentRef& attachment : attachments)
    chips.push_back(std::make_shared<AttachmentChip>(attachment.path, attachmentIsPicture(attachment)));
  quillon::WrapConfig config;
  config.spacing = 8;
  config.runSpacing = 4;
  return quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(),
                                           quillon::makeView<quillon::Wrap>(std::move(chips), config));
}

}  // namespace tovik::agent_chat
