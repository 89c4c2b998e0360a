/*
 * Edits the selected actors, or the whole loaded world, in answer to editor console commands.
 * ExecEditCommand matches the text after EDIT and passes control to one function per command,
 * while LOCATIONOFFSET enters through ExecLocationOffset. User input comes through callbacks
 * shared in GetLevelEditCommandsUI, with the built-in dialogs as fallback. The undoable commands
 * open a transaction, record an object before writing to it, refresh the actor's components and
 * mark its package dirty. That order matters: recording after the write would store the new state,
 * and undo would bring nothing back.
 */
#include "EngineHooks/Editor/EditCommands/LevelEditCommands.h"

#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "EngineHooks/Editor/LevelInfoTextImport.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/World.h"

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/Dialogs/InputSRTDialog.h"
#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const TCHAR* const MsgCopyNeedsActor = TEXT("Actor名称をコピーするときは、Actorを選択状態にして下さい");
const TCHAR* const MsgImportNeedsActor = TEXT("Importするときは、Actorを選択状態にして下さい");

// ---- The editor's dialogs ----

void _WxShowWarning(const FString& Title, const FString& Message)
{
    WxDlgQuorWarning Box(Title, Message, WxGetEditorParent());
    Box.ShowModal();
}

// InOutValues both seeds the dialog and receives the result. It is written only after OK, so a
// cancelled entry leaves the caller's values as they were.
bool _WxEnterSRT(int32 Mode, FVector& InOutValues)
{
    WxDlgInputSRT Dialog(Mode);
    Dialog.SetValues(InOutValues);
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    InOutValues = Dialog.GetValues();
    return true;
}

void _Warn(const FString& Message)
{
    const FLevelEditCommandsUI& UI = GetLevelEditCommandsUI();
    if (UI.ShowWarning)
        UI.ShowWarning(LevelEditWarningTitle, Message);
    else
        _WxShowWarning(LevelEditWarningTitle, Message);
}

bool _EnterSRT(int32 Mode, FVector& InOutValues)
{
    // The callback is looked up at each call, so one set or cleared at run time takes effect with
    // the next command. An empty std::function selects the built-in dialog.
    const FLevelEditCommandsUI& UI = GetLevelEditCommandsUI();
    return UI.EnterSRT ? UI.EnterSRT(Mode, InOutValues) : _WxEnterSRT(Mode, InOutValues);
}

bool _ImportLocRot(FVector& Location, FRotator& Rotation)
{
    const FLevelEditCommandsUI& UI = GetLevelEditCommandsUI();
    return UI.ImportLocRot ? UI.ImportLocRot(Location, Rotation) : ImportInfoTextLocRot(Location, Rotation);
}

// ---- Shared steps ----

TArray<AActor*> _SelectedActors()
{
    // The result is a separate array, so a command can change actors without walking the editor's
    // live selection. It is empty when there is no editor or no selection set, and the callers
    // treat that like selecting nothing.
    TArray<AActor*> Actors;
    if (!GEditor || !GEditor->GetSelectedActors())
        return Actors;
    for (UObject* Object : GEditor->GetSelectedActors()->GetSelected(AActor::StaticClass()))
        Actors.push_back(static_cast<AActor*>(Object));
    return Actors;
}

// Records Object in the open transaction (the level's objects take part in undo).
void _Record(UObject* Object)
{
    if (!Object)
        return;
    // The flag has to be set before Modify, because the transaction system stores only objects
    // marked RF_Transactional.
    Object->SetFlags(RF_Transactional);
    Object->Modify();
}

void _MarkDirty(UObject* Object)
{
    if (GEditor)
        GEditor->MarkPackageDirty(Object);
}

void _RedrawViewports()
{
    if (GEditor)
        GEditor->RedrawLevelEditingViewports(true);
}

// One transaction, closed on scope exit.
class FScopedEditTransaction
{
public:
    // bOpen remembers whether this object really began a transaction. Without an editor, or when
    // BeginTransaction answers INDEX_NONE, Close must not end a transaction that was never
    // started.
    explicit FScopedEditTransaction(const TCHAR* Title) : bOpen(GEditor && GEditor->BeginTransaction(Title) != INDEX_NONE)
    {
    }
    ~FScopedEditTransaction() { Close(); }
    // Clearing bOpen makes a second call do nothing. The commands close explicitly and the
    // destructor closes again, and EndTransaction still runs just once; an early return is covered
    // by the destructor alone.
    void Close()
    {
        if (bOpen)
            GEditor->EndTransaction();
        bOpen = false;
    }

private:
    bool bOpen;
};

