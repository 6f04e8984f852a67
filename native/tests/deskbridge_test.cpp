// The window plug-in through its real library: its exports, its channel, and the outside
// programs it runs (stand-ins of ours, first on PATH).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "native/deskbridge/clipboard_file.h"
#include "native/tests/support/fake_plugin_host.h"

namespace tovik::deskbridge {
namespace deskbridge_test {

using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

constexpr char kChannel[] = "tovik_editor_plugin/window";

// The real library, loaded once for the process as the studio program loads it.
struct DeskbridgeLibrary {
  DeskbridgeLibrary() {
    handle = ::dlopen(TOVIK_DESKBRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    registerWith = reinterpret_cast<void (*)(const TovikPluginHost*)>(
        ::dlsym(handle, "TovikEditorWindowsPluginRegisterWithRegistrar"));
    deliver = reinterpret_cast<void (*)(const char16_t*)>(::dlsym(handle, "TovikEditorWindowsPluginDeliverCommandLine"));
  }
  void* handle = nullptr;
  void (*registerWith)(const TovikPluginHost*) = nullptr;
  void (*deliver)(const char16_t*) = nullptr;
};

DeskbridgeLibrary& deskbridgeLibrary() {
  // Built at the first call and never unloaded, so whatever the library holds lasts from one test
  // to the next in the same process. A test that leaves command lines waiting would pass them on
  // to the next one.
  static DeskbridgeLibrary library;
  return library;
}

// A folder of stand-in programs put first on PATH, and a private runtime folder.
class DeskbridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(deskbridgeLibrary().registerWith && deskbridgeLibrary().deliver) << ::dlerror();
    folder = std::filesystem::temp_directory_path() / ("tovik-deskbridge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    // Copied into strings before setenv, which may invalidate the pointers getenv returned. PATH
    // then holds the bin folder alone, so a real zenity, kdialog or xclip on the machine cannot
    // answer.
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset variable is kept apart from an empty one, so that TearDown can unset it again.
    savedRuntime = runtime ? std::optional<std::string>(runtime) : std::nullopt;
    ::setenv("PATH", (folder / "bin").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    // These lambdas capture nothing, because they must convert to plain function pointers. The
    // fake host comes back through the context, and all three callbacks write to one log, which
    // also records their order.
    host.mutableHost().setWindowTitle = [](void* context, const char* title) {
      static_cast<guesthost::fake_host::FakePluginHost*>(context)->logLines.push_back(std::string("title:") + title);
    };
    host.mutableHost().maximizeWindow = [](void* context) {
      static_cast<guesthost::fake_host::FakePluginHost*>(context)->logLines.push_back("maximize");
    };
    host.mutableHost().closeWindow = [](void* context) {
      static_cast<guesthost::fake_host::FakePluginHost*>(context)->logLines.push_back("close");
    };
  }
  void TearDown() override {
    // The plug-ins go first, while the folder and the variables they were registered under still
    // exist.
    host.destroyPlugins();
    ::setenv("PATH", savedPath.c_str(), 1);
    if (savedRuntime) {
      ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(folder);
  }

  void standIn(const std::string& name, const std::string& body) {
    const std::filesystem::path path = folder / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  // An xclip that offers `targets` and answers each with the file of that name.
  void clipboard(const std::string& targets) {
    std::ofstream(folder / "targets") << targets;
    // The loop leaves the last argument in t, so the script takes the target from the end of the
    // xclip command line. Other targets have each slash turned into an underscore: image/png reads
    // the file image_png. With no such file it prints nothing and exits with a failure.
    standIn("xclip", "for a; do t=\"$a\"; done\ncase \"$t\" in\n  TARGETS) /bin/cat '" + (folder / "targets").string() +
                         "';;\n  *) f='" + folder.string() + "/'$(echo \"$t\" | /usr/bin/tr / _); [ -f \"$f\" ] && /bin/cat \"$f\";;\nesac");
  }
  void clipboardData(const std::string& target, const std::string& bytes) {
    std::string name = target;
    for (char& c : name) c = c == '/' ? '_' : c;
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  guesthost::fake_host::CallOutcome call(const std::string& method, EncodableValue arguments = {}) {
    return host.call(kChannel, method, std::move(arguments));
  }
  // Kept out of SetUp so that a test can deliver command lines before anything is registered.
  void registerPlugin() { deskbridgeLibrary().registerWith(&host.host()); }

  guesthost::fake_host::FakePluginHost host;
  std::filesystem::path folder;
  std::string savedPath;
  std::optional<std::string> savedRuntime;
};

TEST_F(DeskbridgeFixture, CommandLinesWaitForTheFirstRegistrationThenGoStraightToTheStudio) {
  // Null and empty lines are dropped: the list read below holds just the third line.
  deskbridgeLibrary().deliver(nullptr);
  deskbridgeLibrary().deliver(u"");
  deskbridgeLibrary().deliver(u"tovik_studio \"C:\\Проект\"");
  registerPlugin();
  // Registering sends nothing by itself. The waiting line is handed over when the studio asks, and
  // asking empties the list, so the second call gets an empty one.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(call("pendingLaunchArgs").result.value, EncodableValue(EncodableList{"tovik_studio \"C:\\Проект\""}));
  EXPECT_EQ(call("pendingLaunchArgs").result.value, EncodableValue(EncodableList{}));
  // The studio has asked once by now, so this line is sent at once as launchArgs and is not also
  // kept for the next question.
  deskbridgeLibrary().deliver(u"tovik_studio /p");
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0].call, (quillon::MethodCall{"launchArgs", "tovik_studio /p"}));
  EXPECT_EQ(call("pendingLaunchArgs").result.value, EncodableValue(EncodableList{}));
  // Once the plug-in is gone, command lines wait again.
  host.destroyPlugins();
  deskbridgeLibrary().deliver(u"later");
  registerPlugin();
  EXPECT_EQ(call("pendingLaunchArgs").result.value, EncodableValue(EncodableList{"later"}));
}

TEST_F(DeskbridgeFixture, TheWindowMethodsAnswerAsTheTableSays) {
  registerPlugin();
  // A title of the wrong type and a missing map get the same error, and neither reaches the
  // window: the log below holds only the two valid titles. An empty title is valid.
  const auto bad = call("setTitle", EncodableMap{{"title", 3}});
  EXPECT_FALSE(bad.result.success);
  EXPECT_EQ(bad.result.errorCode, "bad_args");
  EXPECT_EQ(bad.result.errorMessage, "Expected {title: String}");
  EXPECT_EQ(call("setTitle").result.errorCode, "bad_args");
  EXPECT_TRUE(call("setTitle", EncodableMap{{"title", ""}}).result.success);
  EXPECT_TRUE(call("setTitle", EncodableMap{{"title", "Проект — Tovik"}}).result.value.isNull());
  EXPECT_TRUE(call("maximizeWindow").result.success);
  EXPECT_TRUE(call("closeWindow").result.success);
  EXPECT_EQ(host.logLines, (std::vector<std::string>{"title:", "title:Проект — Tovik", "maximize", "close"}));
  EXPECT_EQ(call("pendingDeepLinks").result.value, EncodableValue(EncodableList{}));
}

TEST_F(DeskbridgeFixture, TheCommandLinesLinksWaitUntilTheStudioAsksThenGoAsDeepLinks) {
  registerPlugin();
  // Quotes are removed and percent codes stay as they are. The scheme with its colon is enough to
  // make a link, so tovik:open counts while --flag and the bare word tovik do not.
  deskbridgeLibrary().deliver(u"tovik_studio \"tovik://open?path=C%3A%5Cmy+app\" --flag tovik:open tovik");
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(call("pendingDeepLinks").result.value,
            EncodableValue(EncodableList{"tovik://open?path=C%3A%5Cmy+app", "tovik:open"}));
  EXPECT_EQ(call("pendingDeepLinks").result.value, EncodableValue(EncodableList{}));
  // The line that held the links is also kept whole as one launch argument entry. Links and lines
  // are emptied separately, so each has its own question.
  EXPECT_EQ(call("pendingLaunchArgs").result.value.get<EncodableList>()->size(), 1u);
  deskbridgeLibrary().deliver(u"tovik_studio tovik://open?path=%2Fp");
  // Both questions have been asked, so one command line now gives two messages, the link before
  // the line itself.
  ASSERT_EQ(host.sent.size(), 2u);
  EXPECT_EQ(host.sent[0].call, (quillon::MethodCall{"deepLink", "tovik://open?path=%2Fp"}));
  EXPECT_EQ(host.sent[1].call.method, "launchArgs");
}

TEST_F(DeskbridgeFixture, TheFolderChooserIsZenityElseKdialogAndCancelOrNeitherIsNull) {
  registerPlugin();
  // The bin folder is still empty here, so neither chooser can be started.
  EXPECT_TRUE(call("pickDirectory").result.value.isNull());
  standIn("kdialog", "[ \"$1\" = --getexistingdirectory ] && echo /home/k/projects");
  EXPECT_EQ(call("pickDirectory").result.value, EncodableValue("/home/k/projects"));
  // Both programs exist now and zenity wins. The space in the path survives, while the line end
  // that echo adds does not.
  standIn("zenity", "[ \"$1\" = --file-selection ] && [ \"$2\" = --directory ] && echo '/home/z/my projects'");
  EXPECT_EQ(call("pickDirectory").result.value, EncodableValue("/home/z/my projects"));
  // kdialog is still there and would answer, but a cancelled zenity is final: the user is not
  // shown a second chooser.
  standIn("zenity", "exit 1");
  EXPECT_TRUE(call("pickDirectory").result.value.isNull());
}

TEST_F(DeskbridgeFixture, TheClipboardGivesItsFirstFileBeforeAnyImageAndTextGivesNull) {
  registerPlugin();
  EXPECT_TRUE(call("pasteboardFile").result.value.isNull());
  clipboard("TARGETS\nUTF8_STRING\ntext/plain\n");
  EXPECT_TRUE(call("pasteboardFile").result.value.isNull());
  clipboard("text/uri-list\nimage/png\n");
  // The comment line is skipped, the first address becomes a path with %20 decoded to a space, and
  // the second is ignored. No file has to exist at that path.
  clipboardData("text/uri-list", "# copied\nfile:///home/u/a%20b.png\nfile:///home/u/second.png\n");
  clipboardData("image/png", "\x89PNG-bytes");
  EXPECT_EQ(call("pasteboardFile").result.value, EncodableValue("/home/u/a b.png"));
  // The image was on offer too. That the private folder was not even made shows that no image was
  // saved.
  EXPECT_FALSE(std::filesystem::exists(folder / "runtime" / "tovik-studio"));
}

TEST_F(DeskbridgeFixture, APastedImageIsANewPrivateFile) {
  registerPlugin();
  clipboard("image/png\n");
  clipboardData("image/png", "\x89PNG-bytes");
  const auto answer = call("pasteboardFile").result.value;
  ASSERT_TRUE(answer.get<std::string>());
  const std::string path = *answer.get<std::string>();
  // Searching backwards from position 0 can match only at the start, so this checks the prefix of
  // the path.
  EXPECT_EQ(path.rfind((folder / "runtime" / "tovik-studio" / "pasted-").string(), 0), 0u) << path;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries. Only the owner may read the file,
  // and only the owner may enter its folder.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((folder / "runtime" / "tovik-studio").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\x89PNG-bytes");
  // A folder that others may enter is not used.
  std::filesystem::permissions(folder / "runtime" / "tovik-studio", std::filesystem::perms::all);
  EXPECT_TRUE(call("pasteboardFile").result.value.isNull());
}

TEST_F(DeskbridgeFixture, ABitmapIsSavedAsPng) {
  // 2 × 1 pixels, 24 bits, bottom-up: blue, red.
  std::vector<uint8_t> bmp(62, 0);
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte information header.
  // Numbers are little-endian and these all fit their lowest byte, so the zeros around them
  // complete each field.
  bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40, bmp[18] = 2, bmp[22] = 1, bmp[26] = 1, bmp[28] = 24;
  // Each pixel is blue, green, red. Two pixels take 6 bytes and a row is padded to a multiple of
  // 4, hence 8 bytes here and 54 + 8 = 62 in all.
  const uint8_t pixels[] = {255, 0, 0, 0, 0, 255, 0, 0};
  std::copy(std::begin(pixels), std::end(pixels), bmp.begin() + 54);
  const auto png = pngFromBmp(bmp);
  ASSERT_TRUE(png);
  EXPECT_EQ(std::string(png->begin(), png->begin() + 4), "\x89PNG");
  // 58 bytes leave only 4 of the row's 8, so the second pixel is cut. The conversion gives nothing
  // rather than part of a picture.
  EXPECT_FALSE(pngFromBmp(std::vector<uint8_t>(bmp.begin(), bmp.begin() + 58)));
  registerPlugin();
  clipboard("image/bmp\n");
  clipboardData("image/bmp", std::string(bmp.begin(), bmp.end()));
  const auto answer = call("pasteboardFile").result.value;
  ASSERT_TRUE(answer.get<std::string>());
  std::ifstream in(*answer.get<std::string>(), std::ios::binary);
  // The pasted file must equal the direct conversion byte for byte, so the same bitmap has to give
  // the same PNG each time.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(png->begin(), png->end()));
}

}  // namespace deskbridge_test
}  // namespace tovik::deskbridge
