// QuorBin2Upk run by name as the editor program runs it: arguments, the
// sample folder end to end, the language of one entry, and what a failed
// entry leaves behind.
#include "Development/Src/QuorEditor/BinToPackage/QuorBin2Upk.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/Factory.h"
#include "Tests/Launch/Editor/EditorProgramTest.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Imports ".probe" files as binary resources and notes the engine's
// language at each import.
class UBin2UpkProbeFactory : public UFactory
{
    DECLARE_CLASS(UBin2UpkProbeFactory, UFactory, CLASS_None, EditorTests)

public:
    UBin2UpkProbeFactory()
    {
        // Together with the class and the format below, this lets an import of a ".probe" file
        // reach this factory. The format text is the extension, a semicolon and a description.
        bEditorImport = true;
        SupportedClass = UQuorBinaryResource::StaticClass();
        Formats = {FString(TEXT("probe;language probe"))};
    }
    UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject*,
                              const TCHAR*, const uint8*, const uint8*) override
    {
        // The language is read inside the import itself, the only moment at which a switch made
        // for one entry can be observed.
        Languages.push_back(appGetLanguage().ToUtf8());
        // The file's bytes are ignored; the tests that use this factory care about the language
        // and not about the content.
        return FindOrMakeFactoryAsset<UQuorBinaryResource>(Class, InParent, Name, Flags);
    }
    // Static, so that tests can read it without holding the factory object that did the import. It
    // outlives a test, which is why SetUp clears it.
    static inline std::vector<std::string> Languages;
};
} // namespace

IMPLEMENT_CLASS(UBin2UpkProbeFactory)