int32 _Negate(int32 Value)
{
    // Negating through unsigned arithmetic avoids signed overflow. 16384 becomes -16384, and the
    // lowest int32, which has no positive counterpart, comes back unchanged.
    return int32(0u - uint32(Value));
}

// ---- The commands ----

bool _CopyName()
{
    const TArray<AActor*> Actors = _SelectedActors();
    if (Actors.empty())
    {
        _Warn(MsgCopyNeedsActor);
        return false;
    }
    // With several actors selected, just the first one's name is copied.
    const FString Text = Actors[0]->GetFName().ToString();
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        // SetData is valid only between Open and Close.
        wxTheClipboard->SetData(new wxTextDataObject(ToWx(Text)));
        wxTheClipboard->Close();
    }
    else
        GLog->Logf(NAME_Warning, TEXT("QUOR COPY NAME: the clipboard is not available"));
    return false;
}

bool _ImportInfoTextLocRot()
{
    const TArray<AActor*> Actors = _SelectedActors();
    if (Actors.empty())
    {
        _Warn(MsgImportNeedsActor);
        return false;
    }
    AActor* Actor = Actors[0];
    // The import works on copies that start from the actor's present placement. A record entry
    // that covers only the location therefore leaves the rotation as it was, and a cancelled
    // import changes nothing on the actor.
    FVector Location = Actor->Location;
    FRotator Rotation = Actor->Rotation;
    if (_ImportLocRot(Location, Rotation))
    {
        Actor->Location = Location;
        Actor->Rotation = Rotation;
        // Not undoable, but the level has changed: it is saved with it.
        _MarkDirty(Actor);
    }
    _RedrawViewports();
    return false;
}

bool _Flip(const TCHAR* Str)
{
    FString Value;
    // Mode is a bit pair: 1 mirrors X, 2 mirrors Y and 3 both. It stays 0 when AXIS= is absent or
    // its value is anything but X, Y or XY in capitals, and no actor is then touched. It also
    // indexes Titles, so a new mode needs a title there.
    int32 Mode = 0;
    if (Parse(Str, TEXT("AXIS="), Value))
    {
        const FString Axis = Value.Left(4);
        if (Axis.Equals(TEXT("X"), ESearchCase::CaseSensitive))
            Mode = 1;
        else if (Axis.Equals(TEXT("Y"), ESearchCase::CaseSensitive))
            Mode = 2;
        else if (Axis.Equals(TEXT("XY"), ESearchCase::CaseSensitive))
            Mode = 3;
    }
    static const TCHAR* const Titles[] = {TEXT("Flip"), TEXT("FlipX"), TEXT("FlipY"), TEXT("FlipXY")};
    FScopedEditTransaction Transaction(Titles[Mode]);
    for (AActor* Actor : _SelectedActors())
    {
        if (Mode == 0)
            continue;
        _Record(Actor);
        if (Mode == 1 || Mode == 3)
        {
            // Mirroring is about the world origin, not the selection's centre: an actor at X = 300
            // lands at X = -300. The scale changes sign as well, so the mesh itself is mirrored
            // and not just moved.
            Actor->Location.X = -Actor->Location.X;
            Actor->DrawScale3D.X = -Actor->DrawScale3D.X;
        }
        if (Mode == 2 || Mode == 3)
        {
            Actor->Location.Y = -Actor->Location.Y;
            Actor->DrawScale3D.Y = -Actor->DrawScale3D.Y;
        }
        // Mirroring one axis reverses the sense of a turn about Z, so a yaw of 8192 becomes -8192.
        // Mirroring both axes equals a half turn about Z, which the two negated scales already
        // express, so the yaw must stay.
        if (Mode != 3)
            Actor->Rotation.Yaw = _Negate(Actor->Rotation.Yaw);
        Actor->ForceUpdateComponents(false, true);
        _MarkDirty(Actor);
    }
    _RedrawViewports();
    Transaction.Close();
    return false;
}

