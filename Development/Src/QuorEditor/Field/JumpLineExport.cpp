#include "Development/Src/QuorEditor/Field/JumpLineExport.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UExportJumpLinesCommandlet)

namespace
{
const TCHAR* const LineEnd = TEXT("\r\n");

// The levels of the world: the persistent one, then the streamed ones.
TArray<ULevel*> _Levels(UWorld* World)
{
    TArray<ULevel*> Levels;
    if (World->GetPersistentLevel())
        Levels.push_back(World->GetPersistentLevel());
    for (ULevel* Level : World->GetStreamingLevels())
        Levels.push_back(Level);
    return Levels;
}

// Whether a level's kind (the last part of its label) is a field level's.
bool _IsFieldLevel(const ULevel* Level)
{
    const FString Kind = SplitMapLabel(Level->LevelName.ToString()).Kind;
    return Kind.StartsWith(TEXT("MP")) || Kind.StartsWith(TEXT("QE")) || Kind.StartsWith(TEXT("EV"));
}

// Calls Preview on every dummy of the field levels; the count.
int32 _PreviewFieldDummies(UWorld* World, const std::function<void(AActor*)>& Preview,
                           const std::function<void(ULevel*)>& BeforeLevel = {})
{
    const FQuorDummyPreviewSlots& Slots = GetDummyPreviewSlots();
    int32 Count = 0;
    if (!World)
        return 0;
    for (ULevel* Level : _Levels(World))
    {
        if (BeforeLevel)
            BeforeLevel(Level);
        if (!_IsFieldLevel(Level))
            continue;
        for (AActor* Actor : Level->Actors)
            if (Actor && !Actor->bDeleteMe && Slots.IsDummy && Slots.IsDummy(Actor))
            {
                if (Preview)
                    Preview(Actor);
                ++Count;
            }
    }
    return Count;
}
} // namespace

FString JumpLine_MakeTable(UWorld* World)
{
    FString Text = FString(TEXT(";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2")) + LineEnd;
    if (!World)
        return Text;
    for (AActor* Actor : World->GetActors())
    {
        const AQuorDirectionalVolume* Volume = Cast<AQuorDirectionalVolume>(Actor);
        if (!Volume || Volume->bDeleteMe)
            continue;
        FVector A, B;
        Volume->GetJumpLine(A, B);
        const FString Map = GetObjectMapName(Volume).Left(8);
        Text += FString::Printf(TEXT("%s,%d,%s,%d,%d,%d,%d"), *Map, Volume->VolumeID, *Volume->JumpLabel,
                                int32(A.X), int32(A.Y), int32(B.X), int32(B.Y)) +
                LineEnd;
    }
    return Text;
}

bool Editor_ExportJumpLines(UWorld* World)
{
    UQuorField* Field = GQuorField;
    if (!Field || !Field->Tables.Locations.IsLoaded() ||
        !Field->Tables.Locations.CurrentKey.Equals(Field->CurrentMapName))
        return false;
    const FString Path = FString::Printf(TEXT("..\\QuorGame\\Jumpline\\%s.csv"), *Field->CurrentMapName);
    GFileManager->Delete(Path);
    if (!GFileManager->SaveStringToFile(JumpLine_MakeTable(World), Path))
    {
        GLog->Logf(NAME_Error, TEXT("ExportJumpLines: cannot write %s"), *Path);
        return false;
    }
    return true;
}

FQuorDummyPreviewSlots& GetDummyPreviewSlots()
{
    static FQuorDummyPreviewSlots Slots;
    return Slots;
}

int32 Editor_PreviewDummies(UWorld* World)
{
    return _PreviewFieldDummies(World, GetDummyPreviewSlots().PreviewDummy);
}

int32 Editor_PreviewDummyModels(UWorld* World)
{
    if (!World)
        return 0;
    UQuorField* Field = GQuorField ? GQuorField : CreateQuorField();
    Field->Tables.LoadGlobalTables();
    return _PreviewFieldDummies(World, GetDummyPreviewSlots().PreviewDummyModel,
                                [Field](ULevel* Level)
                                { Field->EnterMap(Level->LevelName.ToString().Left(8)); });
}

int32 UExportJumpLinesCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.empty())
    {
        GLog->Logf(NAME_Error, TEXT("ExportJumpLines: a map is needed (ExportJumpLines <map>)"));
        return 1;
    }
    appRegisterEngineClasses();
    UQuorBinaryResource::StaticClass();
    UQuorField::StaticClass();
    AQuorFieldPlayerStart::StaticClass();
    AQuorDirectionalVolume::StaticClass();
    UObject::StaticInitClasses();
    FString Error;
    UWorld* World = UWorld::LoadMap(Tokens[0], Error);
    if (!World)
    {
        GLog->Logf(NAME_Error, TEXT("ExportJumpLines: %s: %s"), *Tokens[0], *Error);
        return 1;
    }
    World->AddToRoot();
    UWorld* const OldWorld = GWorld;
    GWorld = World;
    UQuorField* Field = CreateQuorField();
    Field->Tables.LoadGlobalTables();
    Field->EnterMap(GetMapBaseName(Tokens[0] + TEXT(".")).Left(8));
    const bool bWritten = Editor_ExportJumpLines(World);
    if (!bWritten)
        GLog->Logf(NAME_Error, TEXT("ExportJumpLines: %s has no location row, or the table was not written"),
                   *Field->CurrentMapName);
    GWorld = OldWorld;
    World->RemoveFromRoot();
    return bWritten ? 0 : 1;
}
