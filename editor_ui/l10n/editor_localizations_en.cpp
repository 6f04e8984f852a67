#include "editor_ui/l10n/editor_localizations_languages.h"
#include "editor_ui/l10n/plural_forms.h"

namespace tovik::editor_ui {
namespace {

std::string quotedEn(const std::string& text) { return "\"" + text + "\""; }
std::string numberEn(std::int64_t n) { return std::to_string(n); }

}  // namespace

class EditorLocalizationsEn final : public EditorLocalizations {
 public:
  EditorLocalizationsEn() : EditorLocalizations("en") {}

  std::string back() const override { return "Back"; }
  std::string untitledProject() const override { return "Untitled project"; }
  std::string saved() const override { return "Saved"; }
  std::string skillsAndPlugins() const override { return "Skills & Plugins"; }
  std::string versionHistory() const override { return "Version history"; }
  std::string git() const override { return "Git"; }
  std::string share() const override { return "Share"; }
  std::string exportLabel() const override { return "Export"; }
  std::string modeDesigner() const override { return "Designer"; }
  std::string modeDeveloper() const override { return "Developer"; }
  std::string modeDesignerTooltip() const override {
    return "Edit the interface right on the canvas — move blocks, change colors and text. The code is written for you.";
  }
  std::string modeDeveloperTooltip() const override {
    return "Work with code directly: file tree, changes and Git commits.";
  }
  std::string tabLayers() const override { return "Layers"; }
  std::string tabProperties() const override { return "Properties"; }
  std::string tabCode() const override { return "Code"; }
  std::string tabDesignSystem() const override { return "Design system"; }
  std::string previewEmpty() const override { return "Your generated UI will appear here"; }
  std::string codePanePlaceholder() const override {
    return "Open the Code pane on the left to view and edit generated code.";
  }
  std::string selectElementInPreview() const override { return "Select an element in the preview"; }
  std::string notBuiltYet() const override { return "Not built yet"; }
  std::string chat() const override { return "Chat"; }

  std::string tourStep() const override { return "Step"; }
  std::string tourOf() const override { return "of"; }
  std::string tourSkip() const override { return "Skip"; }
  std::string tourNext() const override { return "Next"; }
  std::string tourDone() const override { return "Done"; }
  std::string tourModesTitle() const override { return "Working modes"; }
  std::string tourModesText() const override {
    return "\"Designer\" — edit the interface with your mouse right on the canvas: blocks, colors, text. "
           "\"Developer\" — code, files and Git. Switch here any time.";
  }
  std::string tourLayoutTitle() const override { return "Layers & design system"; }
  std::string tourLayoutText() const override {
    return "The whole layout lives here: Layers is the element tree, Properties tweaks the selection, Design System "
           "holds the Brand Kit tokens and components.";
  }
  std::string tourDeveloperTitle() const override { return "Developer mode"; }
  std::string tourDeveloperText() const override {
    return "You're now in Developer mode: work with code directly — the file tree, a syntax-highlighted editor and "
           "Git. Switch back with this segment any time.";
  }
  std::string tourCodeTitle() const override { return "Code & Git"; }
  std::string tourCodeText() const override {
    return "Your project's code lives here: the file tree, the syntax-highlighted editor and a Git tab for changes, "
           "commits and history.";
  }

