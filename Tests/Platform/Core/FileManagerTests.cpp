/*
 * Runs the global file manager against a scratch directory tree and checks the result on disk.
 * Game paths use either slash and any letter case, and relative ones start from the Binaries
 * folder under Root. Each test first lays out its files, then calls GFileManager with a
 * differently spelled path, and then reads the tree back directly. Writers put their data in a
 * temporary file beside the target and replace the target only on Close, so several tests look at
 * the folder both before and after that call.
 */
#include "Platform/Core/FileManager.h"

#include "TestScratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// Adds nothing to FScratchDirTest; it only gives these tests a suite name of their own.
class FFileManagerTest : public FScratchDirTest
{
};

TEST_F(FFileManagerTest, GamePathsMapWithoutCase)
{
    // The files must exist before any path is mapped, since the right letter case is taken from
    // the names on disk.
    Write("QuorGame/Config/x.ini", "A");
    Write("Logs/old.log", "L");
    const std::string R = Root.string();
    // The ".." stays in the result, while "." and doubled separators are dropped. Each part is
    // matched against the disk in turn: "quorgame" becomes "QuorGame" even when what follows is
    // new, but below "Missing" there is nothing to match, so "config" keeps its lower case.
    const struct
    {
        const TCHAR* GamePath;
        std::string Native;
    } Cases[] = {
        {u"..\\QuorGame\\Config\\x.ini", R + "/Binaries/../QuorGame/Config/x.ini"},
        {u"..\\QUORGAME\\config\\X.INI", R + "/Binaries/../QuorGame/Config/x.ini"},
        {u"../quorgame/CONFIG/x.ini", R + "/Binaries/../QuorGame/Config/x.ini"},
        {u"..\\\\Logs\\.\\OLD.log", R + "/Binaries/../Logs/old.log"},
        // Missing parts are kept as written.
        {u"..\\quorgame\\NewDir\\New.ini", R + "/Binaries/../QuorGame/NewDir/New.ini"},
        {u"..\\Missing\\config\\x.ini", R + "/Binaries/../Missing/config/x.ini"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(GFileManager->ToNativePath(C.GamePath), C.Native) << FString(C.GamePath).ToUtf8();
    EXPECT_TRUE(GFileManager->FileExists(u"..\\QUORGAME\\config\\X.INI"));
    // A directory is not a file, although the path exists.
    EXPECT_FALSE(GFileManager->FileExists(u"..\\QuorGame\\Config"));
    EXPECT_TRUE(GFileManager->DirectoryExists(u"..\\quorgame\\config"));
    EXPECT_EQ(GFileManager->FileSize(u"..\\quorgame\\config\\x.ini"), 1);
    // -1 means there is no such file, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(GFileManager->FileSize(u"..\\quorgame\\config\\none.ini"), -1);
    // A path that begins with a slash is already native and is not placed under Binaries.
    EXPECT_EQ(GFileManager->ToNativePath(u"/tmp"), "/tmp");
}

TEST_F(FFileManagerTest, WriterReplacesOnlyOnClose)
{
    Write("QuorGame/Config/x.ini", "old");
    {
        std::unique_ptr<FArchive> W = GFileManager->CreateFileWriter(u"..\\QUORGAME\\Config\\x.ini");
        ASSERT_TRUE(W);
        char Text[] = "new";
        // The length 3 leaves out the literal's terminating zero.
        W->Serialize(Text, 3);
        // Data that has been serialized but not closed must not show in the target yet.
        EXPECT_EQ(Read("QuorGame/Config/x.ini"), "old");
        // Destroyed without Close: the old file stays and no temporary is left.
    }
    EXPECT_EQ(Read("QuorGame/Config/x.ini"), "old");
    // A count of one shows that the abandoned temporary was deleted along with its writer.
    EXPECT_EQ(CountFiles(), 1u);

    std::unique_ptr<FArchive> W = GFileManager->CreateFileWriter(u"..\\QUORGAME\\Config\\x.ini");
    ASSERT_TRUE(W);
    char Text[] = "new";
    W->Serialize(Text, 3);
    EXPECT_TRUE(W->Close());
    EXPECT_EQ(Read("QuorGame/Config/x.ini"), "new");
    EXPECT_EQ(CountFiles(), 1u);
}

// Temporary files left by a writer that died (same pid, the counters that
// come next) neither block a write nor stay; a live writer's temporary, a
// name taken by a directory and other files are left alone.
TEST_F(FFileManagerTest, StaleTemporariesNeverBlockAWriteAndAreSwept)
{
    Write("QuorGame/Config/x.ini", "old");
    const std::filesystem::path Dir = Root / "QuorGame/Config";
    // Stays open through the whole test, so its temporary is in use while the later save sweeps
    // the folder.
    std::unique_ptr<FArchive> Live = GFileManager->CreateFileWriter(u"..\\QuorGame\\Config\\x.ini");
    ASSERT_TRUE(Live);
    std::string LiveTemp;
    // Only the target and the live temporary are in the folder at this point, so whatever is not
    // x.ini is the temporary.
    for (const auto& E : std::filesystem::directory_iterator(Dir))
        if (E.path().filename() != "x.ini")
            LiveTemp = E.path().filename().string();
    const std::string Prefix = "x.ini." + std::to_string(::getpid()) + ".";
    ASSERT_TRUE(LiveTemp.starts_with(Prefix) && LiveTemp.ends_with(".tmp")) << LiveTemp;
    // stoul stops at the first character that is not a digit, so from "7.tmp" it reads 7. The
    // names built from this counter are the ones the next writers would pick.
    const uint32 Counter = uint32(std::stoul(LiveTemp.substr(Prefix.size())));
    auto TempName = [&](uint32 N) { return Prefix + std::to_string(N) + ".tmp"; };

    // A directory on the very next name: the writer can neither create a file there nor clear it
    // away, so it has to move on to another counter.
    std::filesystem::create_directory(Dir / TempName(Counter + 1));
    // Two leftovers with this process's pid and one with another pid; all three follow the
    // temporary name pattern for x.ini.
    const std::string Stale[] = {TempName(Counter + 2), TempName(Counter + 3), "x.ini.1.1.tmp"};
    for (const std::string& Name : Stale)
        Write("QuorGame/Config/" + Name, "half");
    // Near misses that the sweep must skip: the first has no pid and counter, the second belongs
    // to a different target.
    const std::string Kept[] = {"x.ini.backup.tmp", "y.ini." + std::to_string(::getpid()) + ".2.tmp"};
    for (const std::string& Name : Kept)
        Write("QuorGame/Config/" + Name, "keep");

    // One save both gets past the taken names and removes the stale ones.
    ASSERT_TRUE(GFileManager->SaveStringToFile(u"new", u"..\\QuorGame\\Config\\x.ini"));
    EXPECT_EQ(Read("QuorGame/Config/x.ini"), "new");
    for (const std::string& Name : Stale)
        EXPECT_FALSE(std::filesystem::exists(Dir / Name)) << Name;
    for (const std::string& Name : Kept)
        EXPECT_EQ(Read("QuorGame/Config/" + Name), "keep") << Name;
    EXPECT_TRUE(std::filesystem::is_directory(Dir / TempName(Counter + 1)));
    EXPECT_TRUE(std::filesystem::exists(Dir / LiveTemp));

    char Text[] = "live";
    Live->Serialize(Text, 4);
    EXPECT_TRUE(Live->Close());
    // The live writer closes last, so its text replaces the "new" saved in between.
    EXPECT_EQ(Read("QuorGame/Config/x.ini"), "live");
    EXPECT_FALSE(std::filesystem::exists(Dir / LiveTemp));
}

TEST_F(FFileManagerTest, WriterAppendsAndMakesDirectories)
{
    Write("Logs/a.log", "one");
    std::unique_ptr<FArchive> W = GFileManager->CreateFileWriter(u"..\\logs\\A.LOG", true);
    ASSERT_TRUE(W);
    // An appending writer starts at the end of the existing three bytes, not at 0.
    EXPECT_EQ(W->Tell(), 3);
    char Text[] = "two";
    W->Serialize(Text, 3);
    EXPECT_TRUE(W->Close());
    EXPECT_EQ(Read("Logs/a.log"), "onetwo");

    // Neither Deep nor Er exists yet; the save has to create both.
    EXPECT_TRUE(GFileManager->SaveStringToFile(u"同意", u"..\\Deep\\Er\\x.txt"));
    // Exactly six bytes, three per character: the text is stored as UTF-8 with no byte order mark.
    EXPECT_EQ(Read("Deep/Er/x.txt"), "\xE5\x90\x8C\xE6\x84\x8F");
    EXPECT_EQ(GFileManager->CreateFileWriter(u"..\\Deep"), nullptr); // a directory
}

TEST_F(FFileManagerTest, ReaderReportsReadsPastTheEnd)
{
    Write("Binaries/data.bin", std::string("\x01\x02\x03\x04\x05", 5));
    std::unique_ptr<FArchive> R = GFileManager->CreateFileReader(u"DATA.BIN");
    ASSERT_TRUE(R);
    EXPECT_TRUE(R->IsLoading());
    EXPECT_EQ(R->TotalSize(), 5);
    int32 V = 0;
    *R << V;
    // Bytes 01 02 03 04 are read with the lowest byte first.
    EXPECT_EQ(V, 0x04030201);
    EXPECT_FALSE(R->IsError());
    *R << V;
    // Four bytes were wanted and one was left. The read fails as a whole and sets V to 0, so
    // neither the old value nor a partial one remains.
    EXPECT_TRUE(R->IsError());
    EXPECT_EQ(V, 0);
    // Close also reports an earlier read error, so a caller can check once at the end.
    EXPECT_FALSE(R->Close());
    EXPECT_EQ(GFileManager->CreateFileReader(u"missing.bin"), nullptr);
    // "." is the Binaries folder itself, and a directory cannot be opened for reading.
    EXPECT_EQ(GFileManager->CreateFileReader(u"."), nullptr);
}

TEST_F(FFileManagerTest, TextEncodings)
{
    // What each file reads as, unmarked text taken as UTF-8 and one character per byte.
    const struct
    {
        const char* Name;
        // The UTF-16 rows contain zero bytes, so they are built with an explicit length; otherwise
        // the string would end at the first zero.
        std::string Bytes;
        std::u16string Utf8;
        std::u16string Bytewise;
    } Cases[] = {
        {"utf8", "A\xE5\x90\x8C", u"A同", u"A\u00E5\u0090\u008C"},
        {"utf8 bom",
         "\xEF\xBB\xBF"
         "A\xE5\x90\x8C",
         u"A同", u"A同"},
        {"utf16 le",
         std::string("\xFF\xFE"
                     "A\0\x0C\x54",
                     6),
         u"A同", u"A同"},
        {"utf16 be", std::string("\xFE\xFF\0A\x54\x0C", 6), u"A同", u"A同"},
        {"latin-1 byte", "caf\xE9", u"caf\uFFFD", u"caf\u00E9"},
    };
    for (const auto& C : Cases)
    {
        Write("Binaries/t.txt", C.Bytes);
        // Used for both loads, so the second has to replace the text and not add to it. A byte
        // order mark decides the encoding in either mode; only the unmarked rows differ, as with
        // byte E9, which is U+FFFD as UTF-8 and U+00E9 bytewise.
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(Text, u"t.txt")) << C.Name;
        EXPECT_EQ(Text.Str(), C.Utf8) << C.Name;
        ASSERT_TRUE(GFileManager->LoadFileToString(Text, u"t.txt", EUnmarkedText::Bytewise)) << C.Name;
        EXPECT_EQ(Text.Str(), C.Bytewise) << C.Name;
    }
}

TEST_F(FFileManagerTest, DeleteMoveAndFind)
{
    Write("Logs/b.log", "b");
    Write("Logs/A.LOG", "a");
    Write("Logs/c.txt", "c");
    Write("Logs/Sub/d.log", "d");
    // The results are bare names in sorted order, and the pattern ignores case as well. The files
    // were made in the opposite order.
    EXPECT_EQ(GFileManager->FindFiles(u"..\\logs\\*.log"), (TArray<FString>{u"A.LOG", u"b.log"}));
    // Three files; the folder Sub is not counted.
    EXPECT_EQ(GFileManager->FindFiles(u"..\\Logs\\*.*").size(), 3u);
    // The two flags turn files off and directories on.
    EXPECT_EQ(GFileManager->FindFiles(u"..\\Logs\\*", false, true), (TArray<FString>{u"Sub"}));
    EXPECT_EQ(GFileManager->FindFiles(u"..\\Logs\\?.txt"), (TArray<FString>{u"c.txt"}));

    // The destination comes first and the source second. The folder Moved is created on the way.
    EXPECT_TRUE(GFileManager->Move(u"..\\Moved\\c2.txt", u"..\\LOGS\\C.TXT"));
    EXPECT_FALSE(GFileManager->FileExists(u"..\\Logs\\c.txt"));
    EXPECT_EQ(Read("Moved/c2.txt"), "c");
    EXPECT_FALSE(GFileManager->Move(u"..\\x", u"..\\nothing"));

    EXPECT_TRUE(GFileManager->Delete(u"..\\logs\\b.LOG"));
    EXPECT_FALSE(GFileManager->FileExists(u"..\\Logs\\b.log"));
    // Deleting a file that is not there counts as success, whereas a directory is refused.
    EXPECT_TRUE(GFileManager->Delete(u"..\\logs\\never.log"));
    EXPECT_FALSE(GFileManager->Delete(u"..\\logs\\sub"));
    EXPECT_GT(GFileManager->GetFileTimestamp(u"..\\Logs\\a.log"), 1.0e9);
    EXPECT_EQ(GFileManager->GetFileTimestamp(u"..\\Logs\\gone.log"), -1.0);
}

// The permission bits decide, not the caller's rights (tests may run as root).
TEST_F(FFileManagerTest, ReadOnlyFilesByTheirPermissionBits)
{
    namespace fs = std::filesystem;
    Write("Pkg/Open.upk", "o");
    Write("Pkg/Kept.upk", "k");
    // Replaces the whole permission set, which removes every write bit.
    fs::permissions(Root / "Pkg/Kept.upk", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A missing file and a directory both answer false, so false does not mean that the path is a
    // writable file.
    const struct
    {
        const TCHAR* Path;
        bool bReadOnly;
    } Cases[] = {
        {u"..\\Pkg\\Open.upk", false},
        {u"..\\pkg\\KEPT.upk", true},
        {u"..\\Pkg\\Missing.upk", false},
        {u"..\\Pkg", false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(GFileManager->IsReadOnly(C.Path), C.bReadOnly) << FString(C.Path).ToUtf8();
    // Adds the owner's write bit back and leaves the read bits as they are.
    fs::permissions(Root / "Pkg/Kept.upk", fs::perms::owner_write, fs::perm_options::add);
}
} // namespace
