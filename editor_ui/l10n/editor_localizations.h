/*
 * Declares the interface through which native views get their wording, and the functions that find
 * or supply an object behind it. A language class derives from it, passes its locale name to the
 * constructor and overrides the text members, which are pure virtual: one missed override leaves
 * that class abstract, so it cannot be created. Views reach the nearest object through `of`,
 * `maybeOf` or `editorLocalizationsOrEnglish`, and the two lookups choose one by language. The
 * base itself holds nothing but the constant locale name, which `isRussian` reads.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "quillon/views/view.h"

namespace quillon {
// An incomplete type is enough here, because a context is only passed by reference. Code that
// calls a method on a context needs the full definition.
class Element;
using BuildContext = Element;
// Also passed by reference only. A caller of `lookupEditorLocalizations` needs the full type to
// build a locale; `lookupEditorLocalizationsByName` takes a plain string and spares it that.
struct Locale;
}  // namespace quillon

namespace tovik::editor_ui {

// Every text the studio's native views show, in English and Russian. Constant texts are
// members without arguments; a text with values is one member that takes them.
class EditorLocalizations {
 public:
  // Inside the parentheses the name means the parameter, which hides the member, so the member
  // takes over the passed string. The member is const from then on: an object cannot change its
  // language, and another language means another object.
  explicit EditorLocalizations(std::string localeName) : localeName(std::move(localeName)) {}
  // Objects are handed out as `std::shared_ptr<const EditorLocalizations>`, and a virtual
  // destructor makes it valid to delete a language class through a pointer to this base.
  virtual ~EditorLocalizations() = default;

  // "en" or "ru".
  const std::string localeName;
  // `rfind` with position 0 looks at the start of the name and nowhere else: "ru" and "ru_RU" give
  // true, while "en", "be_ru" and an empty name give false. Case counts, so "RU" gives false. The
  // chat cards choose their language by this answer, so a language class must pass a name that
  // starts with its own code in lower case.
  bool isRussian() const { return localeName.rfind("ru", 0) == 0; }

  // The texts of the nearest localisation scope; throws std::logic_error outside any scope.
  static const EditorLocalizations& of(quillon::BuildContext& context);
  // The texts of the nearest localisation scope, or null outside any.
  static const EditorLocalizations* maybeOf(quillon::BuildContext& context);

  // Studio shell, top bar, mode switch and right panel.
  virtual std::string back() const = 0;
  // Texts come back by value. A caller has to keep the `std::string` itself, since a
  // `std::string_view` or `c_str()` taken straight from the call dangles once the statement ends.
  virtual std::string untitledProject() const = 0;
  virtual std::string saved() const = 0;
  virtual std::string skillsAndPlugins() const = 0;
  virtual std::string versionHistory() const = 0;
  virtual std::string git() const = 0;
  virtual std::string share() const = 0;
  // `export` is a reserved word in C++ and cannot name a member, hence the suffix.
  virtual std::string exportLabel() const = 0;
  // Each mode has a label here and a tooltip below. Neither takes the mode as an argument, so a
  // further mode needs two more members and their overrides in each language class.
  virtual std::string modeDesigner() const = 0;
  virtual std::string modeDeveloper() const = 0;
  virtual std::string modeDesignerTooltip() const = 0;
  virtual std::string modeDeveloperTooltip() const = 0;
  // These four belong to the right panel's tabs. The members from `tabClose` on share the prefix
  // but belong to the code editor's tab menu.
  virtual std::string tabLayers() const = 0;
  virtual std::string tabProperties() const = 0;
  virtual std::string tabCode() const = 0;
  virtual std::string tabDesignSystem() const = 0;
  // Not the same member as `previewNothingToShow` in the preview panel's group; a change of
  // wording may concern both.
  virtual std::string previewEmpty() const = 0;
  virtual std::string codePanePlaceholder() const = 0;
  virtual std::string selectElementInPreview() const = 0;
  // The words on their own. `notBuiltNotice` gives them together with a control's label, so the
  // two should be reworded together.
  virtual std::string notBuiltYet() const = 0;
  // The chat pane's title.
  virtual std::string chat() const = 0;

  // Onboarding tour.
  virtual std::string tourStep() const = 0;
  // Neither this nor `tourStep` takes a number, and no other tour text does. The caller therefore
  // puts the current step and the total around these words itself.
  virtual std::string tourOf() const = 0;
  virtual std::string tourSkip() const = 0;
  virtual std::string tourNext() const = 0;
  virtual std::string tourDone() const = 0;
  // A stop of the tour is a title and a text, four pairs in all: modes, layout, developer and
  // code. A title and its text are fetched by separate calls, so the caller has to keep the pair
  // together.
  virtual std::string tourModesTitle() const = 0;
  virtual std::string tourModesText() const = 0;
  virtual std::string tourLayoutTitle() const = 0;
  virtual std::string tourLayoutText() const = 0;
  virtual std::string tourDeveloperTitle() const = 0;
  virtual std::string tourDeveloperText() const = 0;
  virtual std::string tourCodeTitle() const = 0;
  virtual std::string tourCodeText() const = 0;

  // Export and skills dialogs.
  virtual std::string exportProject() const = 0;
  virtual std::string exportZipTitle() const = 0;
  virtual std::string exportZipDescription() const = 0;
  virtual std::string exportZipAction() const = 0;
  // Deploying has a description and an action but no title in this group, unlike the zip, Figma
  // and spec choices. Code that treats the choices alike has to allow for that.
  virtual std::string exportDeployDescription() const = 0;
  virtual std::string exportDeployAction() const = 0;
  virtual std::string exportFigmaTitle() const = 0;
  virtual std::string exportFigmaDescription() const = 0;
  virtual std::string exportFigmaAction() const = 0;
  // The spec choice has this text in addition to the title, description and action that the zip
  // and Figma choices have.
  virtual std::string exportSpecCard() const = 0;
  virtual std::string exportSpecTitle() const = 0;
  virtual std::string exportSpecDescription() const = 0;
  virtual std::string exportSpecAction() const = 0;
  // A general label without a screen's prefix. `settingsCancel`, `styleLibraryCancel` and
  // `versionsPageNameCancel` are members of their own, and the chat cards keep theirs in
  // `ChatCardTexts`, so rewording "cancel" across the studio means visiting each of them.
  virtual std::string cancel() const = 0;
  virtual std::string skillsInstalled() const = 0;
  virtual std::string skillsMoreSoon() const = 0;

  // Code editor dialogs, go-to-line and search bars.
  virtual std::string fileSaveFailed() const = 0;
  // Names neither the file nor the reason. `codeEditorOpenFailed` takes both, as
  // `codeEditorAutosaveFailed` does for saving.
  virtual std::string fileOpenFailed() const = 0;
  virtual std::string discardChanges() const = 0;
  virtual std::string retry() const = 0;
  // The form without a file name; `codeEditorFileChangedExternally` is the one that takes it.
  virtual std::string fileChangedExternally() const = 0;
  virtual std::string keepMyVersion() const = 0;
  // `retry`, `reload` and, under the design-system panel, `refresh` are three members with close
  // meanings. Pick by the action, since a translation may use unrelated words for them.
  virtual std::string reload() const = 0;
  // Carries no range. `goToLineOfCount` takes the number of lines when the prompt should show it.
  virtual std::string goToLine() const = 0;
  virtual std::string search() const = 0;
  virtual std::string replace() const = 0;
  virtual std::string matchCase() const = 0;
  virtual std::string useRegularExpression() const = 0;
  virtual std::string noMatches() const = 0;
  // The search bar's text for a bad expression. Find in files has `searchInvalidRegex` for the
  // same mistake, so the two wordings should agree.
  virtual std::string regexError() const = 0;

  // Colour picker.
  virtual std::string ok() const = 0;

  // The views under the code editor and the page of an editor with no tab.
  virtual std::string toolProblems() const = 0;
  virtual std::string toolFindInFiles() const = 0;
  virtual std::string toolTerminal() const = 0;
  virtual std::string toolOutline() const = 0;
  virtual std::string editorWelcomeTitle() const = 0;
  virtual std::string editorWelcomeHint() const = 0;

  // Preview panel toolbar and body.
  virtual std::string previewLabel() const = 0;
  virtual std::string previewNextSource() const = 0;
  virtual std::string previewActiveTab() const = 0;
  // The two device presets without a size of their own and the turned device, as the chat's
  // context names them.
  virtual std::string previewResponsive() const = 0;
  virtual std::string previewCustomSize() const = 0;
  virtual std::string previewInLandscape() const = 0;
  virtual std::string previewAppearanceTooltip() const = 0;
  virtual std::string previewCycleLocaleTooltip() const = 0;
  virtual std::string previewPickLocaleTooltip() const = 0;
  virtual std::string previewSourceMenuTooltip() const = 0;
  virtual std::string previewScreenshotTooltip() const = 0;
  // A pair with `previewSelectTooltip`. Neither takes the state as an argument, so the view has to
  // ask for the right one and ask again when selecting starts or ends.
  virtual std::string previewSelectActiveTooltip() const = 0;
  virtual std::string previewSelectTooltip() const = 0;
  virtual std::string previewRestartTooltip() const = 0;
  virtual std::string previewNothingToShow() const = 0;
  virtual std::string previewShowEntryPoint() const = 0;
  virtual std::string previewStarting() const = 0;
  // Gives no reason. `previewScreenshotError` is the form for a caller that has an error text to
  // show.
  virtual std::string previewScreenshotFailed() const = 0;
  // Website mode: the toolbar's two ways out to a browser, the missing-browser banner and the
  // parts of the compile warnings' headline.
  virtual std::string previewOpenInWindowTooltip() const = 0;
  virtual std::string previewOpenInBrowserTooltip() const = 0;
  virtual std::string previewChromeMissing() const = 0;
  // "Open in browser" could not hand the browser the preview's address; the reason follows.
  virtual std::string previewBrowserNotGiven(const std::string& reason) const = 0;
  // The website view's own page when its headless browser could not start.
  virtual std::string webPreviewBrowserMissing() const = 0;
  // The headline comes in parts, each with a count of its own: warnings, skipped and others.
  // Nothing here joins them or fixes their order, so that is left to the caller, which also
  // decides whether a part with 0 is shown.
  virtual std::string webWarningsCompleteHeadline(std::int64_t warnings) const = 0;
  virtual std::string webWarningsSkippedHeadline(std::int64_t skipped) const = 0;
  virtual std::string webWarningsMoreNotes(std::int64_t others) const = 0;

  // Chat model picker.
  virtual std::string chatModelFlashSublabel() const = 0;
  // The model is fixed by the member's name rather than passed in, so a further model with a
  // sublabel needs a further member.
  virtual std::string chatModelProSublabel() const = 0;

  // Chat panel: session bar and list, session dialogs, notices and banners.
  virtual std::string close() const = 0;
  virtual std::string chatName() const = 0;
  virtual std::string chatRenameTitle() const = 0;
  virtual std::string chatDeleteTitle() const = 0;
  // Takes no chat name, unlike `brandKitDeleteDetail` and `workspaceDeleteDetail`, so the sentence
  // has to read right for any chat.
  virtual std::string chatDeleteDetail() const = 0;
  virtual std::string chatNoHistory() const = 0;
  // A session without a title in the list.
  virtual std::string chatUntitledSession() const = 0;
  virtual std::string chatExpired() const = 0;
  // The label alone; `chatArchiveCount` takes the number of chats.
  virtual std::string chatArchive() const = 0;
  virtual std::string chatUnarchive() const = 0;
  virtual std::string chatNewChat() const = 0;
  virtual std::string chatHistory() const = 0;
  virtual std::string chatOutOfCredits() const = 0;
  // Missing credits, unavailable generation and the agent texts below describe different
  // conditions, and nothing here ranks them. When several hold at once, the caller decides which
  // one to show.
  virtual std::string chatGenerationUnavailable() const = 0;
  virtual std::string chatTopUp() const = 0;
  virtual std::string chatAgentUnavailable() const = 0;
  virtual std::string chatAgentUnavailableDetail() const = 0;
  virtual std::string chatHowToSetUp() const = 0;
  virtual std::string chatFolderNotAllowed() const = 0;
  virtual std::string chatCodingAgentMissing() const = 0;
  virtual std::string chatAgentNotSetUp() const = 0;
  // The HTTP agent on the account's credits, with nobody signed in.
  virtual std::string chatSignInToSend() const = 0;
  virtual std::string chatSetUpAgent() const = 0;
  virtual std::string chatYou() const = 0;
  virtual std::string chatTapToEnlarge() const = 0;
  virtual std::string chatCopied() const = 0;
  // Takes no attempt number, in contrast to `imageGenerationDrawing`, whose `attempt` starts at 0.
  // A change to the wording of the drawing progress concerns both.
  virtual std::string imageGenerationDrawingFirst() const = 0;
  // The form without a number; `imageGenerationWaiting` takes how many pictures are meant.
  virtual std::string imageGenerationWaitingForYou() const = 0;
  // The local slash commands' descriptions.
  virtual std::string chatSlashClear() const = 0;
  // The command words are not part of this class, so a translation here changes what a person
  // reads about a command and not what they type.
  virtual std::string chatSlashCompact() const = 0;
  virtual std::string chatSlashContext() const = 0;
  virtual std::string chatSlashCost() const = 0;
  // A tool's permission request.
  virtual std::string chatToolNeedsPermission() const = 0;
  // Leaves the tool unnamed. `chatAlwaysAllow` takes the tool's name, so a caller must not swap
  // one for the other without checking what the label has to say.
  virtual std::string chatAllowToolForSession() const = 0;
  // The agent set-up sheet.
  virtual std::string agentSetupTitle() const = 0;
  virtual std::string agentSetupCodingAgent() const = 0;
  // Ready and missing are two texts for two states of the coding agent. The sheet has to know the
  // state before it asks, since no member takes it as an argument.
  virtual std::string agentSetupCodingReady() const = 0;
  virtual std::string agentSetupCodingMissing() const = 0;
  virtual std::string agentSetupGuide() const = 0;
  virtual std::string agentSetupHttpAgent() const = 0;
  virtual std::string agentSetupHttpWhat() const = 0;
  virtual std::string agentSetupKeyHint() const = 0;
  virtual std::string agentSetupUseHttp() const = 0;

  // File tree menu, dialogs and name checks.
  virtual std::string fileTreeNewFile() const = 0;
  virtual std::string fileTreeNewFolder() const = 0;
  // Cut, copy, select all, paste and rename carry no `fileTree` prefix. A member without a
  // screen's prefix can serve several views, so a new wording has to suit each caller and not just
  // the tree.
  virtual std::string cut() const = 0;
  virtual std::string copy() const = 0;
  virtual std::string selectAll() const = 0;
  virtual std::string paste() const = 0;
  virtual std::string rename() const = 0;
  // `delete` is a reserved word in C++ and cannot name a member, hence the suffix.
  virtual std::string deleteLabel() const = 0;
  virtual std::string fileTreeCopyAbsolutePath() const = 0;
  virtual std::string fileTreeCopyPathFromProject() const = 0;
  // Folders and files have separate texts here, in the delete titles and in `fileTreeDeleteFolder`
  // and `fileTreeDeleteFile`. The kind is never an argument, so the caller has to test the entry
  // and use the matching member in each of the three places.
  virtual std::string fileTreeCopyFolderName() const = 0;
  virtual std::string fileTreeCopyFileName() const = 0;
  virtual std::string fileTreeCollapseAll() const = 0;
  virtual std::string openFolder() const = 0;
  // The folder dialog's answer to a path that names something other than a folder.
  virtual std::string notAFolder() const = 0;
  virtual std::string fileTreeNewFileTitle() const = 0;
  virtual std::string fileTreeFileExistsTitle() const = 0;
  // A title without the folder's name. The question that names it is `fileTreeDeleteFolder`,
  // declared with the texts that take values.
  virtual std::string fileTreeDeleteFolderTitle() const = 0;
  virtual std::string fileTreeDeleteFileTitle() const = 0;
  virtual std::string fileNameEmpty() const = 0;
  // Empty, with a separator, or just dots: these three problems have fixed texts. A name already
  // in use is answered by `fileNameTaken`, which takes the name.
  virtual std::string fileNameHasSeparator() const = 0;
  virtual std::string fileNameIsDots() const = 0;

  // File outline.
  virtual std::string outlineNoData() const = 0;
  // Missing outline data and an empty file have different texts, so the view must tell the two
  // cases apart before it asks.
  virtual std::string outlineEmptyFile() const = 0;
  virtual std::string outlineHeading() const = 0;

  // Search results and find in files.
  virtual std::string searchResultsHeading() const = 0;
  virtual std::string searchResultsHint() const = 0;
  virtual std::string searchInvalidRegex() const = 0;
  // For a search still under way. It takes no numbers; a finished search is reported through
  // `searchResultsMatchCount`.
  virtual std::string searchSearching() const = 0;

  // Editor tab menu.
  virtual std::string tabClose() const = 0;
  // With `tabClose` there are six ways of closing, each a whole phrase of its own. Left and right
  // are not put into a shared phrase, which leaves each language free to word the two as it needs.
  virtual std::string tabCloseOthers() const = 0;
  virtual std::string tabCloseAll() const = 0;
  virtual std::string tabCloseToTheLeft() const = 0;
  virtual std::string tabCloseToTheRight() const = 0;
  virtual std::string tabCloseSaved() const = 0;
  virtual std::string tabCopyPath() const = 0;
  virtual std::string tabRevealInFinder() const = 0;

  // Problems view and its ignore dialog.
  virtual std::string diagnosticsFix() const = 0;
  virtual std::string diagnosticsData() const = 0;
  virtual std::string diagnosticsIgnore() const = 0;
  virtual std::string diagnosticsAll() const = 0;
  virtual std::string diagnosticsNoProblems() const = 0;
  // Having no problems and having none that match are different answers. The view has to look at
  // the unfiltered list first, or a strict filter would make a faulty project look free of
  // problems.
  virtual std::string diagnosticsNothingMatches() const = 0;
  virtual std::string diagnosticsIgnoreReasonTitle() const = 0;
  virtual std::string diagnosticsIgnoreReasonHint() const = 0;
  virtual std::string diagnosticsNoReason() const = 0;

  // Preview device selector; the categories are stored as their Russian names.
  virtual std::string deviceCycleNext() const = 0;
  virtual std::string devicePortrait() const = 0;
  virtual std::string deviceLandscape() const = 0;
  // The returned text is for display. Because the stored category is the Russian name in both
  // languages, a caller maps the stored value to this member and must not store or compare what
  // comes back.
  virtual std::string deviceCategoryPhones() const = 0;
  virtual std::string deviceCategoryTablets() const = 0;
  virtual std::string deviceCategoryTv() const = 0;

  // Design-system panel.
  virtual std::string designSystemChooseKit() const = 0;
  virtual std::string designSystemCreateKit() const = 0;
  virtual std::string designSystemDetachKit() const = 0;
  virtual std::string designSystemKitUpdated() const = 0;
  virtual std::string refresh() const = 0;
  // The words for the light and dark choices. The one for the system's choice is declared with the
  // output theme screen, as `outputThemeSystem`.
  virtual std::string themeLight() const = 0;
  virtual std::string themeDark() const = 0;
  virtual std::string designSystemColors() const = 0;
  virtual std::string designSystemTypography() const = 0;
  // Names the section only. The sizes listed with it can be labelled by `designSystemSizeLabel`,
  // whose text does not depend on the language.
  virtual std::string designSystemSpacing() const = 0;
  virtual std::string designSystemRadii() const = 0;
  virtual std::string designSystemShadows() const = 0;
  virtual std::string designSystemComponents() const = 0;
  virtual std::string designSystemFooter() const = 0;

  // The running app's inspector and element tree beside the live preview.
  virtual std::string inspectorTitle() const = 0;
  virtual std::string inspectorVariables() const = 0;
  virtual std::string inspectorNoVariables() const = 0;
  virtual std::string inspectorSavedData() const = 0;
  // The header link that clears the selection and the preview's highlight.
  virtual std::string guestPanelClear() const = 0;
  // The title without a number; `guestTreeCount` gives the title together with the number of
  // nodes.
  virtual std::string guestTreeTitle() const = 0;
  virtual std::string guestTreeNothingRendered() const = 0;
  // The running app's saved data in the inspector.
  virtual std::string inspectorReading() const = 0;
  virtual std::string inspectorPressRefresh() const = 0;
  // Differs from `inspectorPressRefresh` and `inspectorReading`: data that has been read and is
  // empty is not the same as data not read yet. The view has to remember whether a reading has
  // finished, as an empty list alone does not show it.
  virtual std::string inspectorNothingSaved() const = 0;
  virtual std::string inspectorClearCollection() const = 0;
  // A collection's record count.
  virtual std::string inspectorRecordCount(std::int64_t count) const = 0;
  // The element tree's section title with the number of its nodes.
  virtual std::string guestTreeCount(std::int64_t count) const = 0;

  // Texts with values.
  virtual std::string statusCursors(std::int64_t count) const = 0;
  // Both counts have the same type, so swapped arguments compile unnoticed: 12 matches in 3 files
  // is `searchResultsMatchCount(12, 3)`. The two nouns depend on two different numbers within one
  // sentence.
  virtual std::string searchResultsMatchCount(std::int64_t matches, std::int64_t files) const = 0;
  // Takes the number and not a ready phrase, because the words around it depend on it. Russian has
  // three noun forms after a number: 1 and 21 take the first, 2 to 4 the second, and 5 to 20 the
  // third, 11 to 14 included. English has two. A caller that adds a noun itself gets this wrong in
  // one of the languages.
  virtual std::string diagnosticsFixAll(std::int64_t count) const = 0;
  // The number of domains goes first and the number served second. Both are plain integers, so a
  // swap compiles and turns the message round.
  virtual std::string prePublishDomainsOverCapTitle(std::int64_t domains, std::int64_t served) const = 0;
  // Takes one string, so a caller with several domains joins them first and chooses the separator.
  // The same goes for `prePublishDomainsWithoutSiteDetail`.
  virtual std::string prePublishDomainsOverCapDetail(const std::string& ignored) const = 0;
  virtual std::string prePublishDomainsWithoutSiteDetail(const std::string& domains) const = 0;
  // The version goes first and the reason second; both are strings, so the order is not checked.
  // The reason arrives already worded, which makes its language the caller's concern.
  virtual std::string prePublishRuntimeRiseDetail(const std::string& version, const std::string& reason) const = 0;
  virtual std::string codeEditorFileChangedExternally(const std::string& fileName) const = 0;
  // File name first, error second, here and in `codeEditorOpenFailed`. The shared order lets a
  // caller treat the two failures alike.
  virtual std::string codeEditorAutosaveFailed(const std::string& fileName, const std::string& error) const = 0;
  virtual std::string codeEditorOpenFailed(const std::string& fileName, const std::string& error) const = 0;
  // Takes the number of lines, not a line to go to.
  virtual std::string goToLineOfCount(std::int64_t lineCount) const = 0;
  // `current` counts from 0.
  virtual std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const = 0;
  virtual std::string fileNameTaken(const std::string& name) const = 0;
  virtual std::string fileTreeDeleteFolder(const std::string& name) const = 0;
  virtual std::string fileTreeDeleteFile(const std::string& name) const = 0;
  // Both one-based.
  virtual std::string statusCaret(std::int64_t line, std::int64_t column) const = 0;
  // Version and build are strings, which keeps a version such as "1.10" whole; as a number it
  // would lose its last zero. The version goes first.
  virtual std::string statusVersion(const std::string& version, const std::string& build) const = 0;
  // Success takes the path of the written file and `previewScreenshotError` takes the error. Both
  // are strings, so passing a path to the wrong one compiles.
  virtual std::string previewScreenshotSaved(const std::string& path) const = 0;
  virtual std::string previewScreenshotError(const std::string& error) const = 0;
  // A control whose part is not built: its label and the not-built words.
  virtual std::string notBuiltNotice(const std::string& label) const = 0;
  virtual std::string terminalFailed(const std::string& reason) const = 0;
  virtual std::string chatImageSaved(const std::string& path) const = 0;
  virtual std::string chatImageSaveFailed(const std::string& error) const = 0;
  // Takes nothing, unlike the two chat image texts above: those report how a save ended, while a
  // tooltip is shown before there is a path or an error.
  virtual std::string chatImageSaveTooltip() const = 0;
  virtual std::string chatAlwaysAllow(const std::string& tool) const = 0;
  virtual std::string chatArchiveCount(std::int64_t count) const = 0;
  // Counts in seconds. Coarser durations convert by themselves, so `std::chrono::minutes{5}`
  // arrives as 300 seconds, but milliseconds need an explicit `duration_cast`, which drops the
  // fraction. The type is signed, so a clock set back can produce a negative age.
  virtual std::string chatSessionAge(std::chrono::seconds age) const = 0;
  // `attempt` counts from 0.
  virtual std::string imageGenerationDrawing(std::int64_t attempt) const = 0;
  virtual std::string imageGenerationWaiting(std::int64_t pictures) const = 0;
  // Repository first, branch second; both are strings, so a swap compiles.
  virtual std::string gitStatus(const std::string& repository, const std::string& branch) const = 0;
  virtual std::string platformLinkAddress(const std::string& address) const = 0;
  // Needs an alternative to offer. A caller without one has `linkSlugTaken`, which takes nothing.
  virtual std::string platformLinkTaken(const std::string& suggestion) const = 0;
  // A revision is passed as text in this whole group, so how much of a long identifier appears is
  // settled by the caller before the call.
  virtual std::string syncRevision(const std::string& revision) const = 0;
  // Three forms cover what may be known: the revision alone, the revision with its number of
  // files, and in `syncFiles` the number alone. The caller chooses by what it has.
  virtual std::string syncRevisionFiles(const std::string& revision, std::int64_t files) const = 0;
  virtual std::string syncFiles(std::int64_t files) const = 0;
  virtual std::string syncRevisionBuilt(const std::string& revision) const = 0;
  virtual std::string syncRevisionUploaded(const std::string& revision) const = 0;
  virtual std::string syncRevisionRestored(const std::string& revision) const = 0;
  // Takes no revision, unlike the built, uploaded and restored texts beside it, so the message has
  // to make sense without one.
  virtual std::string syncRevisionRestoreFailed() const = 0;
  virtual std::string syncRestoreDetail(const std::string& revision) const = 0;
  virtual std::string buildsConfigurationAdded(const std::string& name) const = 0;
  // The part of the day arrives as a ready word, first, and the user's name second. Taking that
  // word from the same localisation object keeps the greeting in one language.
  virtual std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const = 0;
  // The type admits 0, so the text has to read right for it. An empty list has texts of its own,
  // such as `homeNoProjectsYet`, which a view may prefer to a count of nothing.
  virtual std::string projectsCount(std::int64_t count) const = 0;
  virtual std::string brandKitsCount(std::int64_t count) const = 0;
  virtual std::string brandKitLogosCount(std::int64_t count) const = 0;
  // Goes with `brandKitDeleteTitle`, which does not take the name; a dialog that needs to say
  // which kit is meant gets it from here.
  virtual std::string brandKitDeleteDetail(const std::string& kitName) const = 0;
  virtual std::string helpArticlesCount(std::int64_t count) const = 0;
  // Takes the mode's name as text, not as an enumeration, so the caller supplies it already in the
  // studio's language.
  virtual std::string outputThemeApplied(const std::string& themeModeName) const = 0;
  // `when` is ready wording, not a point in time. The caller formats and translates it before the
  // call.
  virtual std::string updatedWhen(const std::string& when) const = 0;
  virtual std::string workspacesCount(std::int64_t count) const = 0;
  virtual std::string workspaceDeleteDetail(const std::string& name) const = 0;
  // Project builds window.
  virtual std::string buildsQueued() const = 0;
  // Queued, building, succeeded and failed have a second set of texts for the toolbar, from
  // `toolbarBuildQueued` to `toolbarBuildFailed`. A new state needs a member in both sets.
  virtual std::string buildsBuilding() const = 0;
  virtual std::string buildsSucceeded() const = 0;
  virtual std::string buildsFailed() const = 0;
  virtual std::string buildsContentUpdate() const = 0;
  virtual std::string buildsProjectBuilds() const = 0;
  virtual std::string buildsAllConfigurations() const = 0;
  virtual std::string buildsLinkToBuild() const = 0;
  // A failed load, an unavailable history and a project with no builds yet are three texts.
  // Showing `buildsNoBuildsYet` after a failed load would tell the person something that was never
  // found out.
  virtual std::string buildsLoadFailed() const = 0;
  virtual std::string buildsHistoryUnavailable() const = 0;
  virtual std::string buildsNoBuildsYet() const = 0;
  virtual std::string buildsRevision() const = 0;
  virtual std::string buildsSentToInstalledApps() const = 0;
  virtual std::string buildsPublishedAsSite() const = 0;
  virtual std::string buildsDownloadArtifact() const = 0;
  virtual std::string buildsLinkProject() const = 0;
  virtual std::string buildsConfiguration() const = 0;
  virtual std::string buildsAddGooglePlay() const = 0;
  virtual std::string buildsPublishUpdate() const = 0;
  // The longer text to `buildsPublishUpdate`. They are separate members, so a change to what the
  // action does has to be written into both.
  virtual std::string buildsPublishUpdateDetail() const = 0;
  virtual std::string buildsPublishFailed() const = 0;
  virtual std::string buildsLocalChangesFirst() const = 0;
  virtual std::string buildsThisRevisionIsBuilding() const = 0;
  virtual std::string buildsBeforeBuilding() const = 0;
  virtual std::string buildsIUnderstand() const = 0;
  // Building again, building, and uploading before building have three separate labels. The caller
  // has to work out which applies before it labels the button.
  virtual std::string buildsBuildAgain() const = 0;
  virtual std::string buildsBuild() const = 0;
  virtual std::string buildsUploadAndBuild() const = 0;
  // The obstacles to a build are told apart: sign-in, plan, site limit and account. None takes a
  // value, so a limit or an account name cannot be passed in.
  virtual std::string buildsSignInNeeded() const = 0;
  virtual std::string buildsPaidPlanNeeded() const = 0;
  virtual std::string buildsSiteCapReached() const = 0;
  virtual std::string buildsOtherAccount() const = 0;
  virtual std::string buildsOpenPlans() const = 0;
  virtual std::string buildsNewBuild() const = 0;
  // Project toolbar's cloud section.
  virtual std::string toolbarSignInAgain() const = 0;
  // Signing in for the first time and signing in again are different texts. The home screen and
  // the settings have their own, `homeSignInAgain` and `settingsSignIn`, so a new wording may
  // concern all of them.
  virtual std::string toolbarSignIn() const = 0;
  virtual std::string toolbarSyncProject() const = 0;
  virtual std::string toolbarBuildsOfThisProject() const = 0;
  virtual std::string toolbarChangeProjectLink() const = 0;
  virtual std::string toolbarUnlinkProject() const = 0;
  virtual std::string toolbarAddAccount() const = 0;
  virtual std::string toolbarSignOut() const = 0;
  virtual std::string toolbarAccount() const = 0;
  virtual std::string toolbarSyncing() const = 0;
  virtual std::string toolbarProjectNotLinked() const = 0;
  virtual std::string toolbarNoRevisionsYet() const = 0;
  // Too many requests and a server error are kept apart, which lets the caller give the first its
  // own answer and not report it as a fault of the server.
  virtual std::string toolbarTooManyRequests() const = 0;
  virtual std::string toolbarServerError() const = 0;
  virtual std::string toolbarBuildQueued() const = 0;
  virtual std::string toolbarBuilding() const = 0;
  virtual std::string toolbarBuildSucceeded() const = 0;
  virtual std::string toolbarBuildFailed() const = 0;
  // Version history dialog.
  virtual std::string historyNoCommittedRevisionsYet() const = 0;
  virtual std::string historyCurrent() const = 0;
  virtual std::string historyRestore() const = 0;
  // A longer form beside `historyRestore`. The version history screen has its own
  // `versionsPageRestore`, so the dialog and the screen can be worded differently and must be
  // checked together.
  virtual std::string historyRestoreThisRevision() const = 0;
  // Platform link dialog.
  virtual std::string linkSlugTakenUse() const = 0;
  virtual std::string linkCreateAndLink() const = 0;
  virtual std::string linkOrganization() const = 0;
  virtual std::string linkProjectLabel() const = 0;
  virtual std::string linkNoProjectsYet() const = 0;
  virtual std::string linkCreateNewProject() const = 0;
  virtual std::string linkNameLabel() const = 0;
  virtual std::string linkSlugLabel() const = 0;
  // A fixed hint for the field. `linkAddressNote` is the text that takes the slug, so it has to be
  // asked for again whenever the slug changes.
  virtual std::string linkSlugHelper() const = 0;
  virtual std::string linkFailedToLoadOrganizations() const = 0;
  virtual std::string linkFailedToLoadProjects() const = 0;
  virtual std::string linkDialogTitle() const = 0;
  // Platform link form.
  virtual std::string linkSlugAndNameNeeded() const = 0;
  // The length limits are not arguments here or in `linkSlugTooLong`. If a text names a number,
  // that number has to be changed by hand along with the check it describes.
  virtual std::string linkSlugTooShort() const = 0;
  virtual std::string linkSlugTooLong() const = 0;
  virtual std::string linkSlugBadCharacters() const = 0;
  virtual std::string linkSlugBadEdges() const = 0;
  // Reserved and taken are different refusals: both mean that another slug is needed, but only the
  // second speaks of a slug somebody already has.
  virtual std::string linkSlugReserved() const = 0;
  virtual std::string linkSlugTaken() const = 0;
  virtual std::string linkCreateFailed() const = 0;
  // The question before a link opens a project folder.
  virtual std::string linkNoOrganizations(const std::string& consoleHost) const = 0;
  virtual std::string linkAddressNote(const std::string& slug) const = 0;
  // Pre-publish checks, artifacts and templates.
  virtual std::string prePublishRuntimeRiseTitle() const = 0;
  // The details belonging to these titles, `prePublishRuntimeRiseDetail` and
  // `prePublishDomainsWithoutSiteDetail`, are further up with the texts that take values. The
  // domain limit has its title there as well, since that title takes two numbers.
  virtual std::string prePublishDomainsWithoutSiteTitle() const = 0;
  virtual std::string buildsArtifactDownloadFailed() const = 0;
  virtual std::string templatesFromTemplateTitle() const = 0;
  virtual std::string templatesNoneFound() const = 0;
  // The folder trust question and the launch notice.
  virtual std::string trustTitle() const = 0;
  virtual std::string trustWarning() const = 0;
  virtual std::string trustNotNow() const = 0;
  // The agreeing answer to the trust question, beside `trustNotNow`. The folder is not named in
  // any of the four trust texts, so the view has to show it separately.
  virtual std::string trustAllow() const = 0;
  virtual std::string launchNotAFolderTitle() const = 0;
  // Takes the path, while the title above does not, so a notice reduced to its title would not say
  // what was refused.
  virtual std::string launchNotAFolderDetail(const std::string& path) const = 0;
  virtual std::string openLinkTitle() const = 0;
  virtual std::string openLinkDetail(const std::string& folder) const = 0;
  virtual std::string openLinkOpen() const = 0;
  // Settings panels: account, models and notifications.
  virtual std::string settingsSignInNotRemembered() const = 0;
  virtual std::string settingsSignIn() const = 0;
  virtual std::string settingsNotSignedIn() const = 0;
  virtual std::string settingsSecurity() const = 0;
  virtual std::string settingsPasswordPlatformAccount() const = 0;
  virtual std::string settingsPassword() const = 0;
  virtual std::string settingsLastChanged3Months() const = 0;
  virtual std::string settingsChangePassword() const = 0;
  virtual std::string settingsPlatformSessionPassword() const = 0;
  virtual std::string settingsDifferentModelsDifferentTasks() const = 0;
  virtual std::string settingsLocal() const = 0;
  virtual std::string settingsAvailableModels() const = 0;
  virtual std::string settingsEnableDisableModelsWorkspace() const = 0;
  virtual std::string settingsAutoRouter() const = 0;
  virtual std::string settingsTovikAutomaticallyPicksOptimal() const = 0;
  virtual std::string settingsModelLimits() const = 0;
  virtual std::string settingsSpendMonthPerModel() const = 0;
  virtual std::string settingsModels() const = 0;
  // A heading and the sentence under it are separate members throughout the settings. The pair is
  // kept together by the view, not by this class.
  virtual std::string settingsEnableModelsSetDefaults() const = 0;
  virtual std::string settingsConnectOwnApiKey() const = 0;
  virtual std::string settingsUseOwnProviderKeys() const = 0;
  virtual std::string settingsChannels() const = 0;
  virtual std::string settingsGlobalDeliveryToggles() const = 0;
  virtual std::string settingsEmailNotifications() const = 0;
  virtual std::string settingsTo() const = 0;
  virtual std::string settingsBrowserPush() const = 0;
  virtual std::string settingsWhenTovikTabOpen() const = 0;
  virtual std::string settingsEvents() const = 0;
  virtual std::string settingsChooseWhichEventsReceive() const = 0;
  virtual std::string settingsNotifications() const = 0;
  virtual std::string settingsChooseWhatNotifiedAbout() const = 0;
  // The notifications panel's events: a title and a description each.
  virtual std::string settingsEventGenerationDone() const = 0;
  virtual std::string settingsEventGenerationDoneDetail() const = 0;
  virtual std::string settingsEventComments() const = 0;
  virtual std::string settingsEventCommentsDetail() const = 0;
  virtual std::string settingsEventQuota() const = 0;
  virtual std::string settingsEventQuotaDetail() const = 0;
  virtual std::string settingsEventProductNews() const = 0;
  virtual std::string settingsEventProductNewsDetail() const = 0;
  // Settings: model tasks and the platform block.
  virtual std::string settingsTaskUiGeneration() const = 0;
  virtual std::string settingsTaskCarousel() const = 0;
  virtual std::string settingsTaskChatEdit() const = 0;
  // The platform's name comes from the caller, so the language classes need not repeat it.
  virtual std::string settingsPlatformTitle(const std::string& platformName) const = 0;
  // Settings page.
  virtual std::string settingsNavHeading() const = 0;
  virtual std::string settingsAccountActions() const = 0;
  virtual std::string settingsSectionInDevelopment() const = 0;
  virtual std::string settingsWorkspaces() const = 0;
  virtual std::string settingsManageTeamsMembersRoles() const = 0;
  virtual std::string settingsInterfaceDidNotLoad() const = 0;
  virtual std::string settingsPalettesFontsLogosGenerations() const = 0;
  virtual std::string settingsBrandKitManagementIn() const = 0;
  virtual std::string settingsGoBrandKits() const = 0;
  virtual std::string settingsAccessKeysWebhooksIntegrations() const = 0;
  virtual std::string settingsApiKeyGenerationWebhook() const = 0;
  virtual std::string settingsCreateApiKey() const = 0;
  virtual std::string settingsUnsavedChanges() const = 0;
  virtual std::string settingsCancel() const = 0;
  // Goes with `settingsUnsavedChanges` and `settingsCancel`. No member takes the number of
  // changes, so the notice has one wording for one change or many.
  virtual std::string settingsSave() const = 0;
  virtual std::string settingsTitle() const = 0;
  // Settings navigation.
  virtual std::string settingsNavWorkspaces() const = 0;
  // The navigation has labels of its own even where the page has a heading, as with
  // `settingsNavWorkspaces` and `settingsWorkspaces`. Renaming a section means changing both.
  virtual std::string settingsNavBilling() const = 0;
  virtual std::string settingsNavBrandKits() const = 0;
  virtual std::string settingsNavApi() const = 0;
  // Home screen.
  virtual std::string homeSessionExpiredSignIn() const = 0;
  virtual std::string homeSignInAgain() const = 0;
  virtual std::string homeYoureOfflineTovikCant() const = 0;
  virtual std::string homeSignInSyncProjects() const = 0;
  virtual std::string homeNoBrandKit() const = 0;
  virtual std::string homeDropFileHere() const = 0;
  virtual std::string homePngJpgPdfFigma() const = 0;
  virtual std::string homePasteLinkFigmaMockup() const = 0;
  virtual std::string homeAttach() const = 0;
  virtual std::string homeUploadFilePasteLink() const = 0;
  // A single word without context. Its translation has to fit between the texts it is shown with,
  // so it cannot be judged alone.
  virtual std::string homeOr() const = 0;
  virtual std::string homeAdd() const = 0;
  virtual std::string homeAskSomethingDescribeWhat() const = 0;
  virtual std::string homeShowVariants() const = 0;
  virtual std::string homeGenerate() const = 0;
  virtual std::string homeSeeAllProjects() const = 0;
  virtual std::string homeRecentProjects() const = 0;
  virtual std::string homeNoProjectsYet() const = 0;
  // Sits among the home texts although it is named for projects. It is for a list where nothing
  // matches, whereas `homeNoProjectsYet` is for a list that is empty to begin with.
  virtual std::string projectsNoMatch() const = 0;
  virtual std::string homeWhereShallWeStart() const = 0;
  virtual std::string homeAskAnythingHandOver() const = 0;
  virtual std::string homeMorning() const = 0;
  // Morning, afternoon and evening are the whole choice in this group; there is no word for night.
  // A caller that picks by the clock has to assign each hour to one of the three.
  virtual std::string homeAfternoon() const = 0;
  virtual std::string homeEvening() const = 0;
  // Projects screen.
  virtual std::string projectsTitle() const = 0;
  virtual std::string projectsNewProject() const = 0;
  virtual std::string projectsFilterNameBrandKit() const = 0;
  virtual std::string projectsSort() const = 0;
  // The grid and list labels exist twice: here and for brand kits, as `brandKitsGridView` and
  // `brandKitsListView`.
  virtual std::string projectsGrid() const = 0;
  virtual std::string projectsList() const = 0;
  virtual std::string projectsWorkspace() const = 0;
  virtual std::string projectsOnDevice() const = 0;
  virtual std::string projectsNameProjectChooseType() const = 0;
  virtual std::string projectsProjectName() const = 0;
  virtual std::string projectsEGAnalyticsDashboard() const = 0;
  virtual std::string projectsProjectType() const = 0;
  virtual std::string projectsUiInterface() const = 0;
  virtual std::string projectsDashboardsLandingPages() const = 0;
  virtual std::string projectsSlideSeries() const = 0;
  virtual std::string projectsCreate() const = 0;
  virtual std::string projectsSortByDate() const = 0;
  virtual std::string projectsSortByName() const = 0;
  // Date, name and usage have a label each, beside the general `projectsSort`. The order is not
  // passed in, so a further order needs a further member.
  virtual std::string projectsSortByUsage() const = 0;
  // Brand kits screen and kit editor.
  virtual std::string brandKitsTitle() const = 0;
  virtual std::string brandKitsAdd() const = 0;
  virtual std::string brandKitsSearchHint() const = 0;
  virtual std::string brandKitSourceFigma() const = 0;
  // Figma, JSON, manual and Instagram are the sources with a text. There is none for an unknown
  // source, so a caller that can meet one has to decide what to show.
  virtual std::string brandKitSourceJson() const = 0;
  virtual std::string brandKitSourceManual() const = 0;
  virtual std::string brandKitSourceInstagram() const = 0;
  virtual std::string brandKitsGridView() const = 0;
  virtual std::string brandKitsListView() const = 0;
  virtual std::string brandKitEdit() const = 0;
  virtual std::string brandKitDuplicate() const = 0;
  virtual std::string brandKitExportJson() const = 0;
  virtual std::string brandKitFontHeadline() const = 0;
  virtual std::string brandKitFontBody() const = 0;
  virtual std::string brandKitsEmptyTitle() const = 0;
  virtual std::string brandKitsEmptyHint() const = 0;
  // Differs from `brandKitsEmptyTitle` in the same way as the project texts: kits exist, but none
  // fits the search. The view has to know whether there were kits before the search.
  virtual std::string brandKitsNoMatch() const = 0;
  virtual std::string brandKitDeleteTitle() const = 0;
  virtual std::string brandKitEditorMissing() const = 0;
  virtual std::string brandKitSave() const = 0;
  virtual std::string brandKitDeleteKit() const = 0;
  // Saving, creating and deleting each have a failure text, and none takes a reason. An error
  // message the caller holds has to be shown in some other way.
  virtual std::string brandKitSaveFailed() const = 0;
  virtual std::string brandKitCreateFailed() const = 0;
  virtual std::string brandKitDeleteFailed() const = 0;
  // Help screen.
  virtual std::string helpGen() const = 0;
  // A help section is a title and a text ending in `Desc`, six pairs in all. The two halves are
  // fetched separately, so a new section needs both.
  virtual std::string helpGenDesc() const = 0;
  virtual std::string helpBrand() const = 0;
  virtual std::string helpBrandDesc() const = 0;
  virtual std::string helpTmpl() const = 0;
  virtual std::string helpTmplDesc() const = 0;
  virtual std::string helpWs() const = 0;
  virtual std::string helpWsDesc() const = 0;
  virtual std::string helpBilling() const = 0;
  virtual std::string helpBillingDesc() const = 0;
  virtual std::string helpApi() const = 0;
  virtual std::string helpApiDesc() const = 0;
  // The number ties a title to its `Meta` line, five pairs in all. `helpArticlesCount` takes its
  // number from the caller and is not linked to these five, so the two have to be kept in
  // agreement by the caller.
  virtual std::string helpArticle1Title() const = 0;
  virtual std::string helpArticle1Meta() const = 0;
  virtual std::string helpArticle2Title() const = 0;
  virtual std::string helpArticle2Meta() const = 0;
  virtual std::string helpArticle3Title() const = 0;
  virtual std::string helpArticle3Meta() const = 0;
  virtual std::string helpArticle4Title() const = 0;
  virtual std::string helpArticle4Meta() const = 0;
  virtual std::string helpArticle5Title() const = 0;
  virtual std::string helpArticle5Meta() const = 0;
  // The message topics are a set of their own. `helpTopicGen` and `helpTopicBilling` resemble
  // `helpGen` and `helpBilling` but are separate members, while the account and other topics have
  // no section above.
  virtual std::string helpTopicGen() const = 0;
  virtual std::string helpTopicBilling() const = 0;
  virtual std::string helpTopicAccount() const = 0;
  virtual std::string helpTopicOther() const = 0;
  virtual std::string helpSupportCenter() const = 0;
  virtual std::string helpHeading() const = 0;
  virtual std::string helpLead() const = 0;
  virtual std::string helpSearchHint() const = 0;
  virtual std::string helpBrowse() const = 0;
  virtual std::string helpPopular() const = 0;
  virtual std::string helpContactTitle() const = 0;
  virtual std::string helpContactLead() const = 0;
  virtual std::string helpTopic() const = 0;
  virtual std::string helpMessage() const = 0;
  virtual std::string helpMessageHint() const = 0;
  virtual std::string helpSend() const = 0;
  // Help: the contact note.
  virtual std::string helpContactNote(const std::string& supportEmail) const = 0;
  // Style library.
  virtual std::string styleLibraryTitle() const = 0;
  // Takes no number, unlike `projectsCount` and its kind, so a figure that belongs beside it has
  // to be added by the caller.
  virtual std::string styleLibraryCount() const = 0;
  virtual std::string styleLibraryLead() const = 0;
  virtual std::string styleLibrarySave() const = 0;
  virtual std::string styleLibraryNotice() const = 0;
  virtual std::string styleLibraryToKits() const = 0;
  virtual std::string styleLibraryAll() const = 0;
  virtual std::string styleLibraryMine() const = 0;
  virtual std::string styleLibraryTovik() const = 0;
  virtual std::string styleLibraryTeam() const = 0;
  // Separate from `styleLibraryAll`, which stands with the texts on whose recipes are shown. The
  // two may need different endings in Russian, so one cannot replace the other.
  virtual std::string styleLibraryAllStyles() const = 0;
  virtual std::string styleLibraryMinimal() const = 0;
  virtual std::string styleLibraryBold() const = 0;
  virtual std::string styleLibraryCorporate() const = 0;
  virtual std::string styleLibraryPlayful() const = 0;
  virtual std::string styleLibraryEditorial() const = 0;
  virtual std::string styleLibraryDialogTitle() const = 0;
  virtual std::string styleLibraryDialogLead() const = 0;
  virtual std::string styleLibraryName() const = 0;
  virtual std::string styleLibraryNamePlaceholder() const = 0;
  virtual std::string styleLibraryVisibility() const = 0;
  virtual std::string styleLibraryPrivate() const = 0;
  // The naming dialog's own cancel label; a change to the general `cancel` does not reach it by
  // itself.
  virtual std::string styleLibraryCancel() const = 0;
  virtual std::string styleLibrarySaveRecipe() const = 0;
  // Workspace failures and address problems.
  virtual std::string workspaceErrorNameTaken() const = 0;
  virtual std::string workspaceErrorNameInvalid() const = 0;
  virtual std::string workspaceErrorSignedOut() const = 0;
  virtual std::string workspaceErrorForbidden() const = 0;
  virtual std::string workspaceErrorRateLimited() const = 0;
  virtual std::string workspaceErrorBillingOwnerProtected() const = 0;
  virtual std::string workspaceErrorTransferAnswered() const = 0;
  virtual std::string workspaceErrorTransferStale() const = 0;
  // Transfers are refused in four ways with a text each: already answered, stale, already offered,
  // and offered to oneself.
  virtual std::string workspaceErrorTransferAlreadyOffered() const = 0;
  virtual std::string workspaceErrorTransferToSelf() const = 0;
  virtual std::string workspaceErrorPlatformUnreachable() const = 0;
  // Lets a caller answer a failure that fits none of the texts above. A new kind of failure can
  // use it until it has a member of its own.
  virtual std::string workspaceErrorUnknown() const = 0;
  virtual std::string workspaceSlugEmpty() const = 0;
  // The length, character and edge problems repeat those of the platform link form under other
  // names. The two sets are independent, so a rule that changes for both has to be reworded in
  // both; as there, the limits are not passed in.
  virtual std::string workspaceSlugTooShort() const = 0;
  virtual std::string workspaceSlugTooLong() const = 0;
  virtual std::string workspaceSlugBadCharacters() const = 0;
  virtual std::string workspaceSlugBadEdges() const = 0;
  // Workspaces panel.
  virtual std::string workspacesOwner() const = 0;
  virtual std::string workspacesAdmin() const = 0;
  // Owner, admin and viewer are the roles with a text in this group. A caller that can receive
  // another role has to decide what to show for it.
  virtual std::string workspacesViewer() const = 0;
  virtual std::string workspacesDeleteWorkspaceTitle() const = 0;
  // The label of the button, while the title is above and the detail with the workspace's name is
  // `workspaceDeleteDetail`.
  virtual std::string workspacesDeleteWorkspaceAction() const = 0;
  virtual std::string workspacesRole() const = 0;
  virtual std::string workspacesInvite() const = 0;
  virtual std::string workspacesCreateWorkspace() const = 0;
  virtual std::string workspacesNoWorkspacesYetCreate() const = 0;
  virtual std::string workspacesMembersRoles() const = 0;
  virtual std::string workspacesCurrent() const = 0;
  virtual std::string workspacesSwitch() const = 0;
  virtual std::string workspacesRenameWorkspace() const = 0;
  virtual std::string workspacesCouldntLoadMembers() const = 0;
  // An empty list and a failed load are different answers. The failure has
  // `workspacesCouldntLoadMembers`, so the view must keep the outcome of the load and not just the
  // resulting list.
  virtual std::string workspacesNoMembersYet() const = 0;
  virtual std::string workspacesRemove() const = 0;
  virtual std::string workspacesInvitationSent() const = 0;
  // Workspace dialogs.
  virtual std::string workspacesWorkspaceName() const = 0;
  virtual std::string workspacesAddress() const = 0;
  // Workspace and account confirmations.
  virtual std::string workspacesJoined() const = 0;
  virtual std::string workspacesNowOwner() const = 0;
  virtual std::string workspacesOwnershipOffered() const = 0;
  virtual std::string accountVerificationSent() const = 0;
  // A refusal for asking too often, apart from the confirmation `accountVerificationSent`. It
  // takes no waiting time, so the text cannot say how long.
  virtual std::string accountVerificationTooOften() const = 0;
  // Workspace switcher.
  virtual std::string workspacesMenuHeading() const = 0;
  // Account menu.
  virtual std::string accountGuest() const = 0;
  virtual std::string accountFree() const = 0;
  virtual std::string accountPaymentFailed() const = 0;
  // An expired session and working offline are separate states. Both can hold at once, and the
  // order in which to test them is left to the caller.
  virtual std::string accountSessionExpired() const = 0;
  virtual std::string accountWorkingOffline() const = 0;
  virtual std::string accountOnline() const = 0;
  // Account menu entries.
  virtual std::string accountMenuProfile() const = 0;
  // The menu's entry for the settings is not `settingsTitle`, which belongs to the page itself.
  virtual std::string accountMenuSettings() const = 0;
  virtual std::string accountMenuRegister() const = 0;
  // Model status pill.
  virtual std::string modelStatusAiOffline() const = 0;
  virtual std::string modelStatusAllModelsOnline() const = 0;
  virtual std::string modelStatusAiNotSetUp() const = 0;
  // Offline, online, not set up and loading have one text each, and the pill has to pick one.
  // Loading takes no progress and no model name.
  virtual std::string modelStatusLoadingModel() const = 0;
  // Sidebar navigation and top bar.
  virtual std::string navHome() const = 0;
  virtual std::string navTemplates() const = 0;
  virtual std::string navPublications() const = 0;
  virtual std::string navHelp() const = 0;
  // Top bar.
  virtual std::string topbarSearch() const = 0;
  virtual std::string topbarMarkAllRead() const = 0;
  virtual std::string topbarNoNotifications() const = 0;
  virtual std::string topbarToggleLightDarkTheme() const = 0;
  // Version history screen.
  virtual std::string versionsPageTitle() const = 0;
  virtual std::string versionsPageAll() const = 0;
  // All, named and auto are separate words, and none takes a number. A count shown beside one of
  // them comes from the caller.
  virtual std::string versionsPageNamed() const = 0;
  virtual std::string versionsPageAuto() const = 0;
  virtual std::string versionsPagePreview() const = 0;
  virtual std::string versionsPageCompare() const = 0;
  virtual std::string versionsPageChanges() const = 0;
  virtual std::string versionsPageFrom() const = 0;
  // A bare word that pairs with `versionsPageFrom`. In Russian such words govern the case of what
  // follows, so text placed after them has to fit.
  virtual std::string versionsPageTo() const = 0;
  virtual std::string versionsPageAdded() const = 0;
  virtual std::string versionsPageRemoved() const = 0;
  virtual std::string versionsPageRestoreNote() const = 0;
  virtual std::string versionsPageRestore() const = 0;
  virtual std::string versionsPageNameTitle() const = 0;
  virtual std::string versionsPageNameBody() const = 0;
  virtual std::string versionsPageNameLabel() const = 0;
  virtual std::string versionsPageNamePlaceholder() const = 0;
  virtual std::string versionsPageNameSave() const = 0;
  // Another cancel label of its own, used for naming a version together with the title, body,
  // label and save texts above it.
  virtual std::string versionsPageNameCancel() const = 0;
  virtual std::string versionsPageNameAction() const = 0;
  // Output theme screen.
  virtual std::string outputThemeSystem() const = 0;
  virtual std::string outputThemeAutoSaved() const = 0;
  virtual std::string outputThemeBrandKitAccentTint() const = 0;
  virtual std::string outputThemeApplyBrandKitAccent() const = 0;
  virtual std::string outputThemeEditorThemeNote() const = 0;
  virtual std::string outputThemeTitle() const = 0;
  virtual std::string outputThemeLead() const = 0;
  virtual std::string outputThemeThemeVariant() const = 0;
  virtual std::string outputThemeAppliedScreen() const = 0;
  virtual std::string outputThemeDoneScreen() const = 0;
  // The action for all screens and `outputThemeAppliedScreen` are different texts;
  // `outputThemeApplied` further up is the one that takes the mode's name.
  virtual std::string outputThemeApplyAllScreens() const = 0;
  virtual std::string outputThemeOnAcmeRed() const = 0;
  virtual std::string outputThemeOff() const = 0;
  virtual std::string outputThemePropertiesHeading() const = 0;
  virtual std::string outputThemeBrandKitTint() const = 0;
  // Output theme screen: the sample page.
  virtual std::string outputPreviewProduct() const = 0;
  virtual std::string outputPreviewPricing() const = 0;
  virtual std::string outputPreviewContact() const = 0;
  // These are words inside the sample page, not controls of the studio, yet they come from the
  // same object and so change language together with the controls around them.
  virtual std::string outputPreviewGetStartedFree() const = 0;
  virtual std::string outputPreviewAllMetricsBeautifullyOrganized() const = 0;
  virtual std::string outputPreviewRealTimeDashboardsPowered() const = 0;
  virtual std::string outputPreviewActiveUsers() const = 0;
  virtual std::string outputPreviewRetention() const = 0;
  virtual std::string outputPreviewAvgSpend() const = 0;
  virtual std::string outputPreviewProPlan() const = 0;
  virtual std::string outputPreviewUnlimitedGenerationsBrandKit() const = 0;
  virtual std::string outputPreviewUnlimited() const = 0;
  virtual std::string outputPreviewTeamSeats() const = 0;
  // Fixed words like this one carry no figure. A price or number shown with it on the sample page
  // has to come from the view.
  virtual std::string outputPreviewMonth() const = 0;
  // Spec handoff: the sample design.
  virtual std::string handoffCanvasStartFree() const = 0;
  virtual std::string handoffCanvasDesignSpeedThought() const = 0;
  virtual std::string handoffCanvasGenerateProductionReadyInterfaces() const = 0;
  virtual std::string handoffCanvasForeverFree() const = 0;
  // Stands without a price, as the sample design's other texts do; the view supplies any figure
  // beside it.
  virtual std::string handoffCanvasPerSeatMo() const = 0;
  virtual std::string handoffCanvasBestValue() const = 0;
  virtual std::string handoffCanvasClickInspect() const = 0;
  // Spec handoff screen.
  virtual std::string handoffPageRedlines() const = 0;
  virtual std::string handoffPageReadyHandoff() const = 0;
  virtual std::string handoffPageShareLink() const = 0;
  // Confirms a finished copy, while `handoffPanelCopyCss` labels the action that starts it. The
  // confirmation should be asked for after the copy has succeeded.
  virtual std::string handoffPageCssCopiedClipboard() const = 0;
  // Spec handoff: inspector panel.
  virtual std::string handoffPanelRedlineSpec() const = 0;
  virtual std::string handoffPanelDownloadSpec() const = 0;
  virtual std::string handoffPanelExportRequiresBackendConnection() const = 0;
  virtual std::string handoffPanelCopyCss() const = 0;
  virtual std::string handoffPanelInspector() const = 0;
  // Project rows and cards.
  virtual std::string projectStateInCloud() const = 0;
  virtual std::string projectStateOnDisk() const = 0;
  // Cloud, disk and local are three states with a text each. The caller decides the state of a
  // project, and a state that combines two of them has no text of its own.
  virtual std::string projectStateLocal() const = 0;
  virtual std::string projectsRemoveFromRecent() const = 0;
  virtual std::string projectsDownload() const = 0;
  // Templates screen.
  virtual std::string templatesUse() const = 0;
  // Publications screen.
  virtual std::string publicationsUnavailable() const = 0;
  // Command palette rows.
  virtual std::string paletteSpecHandoff() const = 0;
  // The palette's rows have their own wording. `projectsNewProject` is a separate member for the
  // projects screen, so renaming the act concerns both.
  virtual std::string paletteNewProject() const = 0;
  virtual std::string paletteOpenProject() const = 0;
  // The titles and type groups of the file choosers; the notification columns of settings.
  virtual std::string fileChooserOpenFolder() const = 0;
  virtual std::string fileChooserSaveScreenshot() const = 0;
  virtual std::string fileChooserSaveBuild() const = 0;
  virtual std::string fileChooserDownloadApp() const = 0;
  virtual std::string fileChooserLogo() const = 0;
  virtual std::string fileChooserImages() const = 0;
  virtual std::string fileChooserFonts() const = 0;
  virtual std::string fileChooserIconFonts() const = 0;
  // The column heads for email and push are separate from `settingsEmailNotifications` and
  // `settingsBrowserPush`, which name the channels. A head has to stay short enough for its column
  // in both languages.
  virtual std::string settingsEmailColumn() const = 0;
  virtual std::string settingsPushColumn() const = 0;
  // The hover card's line of a parameter's allowed values, before the values.
  virtual std::string hoverAllowedValues() const = 0;
};

// The texts of the nearest localisation scope, or the English ones for a view shown outside any
// (a view under test, a popup built before its scope).
std::shared_ptr<const EditorLocalizations> editorLocalizationsOrEnglish(quillon::BuildContext& context);

// The texts of a locale, by language only: "en" and "ru". Any other language throws
// std::invalid_argument; callers that look up directly must pass one of the two.
std::shared_ptr<const EditorLocalizations> lookupEditorLocalizations(const quillon::Locale& locale);
// The same from a locale name such as "ru_RU" or "en-GB".
std::shared_ptr<const EditorLocalizations> lookupEditorLocalizationsByName(const std::string& localeName);

}  // namespace tovik::editor_ui
