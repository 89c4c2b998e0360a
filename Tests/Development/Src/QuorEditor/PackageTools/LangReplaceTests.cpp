/*
 * Runs the QuorLangReplace commandlet, which rewrites a package's imports from names with one
 * language suffix to the same names with another and saves the package in place. The fixture saves
 * a Scene package that refers to one localised and one plain package, and the values 1, 2 and 3
 * tell which object a reference leads to after a reload. Memory is dropped between a run and a
 * check, so that the result comes from the saved file. The suffix rule itself is tested on its
 * own, without packages.
 */
#include "PackageToolsFixture.h"

#include "Development/Src/QuorEditor/PackageTools/LangReplace.h"
#include "Platform/Engine/EngineGlobals.h"

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// VOICE_JA and VOICE_US each hold "Line"; Scene refers to VOICE_JA.Line and
// to Plain.Item (no suffix).
class LangReplaceTest : public FPackageToolsTest
{
protected:
    void SetUp() override
    {
        FPackageToolsTest::SetUp();
        // The language is global state, so it is kept here and put back in TearDown. JA is set so
        // that a run with another key has something to restore.
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("JA"));
        WriteThings("VOICE_JA", {{"Line", 1}});
        WriteThings("VOICE_US", {{"Line", 2}});
        WriteThings("Plain", {{"Item", 3}});
        UPackage* Scene = CreatePackage(TEXT("Scene"));
        auto* T = ConstructObject<UPkgToolThing>(Scene, FName(TEXT("Cue")), RF_Public | RF_Standalone);
        T->Ref = FindObject<UPkgToolThing>(Load("VOICE_JA"), TEXT("Line"));
        auto* P = ConstructObject<UPkgToolThing>(Scene, FName(TEXT("Prop")), RF_Public | RF_Standalone);
        P->Ref = FindObject<UPkgToolThing>(Load("Plain"), TEXT("Item"));
        ASSERT_TRUE(SavePackage(Scene, CookedPath("Scene")));
        DropAll();
    }
    void TearDown() override
    {
        appSetLanguage(SavedLanguage);
        FPackageToolsTest::TearDown();
    }
    // Loads Scene if needed and follows Cue's reference: 1 means VOICE_JA, 2 means VOICE_US, and
    // -1 that the cue or its target was not found.
    static int32 CueValue()
    {
        auto* Cue = LoadObject<UPkgToolThing>(TEXT("Scene"), TEXT("Cue"));
        return Cue && Cue->Ref ? static_cast<UPkgToolThing*>(Cue->Ref)->Value : -1;
    }
    FString SavedLanguage;
};
} // namespace

TEST(LangReplaceSuffix, OnlyATrailingUnderscoreAndLanguageCodeIsReplaced)
{
    struct FCase
    {
        const char16_t* Name;
        const char16_t* Key;
        const char16_t* Expected; // null: no suffix
    };
    // The code is matched in any case, but the new one is written as the key gives it: line_ja
    // becomes line_US. Only the last suffix changes, so A_us_it becomes A_us_FR. KO is not one of
    // the known codes, and _JAPAN only begins like one.
    const FCase Cases[] = {
        {u"VOICE_JA", u"US", u"VOICE_US"},
        {u"line_ja", u"US", u"line_US"},
        {u"Menu_Fr", u"DE", u"Menu_DE"},
        {u"A_es", u"JA", u"A_JA"},
        {u"A_us_it", u"FR", u"A_us_FR"},
        {u"VOICE_JAPAN", u"US", nullptr},
        {u"VOICE-JA", u"US", nullptr},
        {u"VOICEJA", u"US", nullptr},
        {u"VOICE_KO", u"US", nullptr},
        {u"Core", u"US", nullptr},
    };
    for (const FCase& C : Cases)
    {
        FString Out;
        EXPECT_EQ(QuorLangReplace_ReplaceSuffix(FString(C.Name), FString(C.Key), Out), C.Expected != nullptr)
            << FString(C.Name).ToUtf8();
        // The output text is compared only where a replacement is expected.
        if (C.Expected)
        {
            EXPECT_EQ(Out.ToUtf8(), FString(C.Expected).ToUtf8());
        }
    }
}