// Whether Object belongs to Level: inside it, or, for the world's own level
// (whose objects the world holds), inside the world and no streamed level.
bool _IsInLevel(const UObject* Object, ULevel* Level, UWorld* World)
{
    if (Object->IsIn(Level))
        return true;
    if (!World || Level != World->GetPersistentLevel() || !Object->IsIn(World))
        return false;
    for (ULevel* Streamed : World->GetStreamingLevels())
        if (Streamed && Object->IsIn(Streamed))
            return false;
    return true;
}

// Moves the position keys of one Matinee data object. The data and its tracks are separate
// objects, so each track that is changed is recorded on its own before its keys are written.
void _OffsetInterpData(UInterpData* Data, const FVector& Offset)
{
    _Record(Data);
    bool bChanged = false;
    for (UInterpGroup* Group : Data->InterpGroups)
    {
        if (!Group)
            continue;
        for (UInterpTrack* Track : Group->InterpTracks)
        {
            if (UInterpTrackMove* Move = Cast<UInterpTrackMove>(Track))
            {
                _Record(Move);
                for (auto& Point : Move->PosTrack.Points)
                    Point.OutVal = Point.OutVal + Offset;
                _MarkDirty(Move);
                bChanged = true;
            }
            if (UInterpTrackQvFBXCamera* Camera = Cast<UInterpTrackQvFBXCamera>(Track))
            {
                _Record(Camera);
                // Only keys without a BaseActor take the offset; a key that has one keeps its
                // OffsetLocation.
                for (FQvFBXCameraTrackKey& Key : Camera->CameraKeys)
                    if (!Key.BaseActor)
                        Key.OffsetLocation = Key.OffsetLocation + Offset;
                _MarkDirty(Camera);
                bChanged = true;
            }
        }
    }
    if (bChanged)
        Data->Modify();
}
} // namespace

FLevelEditCommandsUI& GetLevelEditCommandsUI()
{
    // One instance lives for the whole program and is handed out by reference, so whoever fills in
    // a callback changes it for all the commands.
    static FLevelEditCommandsUI UI;
    return UI;
}

