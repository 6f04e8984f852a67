#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
struct Locale;
}  // namespace quillon

namespace tovik::editor_ui {

// Every text the studio's native views show, in English and Russian. Constant texts are
// members without arguments; a text with values is one member that takes them.
class EditorLocalizations {
 public:
  explicit EditorLocalizations(std::string localeName) : localeName(std::move(localeName)) {}
  virtual ~EditorLocalizations() = default;

  // "en" or "ru".
  const std::string localeName;
  bool isRussian() const { return localeName.rfind("ru", 0) == 0; }

  // The texts of the nearest localisation scope; throws std::logic_error outside any scope.
  static const EditorLocalizations& of(quillon::BuildContext& context);
  // The texts of the nearest localisation scope, or null outside any.
  static const EditorLocalizations* maybeOf(quillon::BuildContext& context);

  // Studio shell, top bar, mode switch and right panel.
  virtual std::string back() const = 0;
  virtual std::string untitledProject() const = 0;
  virtual std::string saved() const = 0;
  virtual std::string skillsAndPlugins() const = 0;
  virtual std::string versionHistory() const = 0;
  virtual std::string git() const = 0;
  virtual std::string share() const = 0;
  virtual std::string exportLabel() const = 0;
  virtual std::string modeDesigner() const = 0;
  virtual std::string modeDeveloper() const = 0;
  virtual std::string modeDesignerTooltip() const = 0;
  virtual std::string modeDeveloperTooltip() const = 0;
  virtual std::string tabLayers() const = 0;
  virtual std::string tabProperties() const = 0;
  virtual std::string tabCode() const = 0;
  virtual std::string tabDesignSystem() const = 0;
  virtual std::string previewEmpty() const = 0;
  virtual std::string codePanePlaceholder() const = 0;
  virtual std::string selectElementInPreview() const = 0;
  virtual std::string notBuiltYet() const = 0;
  // The chat pane's title.
  virtual std::string chat() const = 0;

  // Onboarding tour.
  virtual std::string tourStep() const = 0;
  virtual std::string tourOf() const = 0;
  virtual std::string tourSkip() const = 0;
  virtual std::string tourNext() const = 0;
  virtual std::string tourDone() const = 0;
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
  virtual std::string exportDeployDescription() const = 0;
  virtual std::string exportDeployAction() const = 0;
  virtual std::string exportFigmaTitle() const = 0;
  virtual std::string exportFigmaDescription() const = 0;
  virtual std::string exportFigmaAction() const = 0;
  virtual std::string exportSpecCard() const = 0;
  virtual std::string exportSpecTitle() const = 0;
  virtual std::string exportSpecDescription() const = 0;
  virtual std::string exportSpecAction() const = 0;
  virtual std::string cancel() const = 0;
  virtual std::string skillsInstalled() const = 0;
  virtual std::string skillsMoreSoon() const = 0;

  // Code editor dialogs, go-to-line and search bars.
  virtual std::string fileSaveFailed() const = 0;
  virtual std::string fileOpenFailed() const = 0;
  virtual std::string discardChanges() const = 0;
  virtual std::string retry() const = 0;
  virtual std::string fileChangedExternally() const = 0;
  virtual std::string keepMyVersion() const = 0;
  virtual std::string reload() const = 0;
  virtual std::string goToLine() const = 0;
  virtual std::string search() const = 0;
  virtual std::string replace() const = 0;
  virtual std::string matchCase() const = 0;
  virtual std::string useRegularExpression() const = 0;
  virtual std::string noMatches() const = 0;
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
  virtual std::string previewScreenshotTooltip() const = 0;
  virtual std::string previewSelectActiveTooltip() const = 0;
  virtual std::string previewSelectTooltip() const = 0;
  virtual std::string previewRestartTooltip() const = 0;
  virtual std::string previewNothingToShow() const = 0;
  virtual std::string previewShowEntryPoint() const = 0;
  virtual std::string previewStarting() const = 0;
  virtual std::string previewScreenshotFailed() const = 0;
  // Website mode: the toolbar's two ways out to a browser, the missing-browser banner and the
  // parts of the compile warnings' headline.
  virtual std::string previewOpenInWindowTooltip() const = 0;
  virtual std::string previewOpenInBrowserTooltip() const = 0;
  virtual std::string previewChromeMissing() const = 0;
  virtual std::string webWarningsCompleteHeadline(std::int64_t warnings) const = 0;
  virtual std::string webWarningsSkippedHeadline(std::int64_t skipped) const = 0;
  virtual std::string webWarningsMoreNotes(std::int64_t others) const = 0;