namespace
{
// Reads in binary mode so that no line end is translated. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const fs::path& File)
{
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

std::string Bytes(const TArray<uint8>& Data)
{
    return std::string(Data.begin(), Data.end());
}

// Gives each test its own scratch folder as the base directory and "JA" as the starting language,
// so that relative paths and language switches have a known origin. Run() leaves the log in Lines
// and ErrorLines for the checks that follow it.
class QuorBin2UpkTest : public FEditorProgramTest
{
protected:
    void SetUp() override
    {
        // Saved before the switch on the next line, otherwise TearDown would put back "JA" instead
        // of the language the process had.
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("JA"));
        GFileManager->SetBaseDir(FString::FromUtf8(Dir.Path.string()));
        UBin2UpkProbeFactory::Languages.clear();
    }
    void TearDown() override
    {
        // Packages live in a process-wide object table, so those left by one test would be found
        // by the next one that uses the same name, such as P.
        DropPackages();
        GFileManager->SetBaseDir(FString());
        appSetLanguage(SavedLanguage);
    }

    // Runs "QuorBin2Upk <Args>" and keeps what it logged.
    int32 Run(const std::u16string& Args)
    {
        // Two captures run side by side: one takes the lines of any category, the other only
        // errors, so a test can tell a line that was logged from one that was reported as an
        // error.
        Log = std::make_unique<FLogCapture>(AnyLogCategory, ELogEcho::Mute);
        Errors = std::make_unique<FLogCapture>(NAME_Error, ELogEcho::Keep);
        const int32 Result = RunCommandlet(FString(u"QuorBin2Upk ") + FString(Args));
        // The swap moves the previous run's lines into the captures, which are destroyed just
        // below, so the two vectors describe only the latest run.
        Log->Lines.swap(Lines);
        Errors->Lines.swap(ErrorLines);
        Log.reset();
        Errors.reset();
        return Result;
    }
    // Compares whole lines, including the leading blanks, so an expected text must carry the exact
    // indentation of the log.
    int Count(const std::string& Line) const { return int(std::count(Lines.begin(), Lines.end(), Line)); }
    bool Has(const std::string& Line) const { return Count(Line) > 0; }

    // The package's file read anew (the one in memory dropped first).
    UPackage* Reload(const char16_t* Name, const char16_t* Path)
    {
        if (UPackage* InMemory = FindObject<UPackage>(nullptr, FString(Name)))
            UObject::StaticDestroyObject(InMemory);
        return LoadPackage(FString(Path));
    }
    template <class T> T* Find(UPackage* Package, const char16_t* Path)
    {
        // A package that failed to load gives null here, so the test fails at its own check
        // instead of on a null package.
        return Package ? FindObject<T>(Package, FString(Path)) : nullptr;
    }

    void DropPackages()
    {
        // A test that creates a package under a new name has to add it to this list, or the
        // package stays in memory after the test.
        for (const char16_t* Name :
             {u"BIN_SAMPLE", u"MSG_SAMPLE_US", u"P", u"P_US", u"Q_fr", u"MIX", u"D", u"OK"})
            if (UPackage* P = FindObject<UPackage>(nullptr, FString(Name)))
                UObject::StaticDestroyObject(P);
    }

    void Write(const std::string& Rel, std::string_view Bytes) const { Dir.Write(Rel, Bytes); }

    FTestScratchDir Dir{"bin2upk"};
    std::vector<std::string> Lines;
    std::vector<std::string> ErrorLines;

private:
    std::unique_ptr<FLogCapture> Log;
    std::unique_ptr<FLogCapture> Errors;
    FString SavedLanguage;
};

TEST_F(QuorBin2UpkTest, ArgumentsThatNameNoRunAnswerMinusOne)
{
    // One argument is taken as a list file and two as a source and a target. The extension is
    // judged on the last part of the path: "lists.lst\list.txt" is refused although its folder
    // ends in ".lst". The answer -1 means the run never started, unlike the 1 of a run with failed
    // entries.
    const std::pair<std::u16string, std::string> Cases[] = {
        {u"", "Warning: token num is not 2 (0)"},
        {u"a.bin P.upk extra", "Warning: token num is not 2 (3)"},
        {u"list.txt", "Warning: is this list file? (list.txt)"},
        {u"lists.lst\\list.txt", "Warning: is this list file? (lists.lst\\list.txt)"},
        {u"missing.lst", "    ERROR: couldn't open list file! (missing.lst)"},
    };
    for (const auto& [Args, Line] : Cases)
    {
        SCOPED_TRACE(FString(Args).ToUtf8());
        EXPECT_EQ(Run(Args), -1);
        EXPECT_TRUE(Has(Line));
        EXPECT_FALSE(Has("[QuorBin2Upk] complete"));
    }
    // Nobody sees a box in an unattended run: the usage is in the log.
    Run(u"");
    EXPECT_TRUE(Has("QuorGame.exe QuorBin2Upk WorkListFile.lst [option]"));
    EXPECT_TRUE(Has("    AddBinFile.*** , TargetUpkFile.upk , , ResourceName"));
    // A refused call must not leave a file or folder behind.
    EXPECT_TRUE(fs::is_empty(Dir.Path));
}

TEST_F(QuorBin2UpkTest, TheSampleFolderImportsIntoItsPackages)
{
    const fs::path Samples = fs::path(VDK_FIXTURE_DIR) / "Editor" / "Bin2Upk";
    // Without the recursive option only the files directly in the folder are copied. Working on a
    // copy keeps the imports from writing into the fixture folder.
    fs::copy(Samples, Dir.Path / "Samples");

    // The list's folder holds the sources and the targets; "..\Samples\..."
    // reaches the list through a folder name with dots.
    fs::create_directories(Dir.Path / "work");
    // The base directory is moved beside the samples, so the list is reached through ".." and its
    // folder differs from the current one.
    GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "work").string()));
    ASSERT_EQ(Run(u"..\\Samples\\Bin2Upk.lst"), 0);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(ErrorLines.empty()) << ErrorLines.front();
    EXPECT_TRUE(Has("[QuorBin2Upk] start"));
    EXPECT_TRUE(Has("    list data num = 3"));
    // The first entry as the log shows it.
    const std::vector<std::string> Block = {
        "    ----------------------------------------------------------------------",
        "         SrcBinaryFileName: FieldTable.bin",
        "        AddPackageFileName: out\\BIN_SAMPLE.upk",
        "            BinaryBaseName: FieldTable (bin)",
        "           PackageBaseName: BIN_SAMPLE (upk)",
        "    GroupName/ResourceName: --- / FieldTable",
    };
    // The search needs the block's lines next to each other and in this order, which separate
    // Has() checks would not show.
    const auto At = std::search(Lines.begin(), Lines.end(), Block.begin(), Block.end());
    EXPECT_NE(At, Lines.end());
    // Two entries of one package make it once and save it each time.
    EXPECT_EQ(Count("        exec CreatePackage because not exist. BIN_SAMPLE"), 1);
    // The list has three entries, two of them for BIN_SAMPLE, so three saves go with one creation
    // of that package.
    EXPECT_EQ(Count("        complete Save."), 3);
    EXPECT_EQ(Lines.back(), "[QuorBin2Upk] complete");
    // The entry for MSG_SAMPLE_US switches the language because of its suffix; after the run it
    // has to be back at the starting one.
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");

    // The packages are looked for under Samples, since targets are resolved from the list's folder
    // and not from the base directory "work".
    UPackage* Bin = Reload(u"BIN_SAMPLE", u"..\\Samples\\out\\BIN_SAMPLE.upk");
    UQuorBinaryResource* Field = Find<UQuorBinaryResource>(Bin, u"FieldTable");
    // The object is named by the list's resource field: ShopTable.bin becomes ShopTable_00, and
    // SYS_MSG.msg below becomes SystemMessage.
    UQuorBinaryResource* Shop = Find<UQuorBinaryResource>(Bin, u"ShopTable_00");
    ASSERT_NE(Field, nullptr);
    ASSERT_NE(Shop, nullptr);
    EXPECT_EQ(Bytes(Field->BinaryData), ReadBytes(Samples / "FieldTable.bin"));
    EXPECT_EQ(Bytes(Shop->BinaryData), ReadBytes(Samples / "ShopTable.bin"));
    UPackage* Msg = Reload(u"MSG_SAMPLE_US", u"..\\Samples\\out\\MSG_SAMPLE_US.upk");
    UQuorMessageResource* Text = Find<UQuorMessageResource>(Msg, u"SystemMessage");
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Bytes(Text->MessageData), ReadBytes(Samples / "SYS_MSG.msg"));
}

