/*
 * Runs the PellDependPackage commandlet on small saved packages and checks the text list it writes
 * for each one: the package itself and, after a tab, the packages that loading it brought into
 * memory. The fixture saves packages that refer to one another and then empties memory, because a
 * package that is already loaded is not listed. Tests start a run with RunCommandlet and read the
 * lists back with Lines. The last test calls the line encoder directly, without a run.
 */
#include "PackageToolsFixture.h"

#include "Development/Src/QuorEditor/PackageTools/DependPackage.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Lib alone; User and User2 each refer to Lib; Deep refers to User.
class DependPackageTest : public FPackageToolsTest
{
protected:
    void SetUp() override
    {
        FPackageToolsTest::SetUp();
        WriteThings("Lib", {{"Item", 1}});
        UPackage* Lib = Load("Lib");
        for (const char* Name : {"User", "User2"})
        {
            UPackage* User = CreatePackage(FString::FromUtf8(Name));
            auto* T = ConstructObject<UPkgToolThing>(User, FName(TEXT("Holder")), RF_Public | RF_Standalone);
            // The reference to an object in Lib is what makes the saved package load Lib with it.
            T->Ref = FindObject<UPkgToolThing>(Lib, TEXT("Item"));
            ASSERT_TRUE(SavePackage(User, CookedPath(Name)));
        }
        UPackage* Deep = CreatePackage(TEXT("Deep"));
        auto* D = ConstructObject<UPkgToolThing>(Deep, FName(TEXT("Top")), RF_Public | RF_Standalone);
        // User is still in memory from the loop above, so it is found without a load. Deep never
        // names Lib; it reaches it only through User.
        D->Ref = FindObject<UPkgToolThing>(FindObject<UPackage>(nullptr, TEXT("User")), TEXT("Holder"));
        ASSERT_TRUE(SavePackage(Deep, CookedPath("Deep")));
        // Without this the packages made here would count as loaded beforehand and would be
        // missing from the lists.
        DropAll();
    }
    // The list's lines (CR LF checked), sorted: our object table order is
    // the order the packages were made in.
    TArray<std::string> Lines(const char* Name) const
    {
        const std::string Text = ReadFile(Dir.Path / "deps" / (std::string(Name) + ".txt"));
        TArray<std::string> Out;
        size_t Start = 0;
        // Each turn takes the text up to the next CR LF and moves Start past both characters. A
        // last line without CR LF leaves Start short of the end, which the check below reports.
        for (size_t End; (End = Text.find("\r\n", Start)) != std::string::npos; Start = End + 2)
            Out.push_back(Text.substr(Start, End - Start));
        EXPECT_EQ(Start, Text.size()) << "every line ends with CR LF";
        std::sort(Out.begin(), Out.end());
        return Out;
    }
    static FString OutDir() { return TEXT("..\\deps"); }
};
} // namespace

TEST_F(DependPackageTest, EachListNamesThePackagesItsLoadBroughtIn)
{
    // A package that cannot be found is passed over: the exit code stays 0 and no list is written
    // for it.
    EXPECT_EQ(RunCommandlet(TEXT("PellDependPackage ") + OutDir() + TEXT(" Deep User2 Lib Missing")), 0);
    EXPECT_EQ(Lines("Deep"), (TArray<std::string>{"\tLib", "\tUser", "Deep"}));
    // Every package starts from a collection, so a shared one is listed again.
    EXPECT_EQ(Lines("User2"), (TArray<std::string>{"\tLib", "User2"}));
    EXPECT_EQ(Lines("Lib"), (TArray<std::string>{"Lib"}));
    EXPECT_FALSE(fs::exists(Dir.Path / "deps" / "Missing.txt"));
}

TEST_F(DependPackageTest, APackageInMemoryBeforehandIsNoDependency)
{
    UPackage* Lib = Load("Lib");
    ASSERT_NE(Lib, nullptr);
    // The run begins with a garbage collection; the root keeps Lib in memory through it, so
    // loading User does not bring Lib in.
    Lib->AddToRoot();
    // The folder is given with a trailing slash here, which must lead to the same place.
    EXPECT_EQ(RunCommandlet(TEXT("PellDependPackage ") + OutDir() + TEXT("/ User")), 0);
    EXPECT_EQ(Lines("User"), (TArray<std::string>{"User"}));
}

TEST_F(DependPackageTest, AListThatCannotBeWrittenIsAnError)
{
    Dir.Write("deps/User.txt", "old\r\n");
    SetReadOnly(Dir.Path / "deps" / "User.txt", true);
    Dir.Write("plainfile", "x");
    struct FCase
    {
        const char* What;
        FString Line;
        int32 Expected;
    };
    // An empty command line and a folder without packages are no errors. In the read-only case Lib
    // comes after User, which shows that the run goes on after a list fails.
    const FCase Cases[] = {
        {"nothing to do", TEXT("PellDependPackage"), 0},
        {"no package", TEXT("PellDependPackage ") + OutDir(), 0},
        {"read-only list", TEXT("PellDependPackage ") + OutDir() + TEXT(" User Lib"), 1},
        {"folder is a file", TEXT("PellDependPackage ..\\plainfile Lib"),
         1},
        {"a name that leaves the folder", TEXT("PellDependPackage ") + OutDir() + TEXT(" ..\\QuorGame\\CookedPC\\Lib.upk"), 1},
    };
    for (const FCase& C : Cases)
    {
        // The capture lives for one case, so errors of one run do not count for the next. Errors
        // are expected exactly where the exit code is not 0.
        FLogCapture Errors(NAME_Error);
        EXPECT_EQ(RunCommandlet(C.Line), C.Expected) << C.What;
        EXPECT_EQ(Errors.Lines.empty(), C.Expected == 0) << C.What;
    }
    EXPECT_EQ(ReadFile(Dir.Path / "deps" / "User.txt"), "old\r\n");
    // The other package of that run was still written.
    EXPECT_EQ(Lines("Lib"), (TArray<std::string>{"Lib"}));
    SetReadOnly(Dir.Path / "deps" / "User.txt", false);
}

TEST(DependPackageLines, CharactersAreBytesAndLinesEndWithCrLf)
{
    // Each character becomes one byte: é is 0xE9 and fits, while 日 lies above 255 and is written
    // as 127.
    const TArray<uint8> Bytes = PellDependPackage_EncodeLines({FString(u"Pkg"), FString(u"\té"), FString(u"日x")});
    EXPECT_EQ(Bytes, (TArray<uint8>{'P', 'k', 'g', '\r', '\n', '\t', 0xE9, '\r', '\n', 127, 'x', '\r', '\n'}));
}
