// The message box on a Linux desktop: shown by a dialog program that gets
// the text as one argument.  Stand-in dialog programs on the PATH record
// their arguments, so no display is needed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets an environment variable (or removes it) until the end of the scope.
class ScopedEnv {
public:
    // The previous value is saved before the change, so the destructor can put it back, or unset
    // the variable if it had none.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // Copying is disabled so that each change is restored exactly once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A dialog program that writes its arguments, one a line, to <name>.args
// beside it and ends with the given status.
void WriteDialog(const TempDir& dir, const std::string& name, int status)
{
    const std::string script =
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/" + name + ".args\"\nexit " + std::to_string(status) + "\n";
    // Made executable so that the search along PATH finds it.
    chmod(dir.Write(name, script).c_str(), 0755);
}

// An empty result means the program was never run, because no .args file exists then.
std::vector<std::string> ArgumentsOf(const TempDir& dir, const std::string& name)
{
    std::ifstream in(dir.Path(name + ".args"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "エラー" and "フォント読込失敗" in Shift-JIS and in UTF-8.
constexpr const char* kCaptionSjis = "\x83\x47\x83\x89\x81\x5B";
constexpr const char* kTextSjis = "\x83\x74\x83\x48\x83\x93\x83\x67\x93\xC7\x8D\x9E\x8E\xB8\x94\x73";
const std::string kCaptionUtf8 = "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC";
const std::string kTextUtf8 =
    "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88\xE8\xAA\xAD\xE8\xBE\xBC\xE5\xA4\xB1\xE6\x95\x97";

TEST(MessageBoxTest, OnALinuxDesktopADialogProgramShowsTheTextAsOneArgument)
{
    TempDir dir;
    const ScopedEnv path("PATH", dir.Root().c_str());
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // Should every dialog fail, SDL's own box finds no display and returns.
    const ScopedEnv display("DISPLAY", nullptr);
    // With both display variables unset, no real window can open.
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);

    struct Case {
        const char* name;
        int zenityStatus;        // -1: zenity not installed
        bool kdialogInstalled;
        bool zenityShows;
        bool kdialogShows;
    };
    // Zenity exiting with 0 or 1 ends the search, where 1 is the close button. An exit status of
    // 255 counts as failure, and kdialog is tried next. With neither installed, only standard
    // error carries the text. The box returns IDOK in every case.
    const Case cases[] = {
        {"zenity shows the box", 0, true, true, false},
        {"zenity closed by the window's close button", 1, true, true, false},
        {"zenity cannot show it: kdialog does", 255, true, true, true},
        {"no zenity: kdialog does", -1, true, false, true},
        {"neither: standard error alone", -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's scripts and .args files so that stale output cannot pass a
        // check.
        std::filesystem::remove_all(dir.Root());
        std::filesystem::create_directories(dir.Root());
        if (c.zenityStatus >= 0) WriteDialog(dir, "zenity", c.zenityStatus);
        if (c.kdialogInstalled) WriteDialog(dir, "kdialog", 0);

        ::testing::internal::CaptureStderr();
        // Caption and text go in as Shift-JIS and reach both the dialogs and standard error as
        // UTF-8.
        EXPECT_EQ(MessageBoxA(nullptr, kTextSjis, kCaptionSjis, MB_OK), static_cast<int>(IDOK));
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find(kTextUtf8), std::string::npos) << "always on standard error: " << written;

        const std::vector<std::string> zenity = ArgumentsOf(dir, "zenity");
        const std::vector<std::string> kdialog = ArgumentsOf(dir, "kdialog");
        // Zenity gets the caption and text joined to their option names; kdialog gets them as
        // separate arguments.
        if (c.zenityShows) {
            EXPECT_EQ(zenity, (std::vector<std::string>{"--info", "--no-markup", "--title=" + kCaptionUtf8,
                                                         "--text=" + kTextUtf8}));
        } else {
            EXPECT_TRUE(zenity.empty());
        }
        if (c.kdialogShows) {
            EXPECT_EQ(kdialog, (std::vector<std::string>{"--title", kCaptionUtf8, "--msgbox", kTextUtf8}));
        } else {
            EXPECT_TRUE(kdialog.empty());
        }
    }
}

TEST(MessageBoxTest, TheTextReachesTheDialogVerbatimNeverThroughAShell)
{
    TempDir dir;
    const ScopedEnv path("PATH", dir.Root().c_str());
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const ScopedEnv display("DISPLAY", nullptr);
    WriteDialog(dir, "zenity", 0);
    // The text holds command substitution, backticks, quotes and an ampersand, so any shell
    // between the box and the dialog would change it or create a file.
    const std::string text = "$(touch pwned); `touch pwned2` 'a\" b & c";

    ::testing::internal::CaptureStderr();
    MessageBoxA(nullptr, text.c_str(), "x", MB_OK);
    ::testing::internal::GetCapturedStderr();

    const std::vector<std::string> zenity = ArgumentsOf(dir, "zenity");
    // Four arguments show the text was not split at spaces, and the fourth must match byte for
    // byte.
    ASSERT_EQ(zenity.size(), 4u);
    EXPECT_EQ(zenity[3], "--text=" + text);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("pwned")));
    // Also checked in the current directory, where a shell run by the box would create these
    // files.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

}  // namespace
