// The battle header generation: the sheet ids, the row structs and the label
// defines that the game's code is built with.
#pragma once

#include "Platform/Editor/Commandlet.h"

// Writes, under the generated-source root (PlanData_GetGeneratedSourceDir),
// "QuorGame\Inc\QuorPlanDataID.h", "QuorGame\Inc\QuorPlanDataHead.h",
// "QuorGame\Inc\QuorPlanLabelDefine.h", "QuorGame\Classes\QuorPlanDataBase.uc"
// and one "QuorGame\Classes\QuorPlanData<sheet>.uci" per sheet flagged
// "#EXPORTUCI", from the base sheet files. A file is rewritten only when its
// text changes. Answers 0 when every file was written and no compiler message
// was reported, 1 otherwise; when a base file cannot be read nothing is written.
int32 PlanData_MakeBattleHead();

class UOrvoQuorPlanBattleHeadMakeCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoQuorPlanBattleHeadMakeCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // "[-source=<dir>] [-out=<dir>]": runs PlanData_MakeBattleHead.
    int32 Main(const FString& Params) override;
};