int32 SRTDegreesToUnits(float Degrees)
{
    // Truncation drops the fraction toward zero: 1 degree gives 182.04 and so 182, and -1 gives
    // -182. The range is checked in double, where both int32 limits are exact, before the cast,
    // since casting an out-of-range value is undefined.
    const double Units = std::trunc(double(Degrees * SRTUnitsPerDegree));
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // ends here and not in the cast.
    if (!(Units > double(std::numeric_limits<int32>::min())))
        return std::numeric_limits<int32>::min();
    if (Units >= double(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    return int32(Units);
}

bool ExecEditCommand(const TCHAR* Str)
{
    // ParseCommand moves Stream past the words it matches, so _Flip receives only what follows
    // FLIP. The log line below prints Str, which still holds the full text.
    const TCHAR* Stream = Str ? Str : TEXT("");
    if (ParseCommand(Stream, TEXT("QUOR COPY NAME")))
        return _CopyName();
    if (ParseCommand(Stream, TEXT("QUORINFOTEXT IMPORT LOCROT")))
        return _ImportInfoTextLocRot();
    if (ParseCommand(Stream, TEXT("FLIP")))
        return _Flip(Stream);
    if (ParseCommand(Stream, TEXT("SetSRT")))
        return ExecSetSRT();
    GLog->Logf(NAME_Log, TEXT("unknown command: EDIT %s"), Str ? Str : TEXT(""));
    return false;
}

bool ExecSetSRT()
{
    const int32 Mode = GEditorModeTools().GetWidgetMode();
    // Widget modes outside translate, rotate and the two scales have no value to enter, so the
    // command ends before showing a dialog.
    if (Mode < WM_Translate || Mode > WM_ScaleNonUniform)
        return true;

    FVector Location(0.0f, 0.0f, 0.0f);
    FRotator Rotation(0, 0, 0);
    FVector Scale(1.0f, 1.0f, 1.0f);
    // Each actor once, in selection order.
    TArray<AActor*> Actors;
    for (AActor* Actor : _SelectedActors())
        if (std::find(Actors.begin(), Actors.end(), Actor) == Actors.end())
            Actors.push_back(Actor);
    // Only a single actor can supply starting values. With none or several selected the dialog
    // opens on zero location and rotation and a scale of one, and the confirmed values are then
    // written to all the actors as absolute values, not added.
    if (Actors.size() == 1)
    {
        Location = Actors[0]->Location;
        Rotation = Actors[0]->Rotation;
        Scale = Actors[0]->DrawScale3D;
    }

    FVector Values;
    if (Mode == WM_Translate)
        Values = Location;
    else if (Mode == WM_Rotate)
        Values = FVector(float(Rotation.Pitch) * SRTDegreesPerUnit, float(Rotation.Roll) * SRTDegreesPerUnit,
                         float(Rotation.Yaw) * SRTDegreesPerUnit);
    else
        Values = Scale;

    if (_EnterSRT(Mode, Values))
    {
        FScopedEditTransaction Transaction(TEXT("SetSRT"));
        for (AActor* Actor : Actors)
        {
            _Record(Actor);
            if (Mode == WM_Translate)
                Actor->Location = Values;
            else if (Mode == WM_Rotate)
            {
                Actor->Rotation.Pitch = SRTDegreesToUnits(Values.X);
                Actor->Rotation.Roll = SRTDegreesToUnits(Values.Y);
                Actor->Rotation.Yaw = SRTDegreesToUnits(Values.Z);
            }
            else
                Actor->DrawScale3D = Values;
            Actor->ForceUpdateComponents(false, true);
            _MarkDirty(Actor);
        }
        Transaction.Close();
    }
    _RedrawViewports();
    return true;
}

bool ExecLocationOffset()
{
    FVector Offset(0.0f, 0.0f, 0.0f);
    // Asked before the transaction is opened, so a cancelled entry leaves no undo step.
    if (!_EnterSRT(WM_Translate, Offset))
        return true;
    FScopedEditTransaction Transaction(TEXT("LOCATIONOFFSET"));
    UWorld* World = GEditor ? GEditor->GetEditorWorld() : nullptr;
    TArray<ULevel*> Levels;
    if (World)
    {
        if (World->GetPersistentLevel())
            Levels.push_back(World->GetPersistentLevel());
        for (ULevel* Level : World->GetStreamingLevels())
            if (Level)
                Levels.push_back(Level);
    }
    // Gathered over all levels before any key moves. Several Matinee actions can refer to the same
    // data, and shifting it once per action would add the offset repeatedly: two actions and an
    // offset of 100 would move the keys by 200.
    TArray<UInterpData*> Datas;
    for (ULevel* Level : Levels)
    {
        _Record(Level);
        _MarkDirty(Level);
        for (AActor* Actor : Level->Actors)
        {
            if (!Actor)
                continue;
            _Record(Actor);
            Actor->SetLocation(Actor->Location + Offset);
            Actor->ForceUpdateComponents(false, true);
            _MarkDirty(Actor);
        }
        // The iterator walks the Matinee actions of all loaded levels, so each pass keeps only
        // those belonging to the current Level and skips objects about to be destroyed.
        for (TObjectIterator<USeqAct_Interp> It; It; ++It)
        {
            USeqAct_Interp* Interp = *It;
            if (Interp->IsPendingKill() || !_IsInLevel(Interp, Level, World))
                continue;
            UInterpData* Data = Interp->FindInterpDataFromVariable();
            if (Data && std::find(Datas.begin(), Datas.end(), Data) == Datas.end())
                Datas.push_back(Data);
        }
    }
    for (UInterpData* Data : Datas)
        _OffsetInterpData(Data, Offset);
    _RedrawViewports();
    Transaction.Close();
    return true;
}

void InstallLevelEditCommands()
{
    // The EDIT handler gets the text after the command word, while LOCATIONOFFSET takes no
    // arguments and ignores it. The names must match those in RemoveLevelEditCommands, or a
    // handler would stay registered.
    UEditorEngine::RegisterExecCommand(TEXT("EDIT"), [](const TCHAR* Rest, FOutputDevice*)
                                       { return ExecEditCommand(Rest); });
    UEditorEngine::RegisterExecCommand(TEXT("LOCATIONOFFSET"), [](const TCHAR*, FOutputDevice*)
                                       { return ExecLocationOffset(); });
}

void RemoveLevelEditCommands()
{
    UEditorEngine::UnregisterExecCommand(TEXT("EDIT"));
    UEditorEngine::UnregisterExecCommand(TEXT("LOCATIONOFFSET"));
}