TEST_F(QuorBin2UpkTest, ATargetWithALanguageSuffixImportsInThatLanguageOnly)
{
    for (const char* Name : {"a.probe", "b.probe", "c.probe"})
        Write(Name, "x");
    // The entry without a suffix stands between two that have one, so a language left over from
    // the first would show up as "US" in second place. The third also covers a lower-case suffix
    // and a target in a subfolder.
    Write("lang.lst", "a.probe , P_US.upk\nb.probe , P.upk\nc.probe , sub\\Q_fr.upk\n");
    ASSERT_EQ(Run(u"lang.lst"), 0);
    EXPECT_EQ(UBin2UpkProbeFactory::Languages, (std::vector<std::string>{"US", "JA", "FR"}));
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
}

TEST_F(QuorBin2UpkTest, EachEntryTakesItsOwnExtension)
{
    const fs::path Samples = fs::path(VDK_FIXTURE_DIR) / "Editor" / "Bin2Upk";
    fs::copy_file(Samples / "FieldTable.bin", Dir.Path / "t.bin");
    fs::copy_file(Samples / "SYS_MSG.msg", Dir.Path / "m.msg");
    // Both lines go to the same package, so the class of each object can only follow from the
    // extension of its own source. Picking the importer once per run or per package would fail
    // here.
    Write("mix.lst", "t.bin , MIX.upk\nm.msg , MIX.upk\n");
    ASSERT_EQ(Run(u"mix.lst"), 0);
    EXPECT_TRUE(Has("            BinaryBaseName: t (bin)"));
    EXPECT_TRUE(Has("            BinaryBaseName: m (msg)"));
    UPackage* Mix = Reload(u"MIX", u"MIX.upk");
    EXPECT_NE(Find<UQuorBinaryResource>(Mix, u"t"), nullptr);
    EXPECT_NE(Find<UQuorMessageResource>(Mix, u"m"), nullptr);
}