  std::string exportProject() const override { return "Export project"; }
  std::string exportZipTitle() const override { return "Download as ZIP"; }
  std::string exportZipDescription() const override {
    return "All generated files packaged into a single archive ready for local development.";
  }
  std::string exportZipAction() const override { return "Download ZIP"; }
  std::string exportDeployDescription() const override {
    return "Publish directly to Vercel, Netlify or another provider.";
  }
  std::string exportDeployAction() const override { return "Connect provider"; }
  std::string exportFigmaTitle() const override { return "Sync to Figma"; }
  std::string exportFigmaDescription() const override {
    return "Push the generated layout to a Figma file as editable frames.";
  }
  std::string exportFigmaAction() const override { return "Connect Figma"; }
  std::string exportSpecCard() const override { return "Spec for dev"; }
  std::string exportSpecTitle() const override { return "Spec for developers"; }
  std::string exportSpecDescription() const override {
    return "Generate a hand-off document with measurements, tokens and assets for your team.";
  }
  std::string exportSpecAction() const override { return "Generate spec"; }
  std::string cancel() const override { return "Cancel"; }
  std::string fileSaveFailed() const override { return "File save failed"; }
  std::string fileOpenFailed() const override { return "File not opened"; }
  std::string discardChanges() const override { return "Discard changes"; }
  std::string retry() const override { return "Retry"; }
  std::string fileChangedExternally() const override { return "File changed externally"; }
  std::string keepMyVersion() const override { return "Keep my version"; }
  std::string reload() const override { return "Reload"; }
  std::string goToLine() const override { return "Go to line:"; }
  std::string search() const override { return "Search"; }
  std::string replace() const override { return "Replace"; }
  std::string matchCase() const override { return "Match case"; }
  std::string useRegularExpression() const override { return "Use regular expression"; }
  std::string noMatches() const override { return "No matches"; }
  std::string regexError() const override { return "Regex error"; }
  std::string skillsInstalled() const override { return "Installed"; }
  std::string skillsMoreSoon() const override { return "More skills coming soon in the marketplace."; }

  std::string ok() const override { return "OK"; }
  std::string chatModelFlashSublabel() const override { return "Quick answer"; }
  std::string chatModelProSublabel() const override { return "Slower, but better on hard edits"; }
  std::string toolProblems() const override { return "Problems"; }
  std::string toolFindInFiles() const override { return "Find in files"; }
  std::string toolTerminal() const override { return "Terminal"; }
  std::string toolOutline() const override { return "Outline"; }
  std::string editorWelcomeTitle() const override { return "Welcome"; }
  std::string editorWelcomeHint() const override {
    return "Open a file from the file tree, or press Control+P to find one.";
  }
  std::string previewLabel() const override { return "Preview"; }
  std::string previewNextSource() const override { return "Next source"; }
  std::string previewActiveTab() const override { return "Active tab"; }
  std::string previewResponsive() const override { return "Responsive"; }
  std::string previewCustomSize() const override { return "Custom"; }
  std::string previewInLandscape() const override { return "landscape"; }
  std::string previewAppearanceTooltip() const override { return "Simulate system appearance (light/dark)"; }
  std::string previewCycleLocaleTooltip() const override { return "Cycle system language (next)"; }
  std::string previewScreenshotTooltip() const override { return "Screenshot preview — capture and save PNG"; }
  std::string previewSelectActiveTooltip() const override { return "Selection active — click to turn off and clear"; }
  std::string previewSelectTooltip() const override { return "Select an element by clicking"; }
  std::string previewRestartTooltip() const override { return "Hot-restart превью (пересоздать движок)"; }
  std::string previewNothingToShow() const override {
    return "Nothing to preview: the source is the active tab, and no tab is open.";
  }
  std::string previewShowEntryPoint() const override { return "Show the entry point"; }
  std::string previewStarting() const override { return "Starting preview engine…"; }
  std::string previewScreenshotFailed() const override { return "Couldn't capture screenshot (preview not ready?)"; }
  std::string previewOpenInWindowTooltip() const override { return "Open in Chrome (separate window)"; }
  std::string previewOpenInBrowserTooltip() const override { return "Open in browser"; }
  std::string previewChromeMissing() const override {
    return "Chrome not found — “Open in browser” or download Chrome ↗";
  }
  std::string webWarningsCompleteHeadline(std::int64_t n) const override {
    return "Web renderer: " +
           selectPlural(n, localeName, {.one = "1 note", .other = numberEn(n) + " notes"}) +
           " — the page was built in full";
  }
  std::string webWarningsSkippedHeadline(std::int64_t n) const override {
    return "Web renderer skipped " +
           selectPlural(n, localeName, {.one = "1 element", .other = numberEn(n) + " elements"}) +
           " — the page may be empty";
  }
  std::string webWarningsMoreNotes(std::int64_t n) const override {
    return "; " + selectPlural(n, localeName, {.one = "1 more note", .other = numberEn(n) + " more notes"});
  }

