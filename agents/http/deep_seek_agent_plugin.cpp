/*
 * Holds the plug-in's configuration, its start and shutdown, and the output the interface watches.
 * The configuration is read from the store when first needed and cached in config_, which the
 * model and limits methods then consult. The setters and emitters store the new value first and
 * then publish it unless the plug-in is disposed, so the getters stay current even when nothing is
 * sent.
 */
#include "agents/http/deep_seek_agent_plugin.h"

#include "agents/cards/ask_card_controller.h"
#include "agents/interface/cancel_token.h"
#include "agents/http/deep_seek_build_origins.h"
#include "app/build_settings/table_data.h"
#include "project/pictures/background_image_fitter.h"
#include "app/plugins/plugin_manager.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

constexpr const char* kOnlyModel = "deepseek-v4-flash";

}  // namespace

DeepSeekAgentPlugin::DeepSeekAgentPlugin() : DeepSeekAgentPlugin(deepSeekConfigStoreForThisProcess()) {}

DeepSeekAgentPlugin::DeepSeekAgentPlugin(DeepSeekConfigStore store)
    : configStore_(std::move(store)), history_(std::make_shared<std::vector<ChatMessage>>()) {
  configStore_.setNotes([this](const std::string& note) { log_("setup", note, AgentLogLevel::warning); });
}

// The body runs before the members are destroyed, so a coroutine still waiting finds the lifetime
// ended before the state it uses goes.
DeepSeekAgentPlugin::~DeepSeekAgentPlugin() { alive_.end(); }

void DeepSeekAgentPlugin::registerWith() {
  app::PluginManager::instance().registerPlugin(std::make_shared<DeepSeekAgentPlugin>());
}

base::Future<void> DeepSeekAgentPlugin::initialize() { return ensureRunning(); }

// Only a found configuration is cached; after a failed read the next call tries the store again.
std::optional<DeepSeekConfig> DeepSeekAgentPlugin::configured_() {
  if (!config_) config_ = configStore_.read();
  return config_;
}

base::Future<void> DeepSeekAgentPlugin::ensureRunning() {
  if (!configured_()) {
    log_("setup", "No DeepSeek config — set app_token in ~/.tovik/deepseek.json");
    setStatus_(AgentModelStatus::error);
  } else {
    // The reasoning default is taken at the first successful start only; later calls leave it as
    // it is.
    if (!started_) {
      started_ = true;
      reasoningDefault_ = config_->reasoning_default;
    }
    setStatus_(AgentModelStatus::ready);
  }
  // The first list, of the home folder or of a folder given before: read on the worker.
  if (listedFolder_ != sessionsDir_()) refreshSessionsOffLoop_();
  return base::makeReadyFuture();
}

void DeepSeekAgentPlugin::useOwnKey(const std::string& key) {
  configStore_.writeField("mode", "direct");
  configStore_.writeField("app_token", key);
  // Without the reset, ensureRunning would go on with the cached configuration and never read the
  // two fields just written.
  config_.reset();
  log_("setup", "Direct mode on the user's own key");
  (void)ensureRunning();
}

base::Future<void> DeepSeekAgentPlugin::dispose() {
  if (disposed_) return base::makeReadyFuture();
  projectPathSubscription_.cancel();
  // Set before the controllers close, as the emitters test it before adding to them. A second
  // dispose returns at the top.
  disposed_ = true;
  sessionsController_.close();
  limitsController_.close();
  billingController_.close();
  messagesController_.close();
  phaseController_.close();
  statusController_.close();
  logController_.close();
  return base::makeReadyFuture();
}

SharedList<std::string> DeepSeekAgentPlugin::availableModels() const {
  return shareList(std::vector<std::string>{kOnlyModel});
}

std::string DeepSeekAgentPlugin::selectedModel() const { return config_ ? config_->chat_model : kOnlyModel; }

void DeepSeekAgentPlugin::setSelectedModel(const std::string& model) {
  // Does nothing before a configuration is loaded, so there is always an old tier to log and a
  // configuration to copy.
  if (model != kOnlyModel || !config_ || model == config_->chat_model) return;
  const std::string old = config_->chat_model;
  config_ = config_->copyWith(model);
  configStore_.writeField("chat_model", model);
  log_("setup", "Model tier: " + old + " → " + model);
  emitLimits_();
}

