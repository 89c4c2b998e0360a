// What the battle track tests share: the battle calls recorded (with
// scripted answers), a battle host and battle effect actor, and two battle
// pawns as the play's caster and target.
#pragma once

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <functional>
#include <map>
#include <string>

class FVorlBattleTrackTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        RegisterBattleTrackKinds();
        FVorlTest::SetUp();
        SavedLinks = VorlBattleCallLinks();
        VorlBattleCallLinks().Call = [this](const char* Name, const int32* Args, int32 Count, int32& Result)
        {
            std::string Call = std::string(Name) + "(";
            for (int32 I = 0; I < Count; ++I)
                Call += (I ? "," : "") + std::to_string(Args[I]);
            Calls.push_back(Call + ")");
            if (OnCall)
                OnCall(Name);
            const auto Answer = Answers.find(Name);
            Result = Answer != Answers.end() ? Answer->second : 0;
            return true;
        };
        bSavedEditor = GIsEditor;
        GIsEditor = false;
        GVorlStageEnd = 0;
        GCurrentHitRoot = nullptr;
        Caster = MakePawn(3);
        Target = MakePawn(7);
    }
    void TearDown() override
    {
        VorlBattleCallLinks() = SavedLinks;
        GIsEditor = bSavedEditor;
        GVorlStageEnd = 0;
        GCurrentHitRoot = nullptr;
        FVorlTest::TearDown();
    }

    AQuorPawnBase* MakePawn(int32 Unit)
    {
        auto* Pawn = Keep(World->SpawnActor<AQuorPawnBase>());
        Pawn->UnitIndex = Unit;
        return Pawn;
    }
    // The battle host and the battle effect actor of the world.
    AVFXBattleActor* MakeBattle()
    {
        FVFXVorlManager::SpawnQuorBattle();
        return FVFXVorlManager::ResetBattleActor();
    }
    // With bHost the battle host and actor exist, else the world has no host.
    void UseBattle(bool bHost)
    {
        if (bHost)
            MakeBattle();
        else
            FVFXVorlManager::DestroyQuorBattle();
    }
    FVorlPlayParam Request() const
    {
        FVorlPlayParam R;
        R.Caster = Caster;
        R.Target = Target;
        return R;
    }

    TArray<std::string> Calls;                           // "Name(a,b,...)" in call order
    std::map<std::string, int32> Answers;                // by function name; 0 otherwise
    std::function<void(const std::string& Name)> OnCall; // inside each call
    AQuorPawnBase* Caster = nullptr;
    AQuorPawnBase* Target = nullptr;

private:
    FVorlBattleCallLinks SavedLinks;
    bool bSavedEditor = false;
};