TEST_F(QuorBin2UpkTest, DirectModeTakesTheGroupAndResourceSwitches)
{
    // The length is given because the data contains a zero byte; built from the bare literal, the
    // string would end after two bytes.
    Write("data.bin", std::string("\x01\x02\x00\x03", 4));
    Write("Tables.bin", "tables");
    // This first import creates D and the object Tables, which the next run uses as its group.
    ASSERT_EQ(Run(u"Tables.bin out\\D.upk"), 0);
    EXPECT_TRUE(Has("        exec CreatePackage because not exist. D"));
    // The group is an object the package holds; the import keeps the rest.
    ASSERT_EQ(Run(u"data.bin out\\D.upk -group=Tables -resource=Prices"), 0);
    EXPECT_TRUE(Has("    GroupName/ResourceName: Tables / Prices"));
    EXPECT_FALSE(Has("        exec CreatePackage because not exist. D"));
    // Here the group is a path of two objects and no resource is given, so the new object is
    // called "data" after its source and ends up as Tables.Prices.data.
    ASSERT_EQ(Run(u"data.bin out\\D.upk -group=Tables.Prices"), 0);
    UPackage* D = Reload(u"D", u"out\\D.upk");
    UQuorBinaryResource* Prices = Find<UQuorBinaryResource>(D, u"Tables.Prices");
    ASSERT_NE(Prices, nullptr);
    // Prices is read from the file after the third import has saved the package again, which shows
    // that adding an object keeps the bytes of those already there.
    EXPECT_EQ(Bytes(Prices->BinaryData), std::string("\x01\x02\x00\x03", 4));
    EXPECT_NE(Find<UQuorBinaryResource>(D, u"Tables"), nullptr);
    EXPECT_NE(Find<UQuorBinaryResource>(D, u"Tables.Prices.data"), nullptr);
}

TEST_F(QuorBin2UpkTest, AFailedEntryEndsOnlyItself)
{
    Write("ok.bin", "ok");
    Write("notes.doc", "text");
    // Each line but the last fails for a different reason: no source file, an extension without an
    // importer, too few fields, a blank in the object name, an empty part in the group, a group
    // the package does not hold, and a target outside the folder. The good line comes last, so it
    // succeeds only if none of them ends the run.
    Write("fail.lst", "missing.bin , P.upk\n"
                      "notes.doc , P.upk\n"
                      "only.bin\n"
                      "ok.bin , P.upk , , bad name\n"
                      "ok.bin , P.upk , a..b\n"
                      "ok.bin , P.upk , NoSuch\n"
                      "ok.bin , ..\\P.upk\n"
                      "ok.bin , OK.upk\n");
    // The run goes through; the errors it reported make it fail.
    EXPECT_EQ(Run(u"fail.lst"), 1);
    const std::vector<std::string> Expected = {
        "    lst format error -> only.bin",
        "    ERROR: import file not exist! (missing.bin)",
        "        ERROR: import file ext(doc) is not allow!",
    };
    for (const std::string& Line : Expected)
        EXPECT_TRUE(std::count(ErrorLines.begin(), ErrorLines.end(), Line)) << Line;
    // The allowed extensions, on the line after.
    const auto NotAllowed = std::find(Lines.begin(), Lines.end(), Expected[2]);
    // Asserted because the line after the match is read next.
    ASSERT_NE(NotAllowed, Lines.end());
    const std::string Allowed = *(NotAllowed + 1);
    // rfind with position 0 tests whether the line starts with the 18 blanks; the same 18 are cut
    // off before the names are searched.
    EXPECT_EQ(Allowed.rfind("                  ", 0), 0u);
    // Commas are put around both the list and the name, so "bin" matches only as a complete item
    // and not as a part of a longer extension. "probe" comes from this test's factory, so the list
    // follows the registered importers.
    for (const char* Ext : {"bin", "msg", "txt", "jxx", "btx", "probe"})
        EXPECT_NE(("," + Allowed.substr(18) + ",").find(std::string(",") + Ext + ","), std::string::npos)
            << Ext;
    EXPECT_TRUE(Has("        ERROR: \"bad name\" is not an object name!"));
    EXPECT_TRUE(Has("        ERROR: \"a..b\" is not a group name!"));
    EXPECT_TRUE(Has("        ERROR: P has no NoSuch to hold the new object!"));
    EXPECT_TRUE(Has("        ERROR: ..\\P.upk leaves its folder"));
    EXPECT_TRUE(Has("[QuorBin2Upk] complete"));
    // Only the last entry wrote a package.
    EXPECT_FALSE(fs::exists(Dir.Path / "P.upk"));
    // The entry for "..\P.upk" would have landed in the parent of the scratch folder, so that
    // place is checked too.
    EXPECT_FALSE(fs::exists(Dir.Path.parent_path() / "P.upk"));
    EXPECT_NE(Find<UQuorBinaryResource>(Reload(u"OK", u"OK.upk"), u"ok"), nullptr);
}

