#include "preview_engine/client/popup_guest_engines.h"

#include <memory>
#include <string>
#include <vector>

#include "preview_engine/client/in_process_guest_engine.h"
#include "preview_engine/native_host/guest_popup_window.h"
#include "quillon/painting/image.h"

namespace tovik::preview_engine {

InProcessGuestEngineFactory popupGuestEngines(uint32_t ownerWindowId, base::EventLoop* loop) {
  return [ownerWindowId, loop](uint32_t widthPx, uint32_t heightPx,
                               const std::vector<std::string>& arguments) -> std::unique_ptr<InProcessGuestEngineHost> {
    if (widthPx == 0 || heightPx == 0) return nullptr;
    std::shared_ptr<GuestPopupWindow> popup =
        GuestPopupWindow::open(ownerWindowId, int32_t(widthPx), int32_t(heightPx));
    if (!popup) throw GuestWindowUnavailable("the guest's popup window could not be made");
    InProcessGuestEngine::Options options{
        loop, [popup](const quillon::Image& frame) { popup->show(frame); },
        [popup](int32_t x, int32_t y, int32_t width, int32_t height, bool shown) {
          popup->place(x, y, width, height, shown);
        }};
    auto engine = std::make_unique<InProcessGuestEngine>(widthPx, heightPx, arguments, std::move(options));
    popup->setInputSink([guest = engine.get()](const quillon::EncodableValue& event) { guest->deliverInput(event); });
    return engine;
  };
}


}  // namespace tovik::preview_engine