  std::string statusCursors(std::int64_t n) const override {
    return selectPlural(n, localeName, {.one = "1 cursor", .other = numberEn(n) + " cursors"});
  }
  std::string searchResultsMatchCount(std::int64_t m, std::int64_t f) const override {
    const std::string files = selectPlural(f, localeName, {.one = "1 file", .other = numberEn(f) + " files"});
    return selectPlural(m, localeName,
                        {.one = "1 match in " + files,
                         .other = numberEn(m) + " matches in " + files,
                         .zero = std::string("No matches")});
  }
  std::string diagnosticsFixAll(std::int64_t n) const override { return "Fix all (" + numberEn(n) + ")"; }
  std::string prePublishDomainsOverCapTitle(std::int64_t d, std::int64_t c) const override {
    return "Only the first " + numberEn(c) + " of your " + numberEn(d) + " domains will be served";
  }
  std::string prePublishDomainsOverCapDetail(const std::string& list) const override {
    return "These are ignored: " + list + ". Remove them, or the site will answer on some of its names and not others.";
  }
  std::string prePublishDomainsWithoutSiteDetail(const std::string& list) const override {
    return list + " would not be served. A custom domain belongs to a configuration with kind: website.";
  }
  std::string prePublishRuntimeRiseDetail(const std::string& v, const std::string& r) const override {
    return "The project now needs app version " + v + ", because of " + r +
           ". Until users update through the store, this revision will not reach them.";
  }
  std::string codeEditorFileChangedExternally(const std::string& name) const override {
    return quotedEn(name) + " was modified by another program.\nReload? Unsaved changes will be lost.";
  }
  std::string codeEditorAutosaveFailed(const std::string& name, const std::string& error) const override {
    return "Autosave of " + quotedEn(name) + " failed:\n" + error;
  }
  std::string codeEditorOpenFailed(const std::string& name, const std::string& error) const override {
    return quotedEn(name) + " was not opened:\n" + error;
  }
  std::string goToLineOfCount(std::int64_t lines) const override { return "of " + numberEn(lines); }
  std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const override {
    return numberEn(current + 1) + " of " + numberEn(count);
  }
  std::string fileNameTaken(const std::string& name) const override {
    return quotedEn(name) + " already exists. Replace or enter a different name:";
  }
  std::string fileTreeDeleteFolder(const std::string& name) const override {
    return "Delete folder " + quotedEn(name) + "?";
  }
  std::string fileTreeDeleteFile(const std::string& name) const override { return "Delete file " + quotedEn(name) + "?"; }
  std::string statusCaret(std::int64_t line, std::int64_t column) const override {
    return "Ln " + numberEn(line) + ", Col " + numberEn(column);
  }
  std::string statusVersion(const std::string& version, const std::string& build) const override {
    return "Version " + version + " (" + build + ")";
  }
  std::string previewScreenshotSaved(const std::string& path) const override { return "Screenshot saved: " + path; }
  std::string previewScreenshotError(const std::string& error) const override { return "Screenshot error: " + error; }
  std::string notBuiltNotice(const std::string& label) const override { return label + " — not built yet"; }
  std::string terminalFailed(const std::string& reason) const override {
    return "The terminal could not start: " + reason;
  }
  std::string chatImageSaved(const std::string& path) const override { return "Screenshot saved: " + path; }
  std::string chatImageSaveFailed(const std::string& error) const override { return "Could not save: " + error; }
  std::string chatAlwaysAllow(const std::string& tool) const override { return "Always allow " + tool; }
  std::string chatArchiveCount(std::int64_t n) const override { return "Archive (" + numberEn(n) + ")"; }
  std::string chatSessionAge(std::chrono::seconds age) const override {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(age).count();
    if (minutes < 2) return "just now";
    if (minutes < 60) return numberEn(minutes) + "m";
    if (minutes < 24 * 60) return numberEn(minutes / 60) + "h";
    return numberEn(minutes / (24 * 60)) + "d";
  }
  std::string imageGenerationDrawing(std::int64_t attempt) const override {
    return "Drawing, attempt " + numberEn(attempt + 1) + "…";
  }
  std::string imageGenerationWaiting(std::int64_t n) const override {
    return selectPlural(n, localeName, {.one = "One picture to look at", .other = numberEn(n) + " pictures to look at"});
  }
  std::string gitStatus(const std::string& repository, const std::string& branch) const override {
    return "Git: " + repository + " · branch " + branch;
  }
  std::string platformLinkAddress(const std::string& address) const override {
    return "Address: " + address + " · cannot be changed later";
  }
  std::string platformLinkTaken(const std::string& suggestion) const override { return "Taken — use " + suggestion; }
  std::string syncRevision(const std::string& revision) const override { return "Revision " + revision; }
  std::string syncRevisionFiles(const std::string& revision, std::int64_t n) const override {
    return "Revision " + revision + " · " + numberEn(n) + " files";
  }
  std::string syncFiles(std::int64_t n) const override { return numberEn(n) + " files"; }
  std::string syncRevisionBuilt(const std::string& revision) const override {
    return "Revision " + revision + " is already built";
  }
  std::string syncRevisionUploaded(const std::string& revision) const override {
    return "Revision " + revision + " is uploaded";
  }
  std::string syncRevisionRestored(const std::string& revision) const override {
    return "Restored revision " + revision;
  }
  std::string syncRestoreDetail(const std::string& revision) const override {
    return "This rewrites the working files from revision " + revision + ". Extra local files are kept.";
  }
  std::string buildsConfigurationAdded(const std::string& name) const override {
    return "Added " + quotedEn(name) + " — upload the project, then it can be built";
  }
  std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const override {
    return "Good " + partOfDay + ", " + userName;
  }
  std::string projectsCount(std::int64_t n) const override { return numberEn(n) + " projects"; }
  std::string brandKitsCount(std::int64_t n) const override {
    return numberEn(n) + " reusable kits — apply one to a project from its Design system tab";
  }
  std::string brandKitLogosCount(std::int64_t n) const override { return numberEn(n) + " logos"; }
  std::string brandKitDeleteDetail(const std::string& kit) const override {
    return quotedEn(kit) + " will be permanently deleted. Projects that use it keep their materialized theme.";
  }
  std::string helpArticlesCount(std::int64_t n) const override { return numberEn(n) + " articles"; }
  std::string outputThemeApplied(const std::string& mode) const override { return mode + " applied to all screens"; }
  std::string updatedWhen(const std::string& when) const override { return "Updated " + when; }
  std::string workspacesCount(std::int64_t n) const override { return "Workspaces: " + numberEn(n); }
  std::string workspaceDeleteDetail(const std::string& name) const override {
    return "This will permanently delete " + quotedEn(name) + " and all its data. This action cannot be undone.";
  }