  // Chat model picker.
  virtual std::string chatModelFlashSublabel() const = 0;
  virtual std::string chatModelProSublabel() const = 0;

  // File tree menu, dialogs and name checks.
  virtual std::string fileTreeNewFile() const = 0;
  virtual std::string fileTreeNewFolder() const = 0;
  virtual std::string cut() const = 0;
  virtual std::string copy() const = 0;
  virtual std::string paste() const = 0;
  virtual std::string rename() const = 0;
  virtual std::string deleteLabel() const = 0;
  virtual std::string fileTreeCopyAbsolutePath() const = 0;
  virtual std::string fileTreeCopyPathFromProject() const = 0;
  virtual std::string fileTreeCopyFolderName() const = 0;
  virtual std::string fileTreeCopyFileName() const = 0;
  virtual std::string fileTreeCollapseAll() const = 0;
  virtual std::string openFolder() const = 0;
  // The folder dialog's answer to a path that names something other than a folder.
  virtual std::string notAFolder() const = 0;
  virtual std::string fileTreeNewFileTitle() const = 0;
  virtual std::string fileTreeFileExistsTitle() const = 0;
  virtual std::string fileTreeDeleteFolderTitle() const = 0;
  virtual std::string fileTreeDeleteFileTitle() const = 0;
  virtual std::string fileNameEmpty() const = 0;
  virtual std::string fileNameHasSeparator() const = 0;
  virtual std::string fileNameIsDots() const = 0;

  // File outline.
  virtual std::string outlineNoData() const = 0;
  virtual std::string outlineEmptyFile() const = 0;
  virtual std::string outlineHeading() const = 0;

  // Search results and find in files.
  virtual std::string searchResultsHeading() const = 0;
  virtual std::string searchResultsHint() const = 0;
  virtual std::string searchInvalidRegex() const = 0;
  virtual std::string searchSearching() const = 0;

  // Editor tab menu.
  virtual std::string tabClose() const = 0;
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
  virtual std::string diagnosticsNothingMatches() const = 0;
  virtual std::string diagnosticsIgnoreReasonTitle() const = 0;
  virtual std::string diagnosticsIgnoreReasonHint() const = 0;
  virtual std::string diagnosticsNoReason() const = 0;

  // Preview device selector; the categories are stored as their Russian names.
  virtual std::string deviceCycleNext() const = 0;
  virtual std::string devicePortrait() const = 0;
  virtual std::string deviceLandscape() const = 0;
  virtual std::string deviceCategoryPhones() const = 0;
  virtual std::string deviceCategoryTablets() const = 0;
  virtual std::string deviceCategoryTv() const = 0;

  // Design-system panel.
  virtual std::string designSystemChooseKit() const = 0;
  virtual std::string designSystemCreateKit() const = 0;
  virtual std::string designSystemDetachKit() const = 0;
  virtual std::string designSystemKitUpdated() const = 0;
  virtual std::string refresh() const = 0;
  virtual std::string themeLight() const = 0;
  virtual std::string themeDark() const = 0;
  virtual std::string designSystemColors() const = 0;
  virtual std::string designSystemTypography() const = 0;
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
  virtual std::string guestTreeTitle() const = 0;
  virtual std::string guestTreeNothingRendered() const = 0;
  // The running app's saved data in the inspector.
  virtual std::string inspectorReading() const = 0;
  virtual std::string inspectorPressRefresh() const = 0;
  virtual std::string inspectorNothingSaved() const = 0;
  virtual std::string inspectorClearCollection() const = 0;
  // A collection's record count.
  virtual std::string inspectorRecordCount(std::int64_t count) const = 0;
  // The element tree's section title with the number of its nodes.
  virtual std::string guestTreeCount(std::int64_t count) const = 0;

