#include "EngineTestTree.h"
#include "PackageTestKit.h"

#include "Platform/Engine/Font.h"

#include <string>
#include <vector>

namespace
{
class FontTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        FPackageTestKit Kit(Root);
        FPackageTestKit::Write(TEXT("EngineFonts"), {{UFont::StaticClass(), TEXT("SmallFont")},
                                                     {UWorld::StaticClass(), TEXT("NotAFont")}});
    }
    void TearDown() override
    {
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }
    static int WarningCount(const FCategoryLogCapture& Log)
    {
        int N = 0;
        for (const std::string& L : Log.Lines)
            N += L.rfind("Warning: ", 0) == 0;
        return N;
    }
};

struct FFontCase
{
    const char* Label;
    const TCHAR* Package;
    const TCHAR* Object;
    bool bLoads;
    const char* Warning; // text the one warning line holds; null when none is expected
};

TEST_F(FontTest, LoadsByPackageAndObjectNameAndRefusesWhatIsNoFont)
{
    const std::vector<FFontCase> Cases = {
        {"font", TEXT("EngineFonts"), TEXT("SmallFont"), true, nullptr},
        {"any case", TEXT("enginefonts"), TEXT("smallfont"), true, nullptr},
        {"package without a file", TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"), false,
         "no package QUOR_FONT_00_JA"},
        {"object missing", TEXT("EngineFonts"), TEXT("LargeFont"), false, "no such object"},
        {"object of another class", TEXT("EngineFonts"), TEXT("NotAFont"), false, "not a Font"},
    };
    for (const FFontCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        FCategoryLogCapture Log;
        UFont* Font = UFont::Load(C.Package, C.Object);
        EXPECT_EQ(Font != nullptr, C.bLoads);
        if (Font)
        {
            EXPECT_EQ(Font->GetPathName().ToUtf8(), "EngineFonts.SmallFont");
            EXPECT_EQ(UFont::Load(C.Package, C.Object), Font); // loaded once, found afterwards
        }
        if (C.Warning)
        {
            ASSERT_EQ(WarningCount(Log), 1);
            EXPECT_NE(Log.Lines.back().find(C.Warning), std::string::npos) << Log.Lines.back();
        }
        else
        {
            EXPECT_EQ(WarningCount(Log), 0);
        }
    }
}

TEST_F(FontTest, FontPackageMadeInMemoryNeedsNoFile)
{
    UPackage* Package = CreatePackage(TEXT("QUOR_FONT_00_INTER"));
    UFont* Made = ConstructObject<UFont>(Package, FName(TEXT("ta_fo_Bangle_18_03")));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(UFont::Load(TEXT("QUOR_FONT_00_INTER"), TEXT("ta_fo_Bangle_18_03")), Made);
}
} // namespace