  std::string fileTreeNewFile() const override { return "New File (.tovik)"; }
  std::string fileTreeNewFolder() const override { return "New Folder"; }
  std::string cut() const override { return "Cut"; }
  std::string copy() const override { return "Copy"; }
  std::string paste() const override { return "Paste"; }
  std::string rename() const override { return "Rename"; }
  std::string deleteLabel() const override { return "Delete"; }
  std::string fileTreeCopyAbsolutePath() const override { return "Copy Absolute Path"; }
  std::string fileTreeCopyPathFromProject() const override { return "Copy Path from Project"; }
  std::string fileTreeCopyFolderName() const override { return "Copy Folder Name"; }
  std::string fileTreeCopyFileName() const override { return "Copy File Name"; }
  std::string fileTreeCollapseAll() const override { return "Collapse All"; }
  std::string openFolder() const override { return "Open Folder"; }
  std::string notAFolder() const override { return "not a folder"; }
  std::string fileTreeNewFileTitle() const override { return "New File"; }
  std::string fileTreeFileExistsTitle() const override { return "File already exists"; }
  std::string fileTreeDeleteFolderTitle() const override { return "Delete Folder"; }
  std::string fileTreeDeleteFileTitle() const override { return "Delete File"; }
  std::string fileNameEmpty() const override { return "Name cannot be empty"; }
  std::string fileNameHasSeparator() const override { return "Name cannot contain / or \\"; }
  std::string fileNameIsDots() const override { return "Name cannot be . or .."; }

