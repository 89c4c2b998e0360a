// What the timeline built-in tests share: a battle sheet set and a recording
// built-in table over a world with the timeline manager, a battle host with
// unit pawns, a battle host view that logs what it is asked, the game's
// EF_QJ_BTL_01 timelines compiled from the content, and timeline names put
// into the sheets' string table.
#pragma once

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/Builtins/VFXVorlBuiltins.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlContent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The battle host's operations as text, in order ("step" left out).
struct FVorlLoggingHost : FVorlBattleHostView
{
    void InitBattle() override { Log.push_back("init"); }
    void EndBattle() override { Log.push_back("end"); }
    void SetLodAndShadowMode(int32 Mode) override { Log.push_back("lod " + std::to_string(Mode)); }
    AActor* SwapInDemisePawn(int32 Unit) override
    {
        Log.push_back("swap " + std::to_string(Unit));
        return Replacement;
    }
    void MarkDyingPawn(AActor* Pawn) override
    {
        Log.push_back(Pawn == Replacement ? "dying replacement" : "dying");
    }
    void SetMoveCameraForceUnit(int32 Unit) override { Log.push_back("follow " + std::to_string(Unit)); }
    void StartUnionRun(int32 Union) override { Log.push_back("run " + std::to_string(Union)); }
    void StopUnionRun(int32 Union) override { Log.push_back("stop " + std::to_string(Union)); }
    void EndUnitPawnVorls() override { Log.push_back("end pawn plays"); }

    std::vector<std::string> Log;
    AActor* Replacement = nullptr;
};

// The content's EF_QJ_BTL_01, compiled into Dir and loaded.
inline void VorlBuiltins_LoadBattleTimelines(const std::filesystem::path& Dir)
{
    const FString Source =
        FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/Timelines/EF_QJ_BTL_01.t3d");
    const FString Out = FString::FromUtf8((Dir / "EF_QJ_BTL_01.upk").string());
    FString Error;
    ASSERT_TRUE(CompileVorlPackage(Source, Out, Error)) << Error.ToUtf8();
    UPackage* Package = LoadPackage(Out, &Error);
    ASSERT_NE(Package, nullptr) << Error.ToUtf8();
}

// The timelines of EF_QJ_BTL_01 freed.
inline void VorlBuiltins_UnloadBattleTimelines()
{
    if (UPackage* Package = FindObject<UPackage>(nullptr, TEXT("EF_QJ_BTL_01")))
        UObject::StaticDestroyObject(Package);
}

class FVorlBuiltinsTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        Sheets = std::make_unique<FBattleFixture>();
        Builtins = std::make_unique<FRecordingBuiltins>();
        ResetVorlBuiltinState();
        FVFXVorlManager::GetBattleCamera()->BattleHost = &Host;
        Global = FVFXVorlManager::GetVFXGlobalActor();
        ASSERT_NE(Global, nullptr);
        LoadBattleTimelines();
    }
    void TearDown() override
    {
        Builtins.reset();
        // The plays end before the timelines (and their tracks) go.
        const TArray<UVFXVorlComponent*> Running = FVFXVorlManager::GetRunningVorls();
        for (UVFXVorlComponent* Play : Running)
            FVFXVorlManager::EndVorl(Play);
        VorlBuiltins_UnloadBattleTimelines();
        ResetVorlBuiltinState();
        FVorlResourceTest::TearDown();
        Sheets.reset();
    }

    void LoadBattleTimelines() { VorlBuiltins_LoadBattleTimelines(Scratch.Path); }

    // A battle host with a pawn in each of the given unit slots.
    AQuorBattle* MakeHost(const std::vector<int32>& PawnSlots)
    {
        AQuorBattle* Battle = FVFXVorlManager::SpawnQuorBattle();
        for (int32 Slot : PawnSlots)
            Battle->UnitPawns[Slot] = Keep(ConstructObject<AQuorPawnBase>());
        return Battle;
    }
    AActor* Pawn(int32 Slot) const
    {
        AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
        return Battle ? static_cast<AActor*>(Battle->GetUnitPawn(Slot)) : nullptr;
    }

    int32 Text(const std::string& Value)
    {
        TArray<uint8> Bytes(Value.begin(), Value.end());
        Bytes.push_back(0);
        Sheets->Set->StringTable.push_back(Bytes);
        return int32(Sheets->Set->StringTable.size()) - 1;
    }
    // Timeline names (and hide radii) into rows of define_effect_name.
    void EffectNames(const std::vector<std::string>& Names, uint8 HideRadius = 0)
    {
        using FRow = FQuorPlanDatadefine_effect_nameSt;
        Sheets->Rows<FRow>(PLANDTID_define_effect_name, int32(Names.size()));
        for (size_t I = 0; I < Names.size(); ++I)
        {
            FRow& R = Sheets->Row<FRow>(PLANDTID_define_effect_name, int32(I));
            R.km_StrNo_vorl_name = Text(Names[I]);
            R.km_popup_type = -1;
            R.km_hide_radius = HideRadius;
        }
    }
    // A sheet of the set given named 32-bit columns ("$" a string column) and
    // rows of values (numbers, or the texts of string columns).
    void NamedSheet(const char* Name, const std::vector<std::string>& Columns,
                    const std::vector<std::vector<std::string>>& Rows)
    {
        FQuorPlanSheet& S = Sheets->Set->Sheets[size_t(Sheets->Set->FindSheet(FString::FromUtf8(Name)))];
        SetVorlSheetColumns(S, Columns);
        S.RowCount = int32(Rows.size());
        S.Rows.assign(size_t(S.RowSize) * Rows.size(), 0);
        S.Labels.assign(Rows.size(), FName());
        for (size_t R = 0; R < Rows.size(); ++R)
            for (size_t I = 0; I < Rows[R].size() && I < Columns.size(); ++I)
            {
                const int32 V = Columns[I][0] == '$' ? Text(Rows[R][I]) : std::stoi(Rows[R][I]);
                std::memcpy(S.GetRow(int32(R)) + 4 * I, &V, 4);
            }
    }

    // The running play of a handle, or null.
    static UVFXVorlComponent* Play(int32 Handle)
    {
        return Handle > 0 ? FVFXVorlManager::FindRunningVorl(Handle) : nullptr;
    }
    static std::string AssetName(int32 Handle)
    {
        UVFXVorlComponent* P = Play(Handle);
        return P && P->Asset ? P->Asset->GetPathName().ToUtf8() : std::string("(none)");
    }

    std::unique_ptr<FBattleFixture> Sheets;
    std::unique_ptr<FRecordingBuiltins> Builtins;
    FVorlLoggingHost Host;
    AVFXGlobalActor* Global = nullptr;
};
