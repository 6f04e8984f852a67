#pragma once

#include <memory>
#include <string>

#include "product_ui/widgets/host_image_decoder.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_image.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// A host picture decoded off the interface thread: a box of the configured size until the
// picture is ready, then the picture; a new picture replaces the shown one only once it is
// decoded. A picture that cannot be shown leaves an empty box of the configured size.
class HostImageView : public quillon::StatefulView {
 public:
  HostImageView(std::shared_ptr<HostImageDecoder> decoder,
                std::shared_ptr<const std::vector<std::uint8_t>> bytes, HostImageTarget target,
                quillon::ImageConfig config, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        decoder(std::move(decoder)),
        bytes(std::move(bytes)),
        target(target),
        config(config) {}

  std::shared_ptr<HostImageDecoder> decoder;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  HostImageTarget target;
  quillon::ImageConfig config;

  std::unique_ptr<quillon::State> createState() const override;
};

class HostImageViewState : public quillon::StateOf<HostImageView> {
 public:
  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  const quillon::Image& image() const { return image_; }
  // Why the last picture could not be shown; empty while it decodes or once it is shown.
  const std::string& error() const { return error_; }
  bool decoding() const { return ticket_ != nullptr; }

 private:
  void request();
  void apply(const quillon::ImageLoadResult& result);

  std::string key_;
  quillon::Image image_;
  std::string error_;
  std::unique_ptr<HostImageDecoder::Ticket> ticket_;
};

}  // namespace tovik::product_ui