// Can be asked before the first start: it then reads the store itself, without caching, as the
// method is const.
bool DeepSeekAgentPlugin::spendsPlatformCredits() const {
  std::optional<DeepSeekConfig> config = config_ ? config_ : configStore_.read();
  return config && config->mode == DeepSeekBackendMode::proxy;
}

std::optional<std::string> DeepSeekAgentPlugin::setupDocsUrl() const {
  // A lookup that throws means there is no address to show, not an error for the caller.
  try {
    return app::TableData::instance().getValue<std::string>(app::TableKeys::deepSeekDocsUrl);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void DeepSeekAgentPlugin::setStatus_(AgentModelStatus status) {
  modelStatus_ = status;
  if (!disposed_) statusController_.add(status);
}

void DeepSeekAgentPlugin::setPhase_(std::optional<std::string> phase) {
  currentPhase_ = std::move(phase);
  if (!disposed_) phaseController_.add(currentPhase_);
}

void DeepSeekAgentPlugin::emit_() {
  if (!disposed_) messagesController_.add(shareList(messages_));
}

void DeepSeekAgentPlugin::log_(const std::string& category, const std::string& message, AgentLogLevel level,
                               std::shared_ptr<const base::Json> data) {
  auto entry = std::make_shared<const AgentLogEntry>(level, message, category, std::move(data));
  while (logEntries_.size() >= kKeptLogEntries) logEntries_.pop_front();
  // Room was made first, so the list never exceeds kKeptLogEntries: the 101st entry pushes out the
  // oldest.
  logEntries_.push_back(entry);
  if (!disposed_) logController_.add(entry);
}

void DeepSeekAgentPlugin::accumulateUsage_(const Usage& usage) {
  promptTokens_ += usage.promptTokens;
  cacheHitTokens_ += usage.promptCacheHitTokens;
  completionTokens_ += usage.completionTokens;
  // Replaced, not summed: prompts of 1,000 and then 1,500 tokens give an input total of 2,500 but
  // a context of 1,500, the size of the latest request.
  contextTokens_ = usage.promptTokens;
  emitLimits_();
}

void DeepSeekAgentPlugin::emitLimits_() {
  auto limits = std::make_shared<AgentLimitsSnapshot>();
  limits->turns = turns_;
  limits->inputTokens = promptTokens_;
  limits->outputTokens = completionTokens_;
  // Avoids dividing by zero before any usage; 800 cached of 1,000 prompt tokens give 0.8.
  if (promptTokens_ > 0)
    limits->cacheHitRate = static_cast<double>(cacheHitTokens_) / static_cast<double>(promptTokens_);
  limits->contextTokens = contextTokens_;
  if (config_) limits->contextMax = config_->context_window;
  limits_ = std::move(limits);
  if (!disposed_) limitsController_.add(limits_);
}

// Publishes nothing itself; the limits stream next carries a value when emitLimits_ runs.
void DeepSeekAgentPlugin::resetUsageAndLimits_() {
  promptTokens_ = cacheHitTokens_ = completionTokens_ = turns_ = contextTokens_ = 0;
  limits_ = nullptr;
}

void DeepSeekAgentPlugin::emitBilling_(std::optional<double> balance, bool clearIssue,
                                       std::optional<AgentBillingIssue> issue) {
  // Starts from the last snapshot, or an empty one, and builds a new object, so holders of the
  // earlier snapshot see no change.
  const AgentBillingSnapshot current = billing_ ? *billing_ : AgentBillingSnapshot{};
  billing_ = std::make_shared<const AgentBillingSnapshot>(current.copyWith({balance, clearIssue, issue}));
  if (!disposed_) billingController_.add(billing_);
}

// Created on first use; the callback lets the controller have the message list published.
AskCardController& DeepSeekAgentPlugin::cards_() {
  if (!cards_holder_) cards_holder_ = std::make_unique<AskCardController>(messages_, [this] { emit_(); });
  return *cards_holder_;
}

}  // namespace tovik::agents
