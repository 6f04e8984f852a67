/*
 * Implements LiveStudio for tests by passing each call on to a public member that the test fills
 * in. The feature query reads those same members at the moment it is asked, so setting or clearing
 * one changes both what is offered and what is answered. Typed requests for the previewed page are
 * flattened into JSON objects before they reach a handler, which lets a test check them as plain
 * data. Calls with nothing behind them finish at once with an empty or false answer, so a tool
 * under test is never left waiting on a part the test did not set.
 */
#pragma once

// A studio for the tool tests: each part answers through the function or the session a test sets,
// and a part with none set is not offered. The preview's guest counts as there while any of its
// functions is set.

#include <functional>
#include <memory>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/studio/brand_kit_control.h"
#include "agent_tools/studio/browser_session_control.h"
#include "agent_tools/studio/diagnostics_repair.h"
#include "agent_tools/studio/git_control.h"
#include "agent_tools/studio/studio_projects.h"
#include "agent_tools/studio/web_page_captures.h"
#include "agents/interface/ask_question.h"
#include "base/json/json.h"

namespace tovik::agent_tools::testing {

using JsonAnswer = base::Future<std::optional<base::Json>>;
using QueryFunction = std::function<JsonAnswer()>;
using ArgumentsFunction = std::function<JsonAnswer(const base::Json& args)>;
using PictureFunction =
    std::function<base::Future<std::optional<PngBytes>>(std::optional<double> pixelRatio)>;

// Handlers and parts can be assigned at any time, even after the link has been handed out, because
// nothing is cached. The object has to outlive every use of its link, which refers back to it by
// raw pointer.
class FakeLiveStudio final : public LiveStudio {
 public:
  FakeLiveStudio() = default;
  // The link stores this object's address, so a copy would carry a link that leads to the
  // original. Copying is therefore ruled out, and declaring these also removes the implicit moves.
  FakeLiveStudio(const FakeLiveStudio&) = delete;
  FakeLiveStudio& operator=(const FakeLiveStudio&) = delete;

  DesignCatalogSource tokensHandler;
  // The returned bool becomes the result of askUser, so a handler can also play a studio that
  // declines the questions.
  std::function<bool(const std::vector<agents::AskQuestion>&)> askUserHandler;
  std::function<base::Future<std::optional<agents::KnowledgeOutcome>>(const std::string&,
                                                                      agents::KnowledgeMode)>
      knowledgeHandler;
  std::function<base::Future<std::optional<std::vector<DiagnosticRow>>>()> diagnosticsHandler;
  // Counts towards the live guest, unlike the editor's screenshot below, which is a feature of its
  // own.
  PictureFunction screenshotPreviewHandler;
  PictureFunction screenshotEditorHandler;
  QueryFunction runtimeLensHandler;
  ArgumentsFunction highlightElementHandler;
  QueryFunction clearHighlightHandler;
  // Returns nothing, so a test that wants to know about the switch has to record the flag inside
  // the handler.
  std::function<void(bool)> enterSelectModeHandler;
  QueryFunction inspectStateHandler;
  // Receives an object with kind, target and value.
  ArgumentsFunction setStateHandler;
  // Receives an object with path, key and value.
  ArgumentsFunction setDataHandler;
  // Receives action, collection and records, with all three keys present even when the request
  // leaves the last two out.
  ArgumentsFunction recordsHandler;
  QueryFunction screenFactsHandler;
  ImageGenerationStart generateImageHandler;

  // The typed parts; none: not there.
  StudioProjects* projectControl = nullptr;
  // These pointers are not owned: the test keeps the parts alive for as long as the fake may be
  // asked for them, and nothing here deletes them.
  GitControl* gitControl = nullptr;
  BrandKitControl* brandKitControl = nullptr;
  DiagnosticsRepair* diagnosticsRepairPart = nullptr;
  WebPageCaptures* pageCapturesPart = nullptr;
  BrowserSessionControl* browserControl = nullptr;
  // Makes the preview panel available but not the guest inside it, which depends on the handlers
  // above. A test can thus set up an open panel with no running page.
  PreviewSession* previewSession = nullptr;
  CodeEditorSession* codeEditorSession = nullptr;

