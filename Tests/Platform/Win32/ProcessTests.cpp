#include "Platform/Win32/Process.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <sys/stat.h>

namespace
{
// A script that writes each argument on a line and its folder, then ends
// with the code its first argument names ("kill" ends it by a signal).
class ProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scratch.Write("tool.sh", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > out.txt\npwd >> out.txt\n"
                                 "[ \"$1\" = kill ] && kill -9 $$\nexit \"$1\"\n");
        ::chmod(Tool().c_str(), 0755);
        std::filesystem::create_directories(Scratch.Path / "work dir");
    }
    std::string Tool() const { return (Scratch.Path / "tool.sh").string(); }
    std::string Work() const { return (Scratch.Path / "work dir").string(); }
    FTestScratchDir Scratch;
};
} // namespace

// Arguments reach the child one for one, nothing of them read by a shell;
// the child runs in its folder and this process stays in its own.
TEST_F(ProcessTest, ArgumentsAreAListAndTheFolderIsTheChildsAlone)
{
    const std::filesystem::path Before = std::filesystem::current_path();
    const FProcessResult R =
        appRunProcessAndWait(Tool(), {"0", "two words", "$HOME", "; echo x", ""}, Work());
    EXPECT_TRUE(R.bStarted);
    EXPECT_EQ(R.ExitCode, 0);
    EXPECT_EQ(Scratch.Read("work dir/out.txt"),
              "[0]\n[two words]\n[$HOME]\n[; echo x]\n[]\n" + Work() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), Before);
}

TEST_F(ProcessTest, TheChildsEndIsReported)
{
    struct FCase
    {
        const char* Argument;
        int32 Code;
    };
    for (const FCase& C : {FCase{"0", 0}, FCase{"3", 3}, FCase{"255", 255}, FCase{"kill", -1}})
    {
        const FProcessResult R = appRunProcessAndWait(Tool(), {C.Argument}, Work());
        EXPECT_TRUE(R.bStarted) << C.Argument;
        EXPECT_EQ(R.ExitCode, C.Code) << C.Argument;
    }
}

// What cannot run says why: a missing program, one without the execute
// bit, a missing folder; a program is never looked for in PATH.
TEST_F(ProcessTest, WhatCannotRunIsNotStartedWithAReason)
{
    Scratch.Write("plain.txt", "text\n");
    const std::string Missing = (Scratch.Path / "missing").string();
    const std::string Plain = (Scratch.Path / "plain.txt").string();
    struct FCase
    {
        std::string Program;
        std::string Folder;
        const char* Reason;
    };
    for (const FCase& C : {FCase{Missing, Work(), "No such file"}, FCase{Plain, Work(), "Permission denied"},
                           FCase{Tool(), Work() + "/none", "No such file"}, FCase{"sh", "", "No such file"}})
    {
        const FProcessResult R = appRunProcessAndWait(C.Program, {"0"}, C.Folder);
        EXPECT_FALSE(R.bStarted) << C.Program;
        EXPECT_EQ(R.ExitCode, -1);
        EXPECT_NE(R.Error.ToUtf8().find(C.Reason), std::string::npos) << R.Error.ToUtf8();
        EXPECT_EQ(R.Error.ToUtf8().rfind("cannot run " + C.Program, 0), 0u) << R.Error.ToUtf8();
    }
}
