// The plan-data header generator: "PlanHeadMake [-source=<dir>] [-out=<dir>]"
// writes the sheet headers that the game's battle code is compiled with.
// It links the plan compiler alone, so that the editor program, which
// links the battle code, is not needed to make them. The log goes to
// Logs/OrvoQuorPlanBattleHeadMake.log.
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Engine/EngineGlobals.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    GIsEditor = true;
    GIsGame = false;
    GIsUnattended = true;
    // Each argument is one switch, so a folder may hold white space.
    for (int I = 1; I < argc; ++I)
    {
        const FString Arg = FString::FromUtf8(argv[I]);
        if (std::strncmp(argv[I], "-source=", 8) == 0)
            PlanData_SetSourceDir(Arg.Mid(8));
        else if (std::strncmp(argv[I], "-out=", 5) == 0)
            PlanData_SetGeneratedSourceDir(Arg.Mid(5));
        else
        {
            std::fprintf(stderr, "Usage: PlanHeadMake [-source=<dir>] [-out=<dir>] (not known: %s)\n", argv[I]);
            return 2;
        }
    }
    GLog->OpenFile(TEXT("..\\Logs\\OrvoQuorPlanBattleHeadMake.log"));
    const int32 Result = PlanData_MakeBattleHead();
    GLog->Logf(NAME_Exit, TEXT("Header generation finished with %d"), Result);
    UObject::StaticExit();
    GLog->CloseFile();
    return Result;
}