  // What the tools are handed.
  const std::shared_ptr<LiveStudioLink> link = std::make_shared<LiveStudioLink>(LiveStudioLink{this});

  [[nodiscard]] StudioProjects* projects() override { return projectControl; }
  // Git, projects, brand kits and diagnostics repair have no case in offers; a null pointer from
  // the accessor is how their absence shows.
  [[nodiscard]] GitControl* git() override { return gitControl; }
  [[nodiscard]] BrandKitControl* brandKits() override { return brandKitControl; }
  [[nodiscard]] DiagnosticsRepair* diagnosticsRepair() override { return diagnosticsRepairPart; }
  [[nodiscard]] WebPageCaptures* pageCaptures() override { return pageCapturesPart; }
  [[nodiscard]] BrowserSessionControl* browser() override { return browserControl; }
  [[nodiscard]] PreviewSession* preview() override { return previewSession; }
  [[nodiscard]] CodeEditorSession* codeEditor() override { return codeEditorSession; }

  // Answers from the present state of the members, so a handler set between two calls changes the
  // result. Keep it in step with the overrides below: a new handler needs its case here, or tools
  // that ask first will treat the part as absent.
  [[nodiscard]] bool offers(StudioFeature feature) const override {
    switch (feature) {
      case StudioFeature::designTokens:
        // The conversion of a std::function to bool is explicit, so a return statement needs the
        // cast; the || chain further down converts by itself.
        return bool(tokensHandler);
      case StudioFeature::askUser:
        return bool(askUserHandler);
      case StudioFeature::knowledge:
        return bool(knowledgeHandler);
      case StudioFeature::diagnostics:
        return bool(diagnosticsHandler);
      case StudioFeature::previewPanel:
        return previewSession != nullptr;
      case StudioFeature::liveGuest:
        // One handler is enough. With only runtimeLensHandler set the guest counts as present, yet
        // inspectState still gives an empty answer, so tests can cover a guest that answers some
        // requests and not others.
        return screenshotPreviewHandler || runtimeLensHandler || highlightElementHandler ||
               clearHighlightHandler || enterSelectModeHandler || inspectStateHandler || setStateHandler ||
               setDataHandler || recordsHandler || screenFactsHandler;
      // Both features rest on the one captures part, so they can only be switched on or off
      // together.
      case StudioFeature::fullPageCapture:
      case StudioFeature::componentPreview:
        return pageCapturesPart != nullptr;
      case StudioFeature::editorCapture:
        return bool(screenshotEditorHandler);
      case StudioFeature::imageGeneration:
        return bool(generateImageHandler);
      case StudioFeature::codeEditor:
        return codeEditorSession != nullptr;
      case StudioFeature::browser:
        return browserControl != nullptr;
    }
    // Reached only by a value outside the cases above. With no default label, compilers that warn
    // about unhandled enumerators can point out a newly added feature.
    return false;
  }

