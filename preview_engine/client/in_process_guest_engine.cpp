#include "preview_engine/client/in_process_guest_engine.h"

#include <utility>

#include "app/plugins/plugin_manager.h"
#include "base/loop/event_loop.h"
#include "base/loop/task_zone.h"
#include "preview_engine/client/preview_guest_session.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/views/binding_instance.h"
#include "render/register/tovik_register_context.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::preview_engine {

class InProcessGuestZone final : public base::TaskZone {
 public:
  explicit InProcessGuestZone(InProcessGuestEngine& engine) : engine_(engine) {}
  void run(base::UniqueFunction<void()>& work) override {
    engine_.enter([&work] { work(); });
  }

 private:
  InProcessGuestEngine& engine_;
};

InProcessGuestEngine::InProcessGuestEngine(uint32_t widthPx, uint32_t heightPx,
                                           const std::vector<std::string>& arguments, Options options)
    : options_(std::move(options)),
      context_(std::make_unique<render::TovikRegisterContext>()),
      lifecycle_(std::make_unique<quillon::AppLifecycleRecord>()),
      zone_(std::make_shared<InProcessGuestZone>(*this)) {
  // A binding makes itself the process's when it is made; the studio's goes straight back.
  quillon::WidgetsQuillonBinding* studioBinding = quillon::WidgetsQuillonBinding::instance();
  binding_ = std::make_unique<render::ScaledWidgetsQuillonBinding>(options_.loop);
  quillon::exchangeBindingInstance(studioBinding);
  auto [toolkitEnd, pluginEnd] = quillon::BinaryMessenger::createPair();
  toolkitEnd_ = toolkitEnd;
  pluginEnd_ = pluginEnd;
  enter([&] {
    host_ = std::make_unique<quillon::HeadlessHost>(quillon::Size{double(widthPx), double(heightPx)}, 1.0);
    session_ = std::make_unique<PreviewGuestSession>(PreviewGuestSession::Setup{
        host_.get(), toolkitEnd_, options_.loop, [this](const std::function<void()>& work) { enter(work); },
        [this](const quillon::Image& frame) { onFrame(frame); },
        [this](std::function<void()> deliver) { postAsStudio(std::move(deliver)); }});
    session_->installHostHooks();
    // The studio's plug-ins are initialised already; their builders join the guest's register.
    app::PluginManager::instance().registerTovikBuilders();
  });
  // The guest's first event ("ready") waits for the turn after "createEngine" is answered,
  // when the studio has its engine and listens to it.
  postAsStudio([alive = alive_.token(), this, document = previewDocumentArgument(arguments)] {
    if (alive.alive()) session_->start(document);
  });
}

InProcessGuestEngine::~InProcessGuestEngine() {
  alive_.end();
  session_->stop();
  session_.reset();
  enter([this] { host_.reset(); });
  binding_.reset();
  zone_.reset();
  std::vector<std::function<void()>> tasks;
  tasks.swap(frameTasks_);
  for (const auto& task : tasks) task();
}

void InProcessGuestEngine::enter(const std::function<void()>& work) {
  if (depth_ > 0) {
    work();
    return;
  }
  struct Entered {
    InProcessGuestEngine& engine;
    render::TovikRegisterContextScope scope;
    quillon::WidgetsQuillonBinding* studioBinding;
    quillon::AppLifecycleRecord* studioLifecycle;
    base::TaskZone::Scope zone;
    explicit Entered(InProcessGuestEngine& e)
        : engine(e),
          scope(*e.context_),
          studioBinding(quillon::exchangeBindingInstance(e.binding_.get())),
          studioLifecycle(quillon::exchangeAppLifecycleRecord(e.lifecycle_.get())),
          zone(e.zone_) {
      ++engine.depth_;
    }
    ~Entered() {
      --engine.depth_;
      quillon::exchangeAppLifecycleRecord(studioLifecycle);
      quillon::exchangeBindingInstance(studioBinding);
    }
  } entered(*this);
  work();
}

void InProcessGuestEngine::deliverInput(const quillon::EncodableValue& event) {
  if (session_) session_->deliverInput(event);
}

void InProcessGuestEngine::place(int32_t x, int32_t y, int32_t width, int32_t height, bool shown) {
  if (options_.place) options_.place(x, y, width, height, shown);
}

void InProcessGuestEngine::afterNextFrame(std::function<void()> task) { frameTasks_.push_back(std::move(task)); }

void InProcessGuestEngine::onFrame(const quillon::Image& frame) {
  ++framesDrawn_;
  if (options_.present) options_.present(frame);
  // They run as the studio, after the guest's frame.
  for (auto& task : frameTasks_) postAsStudio(std::move(task));
  frameTasks_.clear();
}

void InProcessGuestEngine::postAsStudio(std::function<void()> work) {
  base::TaskZone::Scope studio(nullptr);
  options_.loop->post(std::move(work));
}

InProcessGuestEngineFactory inProcessGuestEngineFactory(std::function<InProcessGuestEngine::Options()> optionsForEngine) {
  return [optionsForEngine = std::move(optionsForEngine)](uint32_t widthPx, uint32_t heightPx,
                                                           const std::vector<std::string>& arguments)
             -> std::unique_ptr<InProcessGuestEngineHost> {
    if (widthPx == 0 || heightPx == 0) return nullptr;
    return std::make_unique<InProcessGuestEngine>(widthPx, heightPx, arguments, optionsForEngine());
  };
}

}  // namespace tovik::preview_engine