  std::string outlineNoData() const override { return "No data"; }
  std::string outlineEmptyFile() const override { return "Empty file"; }
  std::string outlineHeading() const override { return "STRUCTURE"; }

  std::string searchResultsHeading() const override { return "SEARCH"; }
  std::string searchResultsHint() const override { return "Search across files"; }
  std::string searchInvalidRegex() const override { return "Invalid regex"; }
  std::string searchSearching() const override { return "Searching…"; }

  std::string tabClose() const override { return "Close"; }
  std::string tabCloseOthers() const override { return "Close Others"; }
  std::string tabCloseAll() const override { return "Close All"; }
  std::string tabCloseToTheLeft() const override { return "Close to the Left"; }
  std::string tabCloseToTheRight() const override { return "Close to the Right"; }
  std::string tabCloseSaved() const override { return "Close Saved"; }
  std::string tabCopyPath() const override { return "Copy Path"; }
  std::string tabRevealInFinder() const override { return "Reveal in Finder"; }

  std::string diagnosticsFix() const override { return "Fix"; }
  std::string diagnosticsData() const override { return "Data"; }
  std::string diagnosticsIgnore() const override { return "Ignore"; }
  std::string diagnosticsAll() const override { return "All"; }
  std::string diagnosticsNoProblems() const override { return "No problems found"; }
  std::string diagnosticsNothingMatches() const override { return "Nothing matches this filter"; }
  std::string diagnosticsIgnoreReasonTitle() const override { return "Why ignore this?"; }
  std::string diagnosticsIgnoreReasonHint() const override {
    return "e.g. brand accent, contrast agreed with design";
  }
  std::string diagnosticsNoReason() const override { return "No reason"; }

  std::string deviceCycleNext() const override { return "Cycle device (next)"; }
  std::string devicePortrait() const override { return "Portrait"; }
  std::string deviceLandscape() const override { return "Landscape"; }
  std::string deviceCategoryPhones() const override { return "Phones"; }
  std::string deviceCategoryTablets() const override { return "Tablets"; }
  std::string deviceCategoryTv() const override { return "TV"; }

  std::string designSystemChooseKit() const override { return "Choose Brand Kit"; }
  std::string designSystemCreateKit() const override { return "Create Brand Kit"; }
  std::string designSystemDetachKit() const override { return "Detach kit"; }
  std::string designSystemKitUpdated() const override { return "Brand Kit updated"; }
  std::string refresh() const override { return "Refresh"; }
  std::string themeLight() const override { return "Light"; }
  std::string themeDark() const override { return "Dark"; }
  std::string designSystemColors() const override { return "COLORS"; }
  std::string designSystemTypography() const override { return "TYPOGRAPHY"; }
  std::string designSystemSpacing() const override { return "SPACING"; }
  std::string designSystemRadii() const override { return "RADII"; }
  std::string designSystemShadows() const override { return "SHADOWS"; }
  std::string designSystemComponents() const override { return "COMPONENTS"; }
  std::string designSystemFooter() const override {
    return "The editor's design tokens \u2014 the single source of truth for the interface. Project Brand "
           "Kits arrive later.";
  }