  // The result is not optional, so an unset handler gives an empty catalog. A caller can tell that
  // from a handler returning an empty catalog only by asking offers.
  base::Future<DesignCatalog> designTokens() override {
    return tokensHandler ? tokensHandler() : base::makeReadyFuture(DesignCatalog());
  }
  // False means either that no handler is set or that the handler refused; the && keeps an empty
  // function from being called, which would throw std::bad_function_call.
  bool askUser(const std::vector<agents::AskQuestion>& questions) override {
    return askUserHandler && askUserHandler(questions);
  }
  base::Future<std::optional<agents::KnowledgeOutcome>> askKnowledge(const std::string& question,
                                                                     agents::KnowledgeMode mode) override {
    if (!knowledgeHandler) return base::makeReadyFuture(std::optional<agents::KnowledgeOutcome>());
    return knowledgeHandler(question, mode);
  }
  // An empty optional stands for no diagnostics source, while a handler can return an empty vector
  // to say that there is a source and it found nothing.
  base::Future<std::optional<std::vector<DiagnosticRow>>> diagnostics() override {
    if (!diagnosticsHandler) return base::makeReadyFuture(std::optional<std::vector<DiagnosticRow>>());
    return diagnosticsHandler();
  }
  // The ratio goes through untouched, including its absence, so a handler can check whether the
  // tool asked for one.
  base::Future<std::optional<PngBytes>> capturePreview(std::optional<double> pixelRatio) override {
    return picture(screenshotPreviewHandler, pixelRatio);
  }
  base::Future<std::optional<PngBytes>> captureEditor(std::optional<double> pixelRatio) override {
    return picture(screenshotEditorHandler, pixelRatio);
  }
  JsonAnswer runtimeLens() override { return query(runtimeLensHandler); }
  // An id of "hero" reaches the handler as {"id":"hero"}, the same argument shape the other JSON
  // handlers get.
  JsonAnswer highlightElement(const std::string& id) override {
    return ask(highlightElementHandler, base::Json{{"id", id}});
  }
  JsonAnswer clearHighlight() override { return query(clearHighlightHandler); }
  // Without a handler the request is dropped, and the caller gets no sign of it.
  void setSelectMode(bool enabled) override {
    if (enterSelectModeHandler) enterSelectModeHandler(enabled);
  }
  JsonAnswer inspectState() override { return query(inspectStateHandler); }
  JsonAnswer setState(const SetStateRequest& request) override {
    return ask(setStateHandler,
               base::Json{{"kind", request.kind}, {"target", request.target}, {"value", request.value}});
  }
  JsonAnswer setData(const SetDataRequest& request) override {
    return ask(setDataHandler,
               base::Json{{"path", request.path}, {"key", request.key}, {"value", request.value}});
  }
  // Turns the optional fields into keys that are present in every case, so a handler can read them
  // without testing for them first. A request with only the action "list" still arrives with
  // collection and records, each holding a default Json value.
  JsonAnswer records(const RecordsRequest& request) override {
    base::Json sent{{"action", request.action}};
    // Both branches need the same type, hence the explicit base::Json around the string.
    sent["collection"] = request.collection ? base::Json(*request.collection) : base::Json();
    sent["records"] = request.records ? *request.records : base::Json();
    return ask(recordsHandler, sent);
  }
  JsonAnswer screenFacts() override { return query(screenFactsHandler); }
  // The request is taken by value and moved on, so the handler owns it and may keep it beyond the
  // call.
  StudioAnswer<StudioReply<ImageWindowOpened>> generateImage(ImageRequest request) override {
    if (!generateImageHandler) return base::makeReadyFuture(std::optional<StudioReply<ImageWindowOpened>>());
    return generateImageHandler(std::move(request));
  }

 private:
  // Already complete when returned, so waiting on it needs no further work from the event loop.
  static JsonAnswer none() { return base::makeReadyFuture(std::optional<base::Json>()); }
  // The function is called before this returns, so holding it by reference is enough; work that
  // continues later lives in the future the handler gave back.
  static JsonAnswer query(const QueryFunction& f) { return f ? f() : none(); }
  // The caller builds args even when no handler is set; they are then discarded. A handler that
  // finishes later must copy what it needs, since args is usually a temporary.
  static JsonAnswer ask(const ArgumentsFunction& f, const base::Json& args) { return f ? f(args) : none(); }
  // Shared by the preview and editor screenshots, so both treat an unset handler alike: a
  // completed future with no picture.
  static base::Future<std::optional<PngBytes>> picture(const PictureFunction& f,
                                                       std::optional<double> ratio) {
    return f ? f(ratio) : base::makeReadyFuture(std::optional<PngBytes>());
  }
};

}  // namespace tovik::agent_tools::testing
