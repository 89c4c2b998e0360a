// The field tools of the editor: the jump-line table of a field map, and the
// previews of its dummy pawns (their kind's mesh, or the model their data
// names). The commandlet "ExportJumpLines <map>" writes the table of a map.
#pragma once

#include "Platform/Editor/Commandlet.h"

#include <functional>

class AActor;
class UWorld;

// The table's text: the header line, then one line per directional volume of
// World in actor order; each line ends with "\r\n".
FString JumpLine_MakeTable(UWorld* World);
// Writes "..\QuorGame\Jumpline\<map>.csv" for the field manager's current
// map; nothing (false) without a manager or when its location table is not
// on that map. The old file is deleted first.
bool Editor_ExportJumpLines(UWorld* World);

// How a dummy pawn is previewed: filled by the field pawn spawning code
// (its `Spawn_PreviewDummy` and `Spawn_PreviewDummyModel`); an empty slot
// previews nothing.
struct FQuorDummyPreviewSlots
{
    std::function<bool(AActor* Actor)> IsDummy;
    std::function<void(AActor* Dummy)> PreviewDummy;
    std::function<void(AActor* Dummy)> PreviewDummyModel;
};
FQuorDummyPreviewSlots& GetDummyPreviewSlots();

// Every dummy of the levels of kind "MP", "QE" or "EV" gets its kind's preview.
int32 Editor_PreviewDummies(UWorld* World);
// The field manager (made when missing) with its tables; each level's map
// sets, then its dummies of those kinds get the model their data names.
int32 Editor_PreviewDummyModels(UWorld* World);

// "ExportJumpLines <map>": loads the map as the editor world, makes the
// field manager with its tables and writes the map's jump-line table.
class UExportJumpLinesCommandlet : public UCommandlet
{
    DECLARE_CLASS(UExportJumpLinesCommandlet, UCommandlet, CLASS_None, QuorEditor)

public:
    int32 Main(const FString& Params) override;
};