TEST_F(LangReplaceTest, ThePackageIsSavedReferringToTheTargetLanguage)
{
    EXPECT_EQ(CueValue(), 1);
    // The check above loaded Scene and VOICE_JA; the run should start from the files.
    DropAll();
    // The second pass runs on the package the first one saved. It already refers to VOICE_US, and
    // the run must still succeed and leave it so.
    for (const TCHAR* Options : {TEXT(" -noautoexit"), TEXT("")})
    {
        FLogCapture Log(AnyLogCategory);
        // The key is typed in lower case and logged as US, so it is put in upper case before it is
        // compared with the codes.
        EXPECT_EQ(RunCommandlet(TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk us") + FString(Options)), 0);
        // The language was the key's for the run and is back afterwards.
        EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
        EXPECT_TRUE(Log.Has("        US =? US"));
        EXPECT_TRUE(Log.Has("        ok!"));
        EXPECT_TRUE(Log.Has("[QuorLangReplace] Complete"));
        DropAll();
        EXPECT_EQ(CueValue(), 2);
        auto* Prop = LoadObject<UPkgToolThing>(TEXT("Scene"), TEXT("Prop"));
        ASSERT_NE(Prop, nullptr);
        // Plain has no language suffix, so its import must come through the rewrite unchanged.
        EXPECT_EQ(static_cast<UPkgToolThing*>(Prop->Ref)->Value, 3);
        DropAll();
    }
}

TEST_F(LangReplaceTest, TheImportRowsAndTheirRewritesAreLogged)
{
    FLogCapture Log(AnyLogCategory);
    EXPECT_EQ(RunCommandlet(TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk Us -noautoexit")), 0);
    EXPECT_TRUE(Log.Contains("NameMap = VOICE_JA"));
    EXPECT_TRUE(Log.Contains("ImportMap(0) > Core / Package / VOICE_JA"));
    EXPECT_TRUE(Log.Has("        ObjectName / VOICE_JA -> VOICE_US"));
    // The class package column of an import must not be logged as rewritten; only the object name
    // is.
    EXPECT_FALSE(Log.Contains("ClassPackage / "));
    EXPECT_TRUE(Log.Has("    Exec OpenPackage. ..\\QuorGame\\CookedPC\\Scene.upk"));
    EXPECT_TRUE(Log.Has("    Exec SavePackage. ..\\QuorGame\\CookedPC\\Scene.upk"));
}

TEST_F(LangReplaceTest, ErrorsEndTheRunBeforeAnythingIsSaved)
{
    // The bytes on disk are kept, so that a failed run can be shown to have left the file exactly
    // as it was.
    const std::string Before = ReadFile(Cooked() / "Scene.upk");
    struct FCase
    {
        const char* What;
        const TCHAR* Line;
        bool bReadOnly;
        const char* Logged;
    };
    // The logged texts have to match to the letter, spelling included. The last two cases differ
    // only in the option: without check-out the run stops at the read-only file, with it at the
    // missing source control.
    const FCase Cases[] = {
        {"one token", TEXT("QuorLangReplace Scene.upk"), false, "QuorLangReplace TargetPackageFile.upk TargetLangKey(JA)"},
        {"three tokens", TEXT("QuorLangReplace a b c"), false, "--------------------------------- Help"},
        {"no file", TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Nope.upk US"), false,
         "    ERROR: Target File not exist! (..\\QuorGame\\CookedPC\\Nope.upk)"},
        {"unknown key", TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk xx"), false,
         "    ERROR: [XX] is unknown langage keyword!"},
        {"read-only", TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk US -noautoexit"), true,
         "    ERROR: Couldn't write! (read only)"},
        {"read-only, check-out asked", TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk US -autocheckout"),
         true, "    ERROR: Couldn't create SourceControlIntegration!"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // The flag is set for each case and removed after the run, so the next case starts from a
        // writable file.
        SetReadOnly(Cooked() / "Scene.upk", C.bReadOnly);
        FLogCapture Log(AnyLogCategory);
        EXPECT_EQ(RunCommandlet(C.Line), -1);
        EXPECT_TRUE(Log.Contains(C.Logged)) << Log.All();
        EXPECT_FALSE(Log.Contains("[QuorLangReplace] Complete"));
        // The language must be back even when the run ends early.
        EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
        SetReadOnly(Cooked() / "Scene.upk", false);
        EXPECT_EQ(ReadFile(Cooked() / "Scene.upk"), Before);
        DropAll();
    }
    // An unknown key is refused after every code was tried.
    FLogCapture Log(AnyLogCategory);
    RunCommandlet(TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Scene.upk xx"));
    for (const char* Code : {"JA", "US", "FR", "DE", "IT", "ES"})
        EXPECT_TRUE(Log.Has(std::string("        ") + Code + " =? XX")) << Code;
}

TEST_F(LangReplaceTest, APackageWithoutLocalisedImportsIsStillSaved)
{
    const fs::file_time_type Before = fs::last_write_time(Cooked() / "Plain.upk");
    // The file is dated back one hour so that a new save shows even with coarse file times: from
    // 12:00 it goes to 11:00, and any save made now is later than that.
    fs::last_write_time(Cooked() / "Plain.upk", Before - std::chrono::hours(1));
    EXPECT_EQ(RunCommandlet(TEXT("QuorLangReplace ..\\QuorGame\\CookedPC\\Plain.upk FR -noautoexit")), 0);
    EXPECT_GT(fs::last_write_time(Cooked() / "Plain.upk"), Before - std::chrono::hours(1));
    DropAll();
    // The save must keep the content: the item still loads with its value.
    EXPECT_EQ(LoadObject<UPkgToolThing>(TEXT("Plain"), TEXT("Item"))->Value, 3);
}
