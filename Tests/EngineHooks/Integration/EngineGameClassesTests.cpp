/*
 * Checks the tables that bring the game's classes, native lookups and event names into the
 * engine's registration. Small helpers turn class lists, native tables and registrant lists into
 * strings or row pointers, which the tests compare with literal expectations. The registration
 * tests share one global lookup table, so they either clear it first or measure positions from its
 * current size. The particle component's native table is shared in the same way and keeps a
 * handler that a test puts in until it is given again. The last tests run the registrant lists
 * themselves, the class pass before the name pass.
 */
#include <gtest/gtest.h>

#include "EngineHooks/Integration/EngineGameClasses.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"
#include "EngineHooks/Integration/GameRegistrants.h"
#include "Platform/Engine/Engine.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
std::string Utf8(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

// Skips the first character, the class prefix, because the object system knows a class without it:
// "UQvLevelInitializer" becomes "QvLevelInitializer". The text must hold at least one character.
FString ObjectName(const TCHAR* ClassName)
{
    return FString(ClassName + 1);
}

// Keeps the rows of step Class in list order and drops the native lookups, so the length of the
// result is a count of classes, not of steps.
std::vector<const FClassListRow*> ClassRows(const FClassList& List)
{
    std::vector<const FClassListRow*> Rows;
    for (const FClassListRow& Row : List.Rows)
        if (Row.Step == EClassListStep::Class)
            Rows.push_back(&Row);
    return Rows;
}

// Joins the names with single spaces in list order, so one string comparison checks both the
// content and the order of a registrant list. An empty list gives an empty string.
std::string RegistrantNames(const TArray<FEngineRegistrant>& List)
{
    std::string Names;
    for (const FEngineRegistrant& R : List)
        Names += (Names.empty() ? "" : " ") + R.Name.ToUtf8();
    return Names;
}

// ---- The game's classes of "Engine" ----

// The list's rows as "Class" or "+Class" (a native lookup).
std::vector<std::string> RowNames(const FClassList& List)
{
    std::vector<std::string> Names;
    for (const FClassListRow& Row : List.Rows)
        Names.push_back((Row.Step == EClassListStep::Natives ? "+" : "") + Utf8(Row.ClassName));
    return Names;
}

// The main list's classes come first and the trailing list's after them, 89 + 2 = 91 rows with the
// expectations below. USeqAct_ToggleHidden is among them, so a caller that counts game classes has
// to leave it out.
std::vector<const FClassListRow*> AllClassRows()
{
    std::vector<const FClassListRow*> Rows = ClassRows(GetEnginePackageGameClassList());
    for (const FClassListRow* Row : ClassRows(GetEnginePackageTrailingClassList()))
        Rows.push_back(Row);
    return Rows;
}

TEST(EngineGameClassListTest, HoldsTheGameClassesAndLookupsInTheirPlaces)
{
    const FClassList Main = GetEnginePackageGameClassList();
    const FClassList Trailing = GetEnginePackageTrailingClassList();
    EXPECT_EQ(Utf8(Main.Package), "Engine");
    EXPECT_EQ(Utf8(Trailing.Package), "Engine");
    int32 GameClasses = 0;
    for (const FClassListRow* Row : AllClassRows())
    {
        EXPECT_EQ(Utf8(Row->ConfigName), "Engine") << Utf8(Row->ClassName);
        // USeqAct_ToggleHidden stands in the list without counting as a game class. The 88 of the
        // main list and the 2 of the trailing list give the 90 expected below.
        GameClasses += Utf8(Row->ClassName) == "USeqAct_ToggleHidden" ? 0 : 1;
    }
    EXPECT_EQ(GameClasses, 90);

    const std::vector<std::string> Rows = RowNames(Main);
    ASSERT_EQ(Rows.size(), 93u); // 88 game classes, USeqAct_ToggleHidden, 4 lookups
    // The positions are mostly the ends of runs and the rows around a lookup, so a row inserted,
    // lost or moved shifts at least one of them. A lookup follows its own class directly where
    // that class is listed, as at 7 and 8 or at 80 and 81; the lookups at 2 and 78 belong to
    // classes that have no row of their own in this list.
    const std::pair<size_t, const char*> Cases[] = {
        {0, "UQvLevelInitializer"},
        {1, "AQUORDirectionalLightForMatinee"},
        {2, "+USkeletalMeshComponent"},
        {3, "UAnimNodeBlendQuor"},
        {5, "UAnimNodeExpression"},
        {6, "UAnimNodeExpression4IK"},
        {7, "UAnimNodeQuorBlendPerBone"},
        {8, "+UAnimNodeQuorBlendPerBone"},
        {9, "UAnimNodeQuorChangeRandTime"},
        {12, "USkelControlSingleBoneQuor"},
        {13, "UInterpTrackAimLookAtQuor"},
        {60, "UInterpTrackVfxMapColor"},
        {61, "UMaterialExpressionVFXBGColor"},
        {77, "UMaterialExpressionVFXVector"},
        {78, "+UParticleSystemComponent"},
        {79, "UOrvoSeqEvent_Hit"},
        {80, "UOrvoSeqEvent_HitIndiv"},
        {81, "+UOrvoSeqEvent_HitIndiv"},
        {82, "USeqAct_QuorChangeIdling"},
        {90, "USeqAct_QuorTurn"},
        {91, "USeqAct_ToggleHidden"},
        {92, "USeqCond_QuorPlayerMoveCondition"},
    };
    for (const auto& [At, Name] : Cases)
        EXPECT_EQ(Rows[At], Name) << At;
    EXPECT_EQ(RowNames(Trailing),
              (std::vector<std::string>{"UAnimExpressionAsset", "UQvFBXCameraData", "+UQvFBXCameraData"}));
}

TEST(EngineGameClassListTest, ClassesAreUniqueAndApartFromTheModulesPackages)
{
    // The comparison uses object names because two classes that differ only in their prefix letter
    // would still share one name in the object system.
    std::vector<FString> ModuleObjectNames;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
            ModuleObjectNames.push_back(ObjectName(Row->ClassName));
    std::set<std::string> Seen;
    for (const FClassListRow* Row : AllClassRows())
    {
        const std::string Name = Utf8(Row->ClassName);
        SCOPED_TRACE(Name);
        // The second member of the insert result is false when the name was already in the set, so
        // a class listed in both the main and the trailing list fails here too.
        EXPECT_TRUE(Seen.insert(Name).second) << "listed twice";
        for (const FString& Other : ModuleObjectNames)
            EXPECT_FALSE(Other.Equals(ObjectName(Row->ClassName)));
        // Goes through the fixed name entries by index, so that a class name cannot coincide with
        // a text that the name table already holds at a fixed place.
        for (int32 N = 0; N < NAME_FixedCount; ++N)
            EXPECT_FALSE(ObjectName(Row->ClassName).Equals(FName::GetEntry(N)));
    }
}

// Registers the engine's classes first, since a search before that could miss a clash. A row
// without a StaticClassFn must find nothing at all, while a row with one may find exactly the
// class that its function returns.
TEST(EngineGameClassListTest, NoGameClassTakesTheNameOfAnEngineClass)
{
    appRegisterEngineClasses();
    for (const FClassListRow* Row : AllClassRows())
    {
        UClass* Found = FindClass(TEXT("Engine.") + ObjectName(Row->ClassName));
        // Only the game class itself, once built, answers to its name.
        EXPECT_TRUE(!Found || (Row->StaticClassFn && Found == Row->StaticClassFn())) << Utf8(Row->ClassName);
    }
}

void ParticleNativeA(UObject*, void*) {}
void ParticleNativeB(UObject*, void*) {}

TEST(EngineGameClassListTest, RegistrantStoresTheFiveLookupsInOrderAndObtainsBuiltClasses)
{
    ClearNativeLookups();
    // The count is both input and output: the registrant stores from this slot on and leaves the
    // next free slot behind. Starting at 3, the five lookups take slots 3 to 7 and the count
    // becomes 8.
    int32 Count = 3; // the packages before run first
    RegisterEnginePackageGameClasses(Count);
    EXPECT_EQ(Count, 8);
    ASSERT_EQ(GetNativeLookups().size(), 8u);
    // Each stored function knows its own class's natives only.
    const char* const Texts[] = {
        "intUSkeletalMeshComponentexecQuorFaceFxSetBlendMain",
        "intUAnimNodeQuorBlendPerBoneexecSetMaskWeight", "intUParticleSystemComponentexecPlay",
        "intUOrvoSeqEvent_HitIndivexecCheckHitIndivActivate", "intUQvFBXCameraDataexecCalc"};
    // The particle component's rows are handed over at run time, so the test gives one with a
    // handler of its own. That lookup is the third of the five and so stands at slot 3 + 2 = 5.
    const FNativeTableRow Particle[] = {{"intUParticleSystemComponentexecPlay", &ParticleNativeA}};
    SetParticleSystemComponentNatives(Particle);
    EXPECT_EQ(GetNativeLookups()[5]("intUParticleSystemComponentexecPlay"), &ParticleNativeA);
    // Asks each of the five lookups for the texts of the four other classes, 20 pairs in all. A
    // lookup that answered for a foreign class would hide the proper one behind it, depending on
    // the order of the table.
    for (size_t K = 0; K < 5; ++K)
        for (size_t Other = 0; Other < 5; ++Other)
        {
            if (Other != K)
            {
                EXPECT_EQ(GetNativeLookups()[3 + K](Texts[Other]), nullptr) << K << " " << Other;
            }
        }
    // Rows without a StaticClassFn have no class to obtain and are passed over. For the others,
    // the function and the search by path must lead to the same class object.
    for (const FClassListRow* Row : AllClassRows())
        if (Row->StaticClassFn)
        {
            EXPECT_EQ(Row->StaticClassFn()->GetPackageName(), FName(NAME_Engine)) << Utf8(Row->ClassName);
            EXPECT_EQ(FindClass(TEXT("Engine.") + ObjectName(Row->ClassName)), Row->StaticClassFn());
        }
    EXPECT_EQ(FindClass(TEXT("Engine.QvLevelInitializer")), UQvLevelInitializer::StaticClass());
    ClearNativeLookups();
}

TEST(EngineGameClassListTest, LookupsPastTheSharedTablesEndAreRefusedAndTheRestStays)
{
    ClearNativeLookups();
    // Leaves room for two of the five lookups. With the 400 entries named in the message the count
    // starts at 398, slots 398 and 399 are filled, and the other three lookups each log one error.
    int32 Count = MaxNativeLookups - 2;
    FLogCapture Errors(NAME_Error, ELogEcho::Mute);
    RegisterEnginePackageGameClasses(Count);
    EXPECT_EQ(Count, MaxNativeLookups);
    ASSERT_EQ(GetNativeLookups().size(), size_t(MaxNativeLookups));
    // The first two (the skeletal mesh's, the blend node's) are stored.
    EXPECT_NE(GetNativeLookups()[MaxNativeLookups - 2], nullptr);
    // The two stored entries must differ, which shows that the second lookup got its own slot and
    // the first was not stored twice.
    EXPECT_NE(GetNativeLookups()[MaxNativeLookups - 1], GetNativeLookups()[MaxNativeLookups - 2]);
    EXPECT_EQ(Errors.Count("Native lookup table is full (400 entries): a lookup function is not stored"), 3)
        << Errors.All();
    // The table is full at this point, and a registration in a later test would be refused if it
    // were left so.
    ClearNativeLookups();
}

// ---- Native tables ----

std::vector<std::string> TableTexts(std::string_view Class)
{
    std::vector<std::string> Texts;
    for (const FNativeTableRow& Row : GetEngineNativeTable(Class))
        Texts.push_back(Row.Text);
    return Texts;
}

TEST(EngineNativeTableTest, TablesHoldTheGameNativesInOrder)
{
    const std::vector<std::string> Mesh = TableTexts("USkeletalMeshComponent");
    // The size together with the first and last rows fixes both ends of the table; rows 5 and 12
    // pin two places between them.
    ASSERT_EQ(Mesh.size(), 14u);
    EXPECT_EQ(Mesh[0], "intUSkeletalMeshComponentexecQuorFaceFxSetBlendMain");
    EXPECT_EQ(Mesh[5], "intUSkeletalMeshComponentexecQuorFaceFxBegin");
    EXPECT_EQ(Mesh[12], "intUSkeletalMeshComponentexecAnimControlBegin");
    EXPECT_EQ(Mesh[13], "intUSkeletalMeshComponentexecSetQuorBattleNoFixed");
    EXPECT_EQ(
        TableTexts("UQvFBXCameraData"),
        (std::vector<std::string>{"intUQvFBXCameraDataexecCalc", "intUQvFBXCameraDataexecCalcMatrix",
                                  "intUQvFBXCameraDataexecEvalCurve", "intUQvFBXCameraDataexecFindClip",
                                  "intUQvFBXCameraDataexecFindCamera", "intUQvFBXCameraDataexecFindModel",
                                  "intUQvFBXCameraDataexecGetDuration"}));
    EXPECT_EQ(TableTexts("UAnimNodeQuorBlendPerBone"),
              (std::vector<std::string>{"intUAnimNodeQuorBlendPerBoneexecSetMaskWeight"}));
    // A class without a table gives an empty result, not an error, so a caller can ask for any
    // class name.
    EXPECT_TRUE(TableTexts("UEngine").empty());
}

TEST(EngineNativeTableTest, LookupMatchesTheWholeTextWithCase)
{
    // This table has a single row, so each expected miss below comes from the comparison of the
    // texts and not from another row.
    const std::span<const FNativeTableRow> Table = GetEngineNativeTable("UAnimNodeQuorBlendPerBone");
    const struct
    {
        const char* Text;
        bool bFound;
    } Cases[] = {
        {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeight", true},
        {"intuanimnodequorblendperboneexecsetmaskweight", false},
        {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeigh", false},
        {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeightX", false},
        {"", false},
    };
    // Only the start of the table is passed, without the span's length, so the search has to
    // recognise the end of the rows by itself. The four misses (other case, one letter short, one
    // letter more, empty) run into that end.
    for (const auto& C : Cases)
        EXPECT_EQ(FindNativeTableRow(Table.data(), C.Text) != nullptr, C.bFound) << C.Text;
}

TEST(EngineNativeTableTest, ParticleNativesAreGivenOnceAndResolveThroughTheSharedTable)
{
    // The registrant gives the component's natives, each once.
    ClearNativeLookups();
    EnginePackageGameClassRegistrant();
    std::vector<std::string> Texts = TableTexts("UParticleSystemComponent");
    // Equal sizes, together with every native being found below, show that the table holds no row
    // twice.
    EXPECT_EQ(Texts.size(), GetParticleComponentNatives().size());
    for (const FParticleComponentNative& Native : GetParticleComponentNatives())
        EXPECT_EQ(FindNativeByLookupText(Native.Text), Native.Thunk) << Native.Text;
    // A row given again replaces its handler and adds no row.
    const FNativeTableRow Again[] = {{"intUParticleSystemComponentexecStop", &ParticleNativeB}};
    // Gives a single row. The unchanged size checked below shows that the component's other rows
    // stay and are not replaced by this short list.
    SetParticleSystemComponentNatives(Again);
    Texts = TableTexts("UParticleSystemComponent");
    EXPECT_EQ(std::count(Texts.begin(), Texts.end(), "intUParticleSystemComponentexecStop"), 1);
    EXPECT_EQ(Texts.size(), GetParticleComponentNatives().size());
    EXPECT_EQ(FindNativeByLookupText("intUParticleSystemComponentexecStop"), &ParticleNativeB);
    EXPECT_EQ(FindNativeByLookupText("intUParticleSystemComponentexecstop"), nullptr);
    // Stop still leads to ParticleNativeB here, so the component's natives are registered once
    // more to put the proper handler back for later tests.
    RegisterParticleComponentNatives();
    // The animation classes' natives resolve through their lookups too.
    EXPECT_NE(FindNativeByLookupText("intUAnimNodeQuorBlendPerBoneexecSetMaskWeight"), nullptr);
    ClearNativeLookups();
}

// ---- Event names ----

TEST(EngineGameNamesTest, NameRegistrantSetsTheElevenEventNames)
{
    RegisterEnginePackageNames();
    const FNameList List = GetEnginePackageGameNameList();
    EXPECT_EQ(Utf8(List.Package), "Engine");
    ASSERT_EQ(List.Rows.size(), 11u);
    for (const FScriptNameRow& Row : List.Rows)
    {
        SCOPED_TRACE(Utf8(Row.Text));
        // Without this check the next one could pass for the wrong reason: FNAME_Find gives None
        // for a text that is not in the table, and an unset variable is None as well.
        EXPECT_FALSE(Row.Value->IsNone());
        EXPECT_EQ(*Row.Value, FName(Row.Text, FNAME_Find));
        EXPECT_EQ(Row.Value->ToString(), FString(Row.Text));
    }
    EXPECT_EQ(ENGINE_HitIndiv.ToString().ToUtf8(), "HitIndiv");
    EXPECT_EQ(ENGINE_QuorFaceFxSetBlendMain.ToString().ToUtf8(), "QuorFaceFxSetBlendMain");
}

// ---- The engine's registrant lists ----

TEST(GameRegistrantsTest, RunInTheEnginesOrder)
{
    const TArray<FEngineRegistrant> Classes = GetGameClassRegistrants();
    const TArray<FEngineRegistrant> Names = GetGameNameRegistrants();
    // Both passes list the packages in the same order, with the engine's package first, because
    // its lookups have to be stored ahead of those of the module.
    EXPECT_EQ(RegistrantNames(Classes), "Engine QuorGame QuorEditor OnlineSubsystemPC");
    EXPECT_EQ(RegistrantNames(Names), "Engine QuorGame QuorEditor OnlineSubsystemPC");
    // An empty function object would only fail when the list is run, so each entry is checked for
    // a callable here.
    for (const FEngineRegistrant& R : Classes)
        EXPECT_TRUE(static_cast<bool>(R.Register)) << R.Name.ToUtf8();
    for (const FEngineRegistrant& R : Names)
        EXPECT_TRUE(static_cast<bool>(R.Register)) << R.Name.ToUtf8();
}

TEST(GameRegistrantsTest, ClassPassAppendsTheModulesLookupsAndNamePassSetsItsNames)
{
    QuorGame_InitWindowNativeHandlers();
    // The table is not cleared in this test, so positions count from its present size. The
    // engine's five lookups take Before to Before + 4, and the module's class K lands at Before +
    // 5 + K.
    const size_t Before = GetNativeLookups().size();
    for (const FEngineRegistrant& R : GetGameClassRegistrants())
        R.Register();
    // The engine package's five lookups come before the module's.
    const std::span<const std::string_view> Classes = QuorGame_GetNativeClasses();
    ASSERT_EQ(GetNativeLookups().size(), Before + 5 + Classes.size());
    for (size_t K = 0; K < Classes.size(); ++K)
        EXPECT_EQ(GetNativeLookups()[Before + 5 + K], QuorGame_GetNativeLookup(Classes[K])) << Classes[K];
    // These texts are resolved through the whole shared table, not through one lookup, so they
    // show that the module's lookups can be reached by the general search.
    EXPECT_NE(FindNativeByLookupText("intAQuorBattleexecTickBattle"), nullptr);
    EXPECT_NE(FindNativeByLookupText("intUPellMapManagerexecCleanup"), nullptr);

    for (const FEngineRegistrant& R : GetGameNameRegistrants())
        R.Register();
    EXPECT_EQ(QUORGAME_UpdateKeyData, FName(TEXT("UpdateKeyData"), FNAME_Find));
    EXPECT_FALSE(QUORGAME_UpdateKeyData.IsNone());
    EXPECT_EQ(ENGINE_UnHit, FName(TEXT("UnHit"), FNAME_Find));
    EXPECT_FALSE(ENGINE_UnHit.IsNone());
}
} // namespace