  // Texts with values.
  virtual std::string statusCursors(std::int64_t count) const = 0;
  virtual std::string searchResultsMatchCount(std::int64_t matches, std::int64_t files) const = 0;
  virtual std::string diagnosticsFixAll(std::int64_t count) const = 0;
  virtual std::string prePublishDomainsOverCapTitle(std::int64_t domains, std::int64_t served) const = 0;
  virtual std::string prePublishDomainsOverCapDetail(const std::string& ignored) const = 0;
  virtual std::string prePublishDomainsWithoutSiteDetail(const std::string& domains) const = 0;
  virtual std::string prePublishRuntimeRiseDetail(const std::string& version, const std::string& reason) const = 0;
  virtual std::string codeEditorFileChangedExternally(const std::string& fileName) const = 0;
  virtual std::string codeEditorAutosaveFailed(const std::string& fileName, const std::string& error) const = 0;
  virtual std::string codeEditorOpenFailed(const std::string& fileName, const std::string& error) const = 0;
  virtual std::string goToLineOfCount(std::int64_t lineCount) const = 0;
  // `current` counts from 0.
  virtual std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const = 0;
  virtual std::string fileNameTaken(const std::string& name) const = 0;
  virtual std::string fileTreeDeleteFolder(const std::string& name) const = 0;
  virtual std::string fileTreeDeleteFile(const std::string& name) const = 0;
  // Both one-based.
  virtual std::string statusCaret(std::int64_t line, std::int64_t column) const = 0;
  virtual std::string statusVersion(const std::string& version, const std::string& build) const = 0;
  virtual std::string previewScreenshotSaved(const std::string& path) const = 0;
  virtual std::string previewScreenshotError(const std::string& error) const = 0;
  // A control whose part is not built: its label and the not-built words.
  virtual std::string notBuiltNotice(const std::string& label) const = 0;
  virtual std::string terminalFailed(const std::string& reason) const = 0;
  virtual std::string chatImageSaved(const std::string& path) const = 0;
  virtual std::string chatImageSaveFailed(const std::string& error) const = 0;
  virtual std::string chatAlwaysAllow(const std::string& tool) const = 0;
  virtual std::string chatArchiveCount(std::int64_t count) const = 0;
  virtual std::string chatSessionAge(std::chrono::seconds age) const = 0;
  // `attempt` counts from 0.
  virtual std::string imageGenerationDrawing(std::int64_t attempt) const = 0;
  virtual std::string imageGenerationWaiting(std::int64_t pictures) const = 0;
  virtual std::string gitStatus(const std::string& repository, const std::string& branch) const = 0;
  virtual std::string platformLinkAddress(const std::string& address) const = 0;
  virtual std::string platformLinkTaken(const std::string& suggestion) const = 0;
  virtual std::string syncRevision(const std::string& revision) const = 0;
  virtual std::string syncRevisionFiles(const std::string& revision, std::int64_t files) const = 0;
  virtual std::string syncFiles(std::int64_t files) const = 0;
  virtual std::string syncRevisionBuilt(const std::string& revision) const = 0;
  virtual std::string syncRevisionUploaded(const std::string& revision) const = 0;
  virtual std::string syncRevisionRestored(const std::string& revision) const = 0;
  virtual std::string syncRestoreDetail(const std::string& revision) const = 0;
  virtual std::string buildsConfigurationAdded(const std::string& name) const = 0;
  virtual std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const = 0;
  virtual std::string projectsCount(std::int64_t count) const = 0;
  virtual std::string brandKitsCount(std::int64_t count) const = 0;
  virtual std::string brandKitLogosCount(std::int64_t count) const = 0;
  virtual std::string brandKitDeleteDetail(const std::string& kitName) const = 0;
  virtual std::string helpArticlesCount(std::int64_t count) const = 0;
  virtual std::string outputThemeApplied(const std::string& themeModeName) const = 0;
  virtual std::string updatedWhen(const std::string& when) const = 0;
  virtual std::string workspacesCount(std::int64_t count) const = 0;
  virtual std::string workspaceDeleteDetail(const std::string& name) const = 0;
  // Project builds window.
  virtual std::string buildsQueued() const = 0;
  virtual std::string buildsBuilding() const = 0;
  virtual std::string buildsSucceeded() const = 0;
  virtual std::string buildsFailed() const = 0;
  virtual std::string buildsContentUpdate() const = 0;
  virtual std::string buildsProjectBuilds() const = 0;
  virtual std::string buildsAllConfigurations() const = 0;
  virtual std::string buildsLinkToBuild() const = 0;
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
  virtual std::string buildsPublishUpdateDetail() const = 0;
  virtual std::string buildsPublishFailed() const = 0;
  virtual std::string buildsLocalChangesFirst() const = 0;
  virtual std::string buildsThisRevisionIsBuilding() const = 0;
  virtual std::string buildsBeforeBuilding() const = 0;
  virtual std::string buildsIUnderstand() const = 0;
  virtual std::string buildsBuildAgain() const = 0;
  virtual std::string buildsBuild() const = 0;
  virtual std::string buildsUploadAndBuild() const = 0;
  virtual std::string buildsSignInNeeded() const = 0;
  virtual std::string buildsPaidPlanNeeded() const = 0;
  virtual std::string buildsSiteCapReached() const = 0;
  virtual std::string buildsOtherAccount() const = 0;
  virtual std::string buildsOpenPlans() const = 0;
  virtual std::string buildsNewBuild() const = 0;
  // Project toolbar's cloud section.
  virtual std::string toolbarSignInAgain() const = 0;
  virtual std::string toolbarSignIn() const = 0;
  virtual std::string toolbarSyncProject() const = 0;
  virtual std::string toolbarBuildsOfThisProject() const = 0;
  virtual std::string toolbarChangeProjectLink() const = 0;
  virtual std::string toolbarUnlinkProject() const = 0;
  virtual std::string toolbarAddAccount() const = 0;
  virtual std::string toolbarSignOut() const = 0;
  virtual std::string toolbarAccount() const = 0;
  virtual std::string toolbarSyncing() const = 0;
  virtual std::string toolbarFiles() const = 0;
  virtual std::string toolbarProjectNotLinked() const = 0;
  virtual std::string toolbarNoRevisionsYet() const = 0;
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
  virtual std::string linkSlugHelper() const = 0;
  virtual std::string linkFailedToLoadOrganizations() const = 0;
  virtual std::string linkFailedToLoadProjects() const = 0;
  // Platform link form.
  virtual std::string linkSlugAndNameNeeded() const = 0;
  virtual std::string linkSlugTooShort() const = 0;
  virtual std::string linkSlugTooLong() const = 0;
  virtual std::string linkSlugBadCharacters() const = 0;
  virtual std::string linkSlugBadEdges() const = 0;
  virtual std::string linkSlugReserved() const = 0;
  virtual std::string linkSlugTaken() const = 0;
  virtual std::string linkCreateFailed() const = 0;
  // The question before a link opens a project folder.
  virtual std::string linkNoOrganizations(const std::string& consoleHost) const = 0;
  virtual std::string linkAddressNote(const std::string& slug) const = 0;
  // Pre-publish checks, artifacts and templates.
  virtual std::string prePublishRuntimeRiseTitle() const = 0;
  virtual std::string prePublishDomainsWithoutSiteTitle() const = 0;
  virtual std::string buildsArtifactDownloadFailed() const = 0;
  virtual std::string templatesFromTemplateTitle() const = 0;
  virtual std::string templatesNoneFound() const = 0;
  // The folder trust question and the launch notice.
  virtual std::string trustTitle() const = 0;
  virtual std::string trustWarning() const = 0;
  virtual std::string trustNotNow() const = 0;
  virtual std::string trustAllow() const = 0;
  virtual std::string launchNotAFolderTitle() const = 0;
  virtual std::string launchNotAFolderDetail(const std::string& path) const = 0;
  virtual std::string openLinkTitle() const = 0;
  virtual std::string openLinkDetail(const std::string& folder) const = 0;
  virtual std::string openLinkOpen() const = 0;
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