  std::string inspectorTitle() const override { return "Inspector"; }
  std::string inspectorVariables() const override { return "Variables"; }
  std::string inspectorNoVariables() const override { return "(no @-variables)"; }
  std::string inspectorSavedData() const override { return "Saved data"; }
  std::string guestPanelClear() const override { return "✕ clear"; }
  std::string guestTreeTitle() const override { return "Tree"; }
  std::string guestTreeNothingRendered() const override { return "(nothing rendered)"; }
  std::string inspectorReading() const override { return "Reading…"; }
  std::string inspectorPressRefresh() const override { return "Press refresh to read"; }
  std::string inspectorNothingSaved() const override { return "Empty: the app saved nothing"; }
  std::string inspectorClearCollection() const override { return "Clear collection"; }
  std::string buildsQueued() const override { return "Queued"; }
  std::string buildsBuilding() const override { return "Building"; }
  std::string buildsSucceeded() const override { return "Succeeded"; }
  std::string buildsFailed() const override { return "Failed"; }
  std::string buildsContentUpdate() const override { return "Content update"; }
  std::string buildsProjectBuilds() const override { return "Project builds"; }
  std::string buildsAllConfigurations() const override { return "All configurations"; }
  std::string buildsLinkToBuild() const override { return "Link the project to the cloud to build it"; }
  std::string buildsLoadFailed() const override { return "Could not load the builds"; }
  std::string buildsHistoryUnavailable() const override { return "Build history is not available on this server"; }
  std::string buildsNoBuildsYet() const override { return "No builds yet"; }
  std::string buildsRevision() const override { return "Revision "; }
  std::string buildsSentToInstalledApps() const override { return "Sent to installed apps"; }
  std::string buildsPublishedAsSite() const override { return "Published as a site"; }
  std::string buildsDownloadArtifact() const override { return "Download artifact"; }
  std::string buildsLinkProject() const override { return "Link project"; }
  std::string buildsConfiguration() const override { return "Configuration"; }
  std::string buildsAddGooglePlay() const override { return "Add a Google Play build"; }
  std::string buildsPublishUpdate() const override { return "Publish update"; }
  std::string buildsPublishUpdateDetail() const override { return "Sends this revision to apps that are already installed — no new build, no store review."; }
  std::string buildsPublishFailed() const override { return "It could not be sent"; }
  std::string buildsLocalChangesFirst() const override { return "Local changes will be uploaded first"; }
  std::string buildsThisRevisionIsBuilding() const override { return "This revision is building"; }
  std::string buildsBeforeBuilding() const override { return "Before building"; }
  std::string buildsIUnderstand() const override { return "I understand"; }
  std::string buildsBuildAgain() const override { return "Build again"; }
  std::string buildsBuild() const override { return "Build"; }
  std::string buildsUploadAndBuild() const override { return "Upload and build"; }
  std::string buildsSignInNeeded() const override { return "Sign in to build or publish this project"; }
  std::string buildsPaidPlanNeeded() const override { return "Builds need a paid plan. Pay for a subscription to build and publish this project."; }
  std::string buildsSiteCapReached() const override { return "The plan already holds as many sites as it allows. Take another project down, or move to a higher plan."; }
  std::string buildsOtherAccount() const override { return "This project belongs to another account. Switch accounts to build or publish it."; }
  std::string buildsOpenPlans() const override { return "Open plans"; }
  std::string buildsNewBuild() const override { return "＋ New build"; }
  std::string toolbarSignInAgain() const override { return "↻ Sign in again"; }
  std::string toolbarSignIn() const override { return "→ Sign in"; }
  std::string toolbarSyncProject() const override { return "Sync project"; }
  std::string toolbarBuildsOfThisProject() const override { return "Builds of this project"; }
  std::string toolbarChangeProjectLink() const override { return "Change project link"; }
  std::string toolbarUnlinkProject() const override { return "Unlink project"; }
  std::string toolbarAddAccount() const override { return "Add account"; }
  std::string toolbarSignOut() const override { return "Sign out"; }
  std::string toolbarAccount() const override { return "Account"; }
  std::string toolbarSyncing() const override { return "Syncing…"; }
  std::string toolbarFiles() const override { return " files"; }
  std::string toolbarProjectNotLinked() const override { return "Project not linked"; }
  std::string toolbarNoRevisionsYet() const override { return "No revisions yet"; }
  std::string toolbarTooManyRequests() const override { return "Too many requests — try later"; }
  std::string toolbarServerError() const override { return "Server error"; }
  std::string toolbarBuildQueued() const override { return "Build queued"; }
  std::string toolbarBuilding() const override { return "Building…"; }
  std::string toolbarBuildSucceeded() const override { return "Build succeeded"; }
  std::string toolbarBuildFailed() const override { return "Build failed"; }
  std::string historyNoCommittedRevisionsYet() const override { return "No committed revisions yet"; }
  std::string historyCurrent() const override { return "Current"; }
  std::string historyRestore() const override { return "Restore"; }
  std::string historyRestoreThisRevision() const override { return "Restore this revision?"; }
  std::string linkSlugTakenUse() const override { return "Taken — use "; }
  std::string linkCreateAndLink() const override { return "Create and link"; }
  std::string linkOrganization() const override { return "Organization"; }
  std::string linkProjectLabel() const override { return "Project"; }
  std::string linkNoProjectsYet() const override { return "No projects in this organization yet."; }
  std::string linkCreateNewProject() const override { return "Create a new project"; }
  std::string linkNameLabel() const override { return "Name"; }
  std::string linkSlugLabel() const override { return "Slug (e.g. acme-shop)"; }
  std::string linkSlugHelper() const override { return "Auto from name · globally unique · used in the app domain"; }
  std::string linkFailedToLoadOrganizations() const override { return "Failed to load organizations"; }
  std::string linkFailedToLoadProjects() const override { return "Failed to load projects"; }
  std::string linkNoOrganizations(const std::string& consoleHost) const override {
    return "No organizations available. Create one in the " + consoleHost + " web console.";
  }
  std::string linkSlugAndNameNeeded() const override { return "Provide a slug and project name"; }
  std::string linkSlugTooShort() const override { return "At least 3 characters"; }
  std::string linkSlugTooLong() const override { return "At most 40 characters"; }
  std::string linkSlugBadCharacters() const override { return "Only lowercase latin letters, digits and dashes"; }
  std::string linkSlugBadEdges() const override { return "Cannot start or end with a dash"; }
  std::string linkSlugReserved() const override { return "This slug is reserved"; }
  std::string linkSlugTaken() const override { return "A project with this slug already exists"; }
  std::string linkCreateFailed() const override { return "Failed to create project"; }
  std::string linkAddressNote(const std::string& slug) const override {
    return "Address: " + slug + " · cannot be changed later";
  }
  std::string prePublishRuntimeRiseTitle() const override { return "This build will need users to update the app"; }
  std::string prePublishDomainsWithoutSiteTitle() const override { return "This project builds no website, so its domains route nothing"; }
  std::string buildsArtifactDownloadFailed() const override { return "Could not download the artifact"; }
  std::string templatesFromTemplateTitle() const override { return "Project from a template"; }
  std::string templatesNoneFound() const override { return "No templates — create a project.json by hand, or open another folder."; }
  std::string trustTitle() const override { return "Let the agent work in this folder?"; }
  std::string trustWarning() const override { return "The agent will be able to read, change and run files here. Open it only if you know where this project came from."; }
  std::string trustNotNow() const override { return "Not now"; }
  std::string trustAllow() const override { return "Allow"; }
  std::string launchNotAFolderTitle() const override { return "Not a folder"; }
  std::string launchNotAFolderDetail(const std::string& path) const override {
    return "“" + path + "” is a file, not a folder. Open a project's folder instead.";
  }
  std::string openLinkTitle() const override { return "Open the project from this link?"; }
  std::string openLinkDetail(const std::string& folder) const override {
    return "A link asks to open the folder:\n" + folder +
           "\nOpen it only if you trust where the link came from.";
  }
  std::string openLinkOpen() const override { return "Open"; }
  std::string inspectorRecordCount(std::int64_t n) const override {
    return numberEn(n) + (n == 1 ? " record" : " records");
  }
  std::string guestTreeCount(std::int64_t n) const override { return "Tree (" + std::to_string(n) + ")"; }
};

std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsEn() {
  return std::make_shared<const EditorLocalizationsEn>();
}

}  // namespace tovik::editor_ui
