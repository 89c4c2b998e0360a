#include <gtest/gtest.h>

#include "EngineHooks/Integration/EngineGameClasses.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"
#include "EngineHooks/Integration/GameRegistrants.h"
#include "Platform/Engine/Engine.h"

#include <set>
#include <string>
#include <vector>

namespace
{
std::string Utf8(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

FString ObjectName(const TCHAR* ClassName)
{
    return FString(ClassName + 1);
}

std::vector<const FClassListRow*> ClassRows(const FClassList& List)
{
    std::vector<const FClassListRow*> Rows;
    for (const FClassListRow& Row : List.Rows)
        if (Row.Step == EClassListStep::Class)
            Rows.push_back(&Row);
    return Rows;
}

std::string RegistrantNames(const TArray<FEngineRegistrant>& List)
{
    std::string Names;
    for (const FEngineRegistrant& R : List)
        Names += (Names.empty() ? "" : " ") + R.Name.ToUtf8();
    return Names;
}

// ---- The game's classes of "Engine" ----

TEST(EngineGameClassListTest, HoldsTheGameClassesInOrder)
{
    const FClassList List = GetEnginePackageGameClassList();
    EXPECT_EQ(Utf8(List.Package), "Engine");
    const std::vector<const FClassListRow*> Rows = ClassRows(List);
    ASSERT_EQ(Rows.size(), 86u);
    EXPECT_EQ(List.Rows.size(), Rows.size()) << "no natives are appended by this list";
    const std::pair<size_t, const char*> Cases[] = {
        {0, "UQvLevelInitializer"},
        {1, "UAnimNodeBlendQuor"},
        {7, "USkelControlSingleBoneQuor"},
        {8, "UInterpTrackAimLookAtQuor"},
        {55, "UInterpTrackVfxMapColor"},
        {56, "UMaterialExpressionVFXBGColor"},
        {73, "UOrvoSeqEvent_Hit"},
        {84, "USeqAct_ToggleHidden"},
        {85, "USeqCond_QuorPlayerMoveCondition"},
    };
    for (const auto& [At, Name] : Cases)
        EXPECT_EQ(Utf8(Rows[At]->ClassName), Name);
    for (const FClassListRow* Row : Rows)
        EXPECT_EQ(Utf8(Row->ConfigName), "Engine") << Utf8(Row->ClassName);
}

TEST(EngineGameClassListTest, ClassesAreUniqueAndApartFromTheModulesPackages)
{
    std::vector<FString> ModuleObjectNames;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
            ModuleObjectNames.push_back(ObjectName(Row->ClassName));
    std::set<std::string> Seen;
    for (const FClassListRow* Row : ClassRows(GetEnginePackageGameClassList()))
    {
        const std::string Name = Utf8(Row->ClassName);
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Seen.insert(Name).second) << "listed twice";
        for (const FString& Other : ModuleObjectNames)
            EXPECT_FALSE(Other.Equals(ObjectName(Row->ClassName)));
        for (int32 N = 0; N < NAME_FixedCount; ++N)
            EXPECT_FALSE(ObjectName(Row->ClassName).Equals(FName::GetEntry(N)));
    }
}

TEST(EngineGameClassListTest, NoGameClassTakesTheNameOfAnEngineClass)
{
    appRegisterEngineClasses();
    for (const FClassListRow* Row : ClassRows(GetEnginePackageGameClassList()))
    {
        UClass* Found = FindClass(TEXT("Engine.") + ObjectName(Row->ClassName));
        // Only the game class itself, once built, answers to its name.
        EXPECT_TRUE(!Found || (Row->StaticClassFn && Found == Row->StaticClassFn())) << Utf8(Row->ClassName);
    }
}

TEST(EngineGameClassListTest, RegistrantObtainsBuiltClassesAndAppendsTheParticleComponentsLookup)
{
    const size_t Before = GetNativeLookups().size();
    int32 Count = int32(Before);
    RegisterEnginePackageGameClasses(Count);
    EXPECT_EQ(Count, int32(Before) + 1);
    ASSERT_EQ(GetNativeLookups().size(), Before + 1);
    EXPECT_EQ(GetNativeLookups()[Before], &EngineNativeLookup_UParticleSystemComponent);
    for (const FClassListRow* Row : ClassRows(GetEnginePackageGameClassList()))
        if (Row->StaticClassFn)
        {
            EXPECT_EQ(Row->StaticClassFn()->GetPackageName(), FName(NAME_Engine)) << Utf8(Row->ClassName);
            EXPECT_EQ(FindClass(TEXT("Engine.") + ObjectName(Row->ClassName)), Row->StaticClassFn());
        }
}

// ---- The engine's registrant lists ----

TEST(GameRegistrantsTest, RunInTheEnginesOrder)
{
    const TArray<FEngineRegistrant> Classes = GetGameClassRegistrants();
    const TArray<FEngineRegistrant> Names = GetGameNameRegistrants();
    EXPECT_EQ(RegistrantNames(Classes), "Engine QuorGame QuorEditor OnlineSubsystemPC");
    EXPECT_EQ(RegistrantNames(Names), "QuorGame QuorEditor OnlineSubsystemPC");
    for (const FEngineRegistrant& R : Classes)
        EXPECT_TRUE(static_cast<bool>(R.Register)) << R.Name.ToUtf8();
    for (const FEngineRegistrant& R : Names)
        EXPECT_TRUE(static_cast<bool>(R.Register)) << R.Name.ToUtf8();
}

TEST(GameRegistrantsTest, ClassPassAppendsTheModulesLookupsAndNamePassSetsItsNames)
{
    QuorGame_InitWindowNativeHandlers();
    const size_t Before = GetNativeLookups().size();
    for (const FEngineRegistrant& R : GetGameClassRegistrants())
        R.Register();
    const std::span<const std::string_view> Classes = QuorGame_GetNativeClasses();
    // The engine package's one lookup (the particle component's), then the module's.
    ASSERT_EQ(GetNativeLookups().size(), Before + 1 + Classes.size());
    for (size_t K = 0; K < Classes.size(); ++K)
        EXPECT_EQ(GetNativeLookups()[Before + 1 + K], QuorGame_GetNativeLookup(Classes[K])) << Classes[K];
    EXPECT_NE(FindNativeByLookupText("intAQuorBattleexecTickBattle"), nullptr);
    EXPECT_NE(FindNativeByLookupText("intUPellMapManagerexecCleanup"), nullptr);

    for (const FEngineRegistrant& R : GetGameNameRegistrants())
        R.Register();
    EXPECT_EQ(QUORGAME_UpdateKeyData, FName(TEXT("UpdateKeyData"), FNAME_Find));
    EXPECT_FALSE(QUORGAME_UpdateKeyData.IsNone());
}
} // namespace
