// The Zev actions' tests: the Kismet world with the window manager up, a
// sheet set of empty catalogue sheets, and the battle-function calls
// recorded ("Name(1,2)") and answered from a table (0 unless set).
#pragma once

#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

#include <map>
#include <string>
#include <vector>

class FZevActionTest : public FKismetWorldTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UQuorPlanDataBase::StaticClass(), UPellWindowManager::StaticClass()})
            (void)C;
        FKismetWorldTest::SetUp();
        Windows = UPellWindowManager::CreateInstance();
        Sheets = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Sheets->AddToRoot();
        Builder.Set = Sheets;
        Builder.AddCatalogue();
        PlanData_SetSheetSet(Sheets);
        Answers["Script_PartySet_IsLoadFinish"] = 1;
        ZevAction_GetLinks().CallBattleFunction =
            [this](const char* Name, const int32* Values, int32 Count, int32& Result)
        {
            std::string Call = std::string(Name) + "(";
            for (int32 I = 0; I < Count; ++I)
                Call += (I ? "," : "") + std::to_string(Values[I]);
            Calls.push_back(Call + ")");
            const auto It = Answers.find(Name);
            Result = It != Answers.end() ? It->second : 0;
            return true;
        };
    }
    void TearDown() override
    {
        ZevAction_GetLinks() = {};
        PlanData_SetSheetSet(nullptr);
        Sheets->RemoveFromRoot();
        UPellWindowManager::DestroyInstance();
        FKismetWorldTest::TearDown();
    }

    // Rows labelled Labels, in order, in sheet Id.
    void Label(int32 Id, std::initializer_list<const TCHAR*> Labels)
    {
        Builder.SetRows(Id, 4, int32(Labels.size()));
        Builder.SetLabels(Id, Labels);
    }
    // An impulse on input 0 of Op, then the frame it runs in.
    void Impulse(USequenceOp* Op, int32 In = 0)
    {
        ASSERT_TRUE(Sequence->QueueImpulse(Op, In));
        Sequence->UpdateOp(0.1f);
    }
    void Frame() { Sequence->UpdateOp(0.1f); }
    // The calls recorded since the last look, cleared.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> Out;
        Out.swap(Calls);
        return Out;
    }
    // The calls of Name among those recorded (left in place).
    std::vector<std::string> CallsOf(const std::string& Name) const
    {
        std::vector<std::string> Out;
        for (const std::string& C : Calls)
            if (C.rfind(Name + "(", 0) == 0)
                Out.push_back(C);
        return Out;
    }

    UPellWindowManager* Windows = nullptr;
    UQuorPlanDataBase* Sheets = nullptr;
    FPlanDataBuilder Builder{nullptr};
    std::vector<std::string> Calls;
    std::map<std::string, int32, std::less<>> Answers;
};

using Strings = std::vector<std::string>;