TEST_F(QuorBin2UpkTest, AReadOnlyTargetIsLeftAsItIs)
{
    Write("a.bin", "first");
    ASSERT_EQ(Run(u"a.bin P.upk"), 0);
    const fs::path File = Dir.Path / "P.upk";
    const std::string Before = ReadBytes(File);
    // Removing all three write bits makes the file read-only, whichever of them the platform looks
    // at.
    fs::permissions(File, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // With P gone from memory, the next run starts from the read-only file on disk, as a new
    // session would.
    DropPackages();
    Write("b.bin", "second");

    EXPECT_EQ(Run(u"b.bin P.upk"), 1);
    EXPECT_TRUE(Has("        ERROR: couldn't write! (read only)"));
    // Source control is not part of this editor: the file stays read-only.
    EXPECT_EQ(Run(u"b.bin P.upk -autocheckout"), 1);
    EXPECT_TRUE(Has("    setup SourceControl."));
    EXPECT_TRUE(Has("        start Auto Checkout."));
    EXPECT_TRUE(Has("        ERROR: try checkout ok, but read only still!"));
    // Checked after both attempts: neither the plain run nor the one with the checkout switch may
    // have changed a byte.
    EXPECT_EQ(ReadBytes(File), Before);
    fs::permissions(File, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(QuorBin2UpkTest, APackageOpenFromAnotherFileIsNotWrittenElsewhere)
{
    Write("a.bin", "a");
    Write("b.bin", "b");
    // Both targets give the package name P, though they lie in different folders. Once the first
    // entry has been saved, P in memory belongs to one\P.upk, and saving it as two\P.upk would put
    // the contents of "a" into the second file as well.
    Write("two.lst", "a.bin , one\\P.upk\nb.bin , two\\P.upk\n");
    EXPECT_EQ(Run(u"two.lst"), 1);
    EXPECT_TRUE(Has("        ERROR: the package P is open from .\\one\\P.upk!"));
    EXPECT_TRUE(fs::exists(Dir.Path / "one" / "P.upk"));
    EXPECT_FALSE(fs::exists(Dir.Path / "two" / "P.upk"));
}

TEST_F(QuorBin2UpkTest, ATargetThatDoesNotLoadIsKept)
{
    Write("a.bin", "data");
    // The target exists but is no package. Treating a failed load like a missing file would create
    // a new package and overwrite it, so the run has to stop before the save.
    Write("P.upk", "not a package");
    EXPECT_EQ(Run(u"a.bin P.upk"), 1);
    EXPECT_FALSE(Has("        start Save."));
    EXPECT_EQ(ReadBytes(Dir.Path / "P.upk"), "not a package");
}
} // namespace
