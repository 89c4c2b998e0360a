/*
 * Adds the game's items to the Matinee editor's menus and carries out their commands on the
 * current key selection. The menu hooks decide from the number and kind of the selected keys which
 * items to add, and the chosen item's id later reaches QuorMatinee_RunCommand, which calls one
 * handler and redraws the views. Handlers look the selection up again through OneKeyTrack and its
 * wrappers instead of relying on what the menu saw, so a command whose selection no longer fits
 * does nothing. Values go straight into the track's key arrays. Two install functions connect the
 * menu hooks and the track drawers to the editor and have to run before either can take effect.
 */
#include "EngineHooks/Editor/Matinee/MatineeMenuCommands.h"

#include "Development/Src/QuorEditor/MotionTrack/MotionTrackImport.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackDraw.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "EngineHooks/Editor/LevelInfoTextImport.h"
#include "EngineHooks/Editor/Matinee/MatineeRetime.h"
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/InterpTracks.h"

#include <algorithm>

namespace
{
// Shown by both info-text imports when the active group's instance has no actor.
const TCHAR* const NoActorWarning = TEXT("Actorを繋いで下さい");

// One matching key is enough, so a mixed selection can answer true for several kinds; an empty
// selection answers false for each kind.
bool AnyKeyOfKind(const FMatineeEditor& Ed, EQuorMatineeKeyKind Kind)
{
    const TArray<FInterpEdSelKey>& Keys = Ed.GetSelectedKeys();
    return std::any_of(Keys.begin(), Keys.end(), [&](const FInterpEdSelKey& Key) {
        return QuorMatinee_KeyKindOf(Ed.GetSelectedKeyTrack(Key)) == Kind;
    });
}

// The one selected key's track as T with the key's index; null otherwise.
template <class T> T* OneKeyTrack(const FMatineeEditor& Ed, int32& OutKey)
{
    if (Ed.NumSelectedKeys() != 1)
        return nullptr;
    const FInterpEdSelKey& Key = Ed.GetSelectedKeys()[0];
    // The index is handed out before the cast and without a range check. Callers compare it with
    // the size of the key array they are about to use.
    OutKey = Key.KeyIndex;
    return Cast<T>(Ed.GetSelectedKeyTrack(Key));
}

// The pointer leads into the track's own key array, so it holds only until that array grows or
// shrinks. Null covers a selection of none or several keys, another track type and an index
// outside the array.
FQuorFaceFxKey* OneFaceFxKey(const FMatineeEditor& Ed)
{
    int32 K = INDEX_NONE;
    auto* Track = OneKeyTrack<UInterpTrackQuorPlayFaceFx>(Ed, K);
    return Track && K >= 0 && size_t(K) < Track->FaceFxKeys.size() ? &Track->FaceFxKeys[size_t(K)] : nullptr;
}

// Works as OneFaceFxKey does, for the keys of an animation control track. The key can be written
// through the pointer although the editor is passed as const.
FAnimControlTrackKey* OneAnimKey(const FMatineeEditor& Ed)
{
    int32 K = INDEX_NONE;
    auto* Track = OneKeyTrack<UInterpTrackAnimControl>(Ed, K);
    return Track && K >= 0 && size_t(K) < Track->AnimSeqs.size() ? &Track->AnimSeqs[size_t(K)] : nullptr;
}

// A number from the non-localised string entry; false when cancelled or not a number.
bool EnterNumber(FMatineeEditor& Ed, const FString& Title, const FString& Caption, const FString& Default,
                 float& Out)
{
    FString Text;
    // The text is parsed only after the prompt was accepted, so a cancel never reaches
    // ParseFloatText.
    return Ed.PromptString(Title, Caption, Default, false, Text) && ParseFloatText(Text, Out);
}

// After Position the menu holds Id, Label (and a check item when bCheck).
void InsertAt(FEditorMenu& Menu, int32& Position, int32 Id, const FString& Label, bool bCheck = false,
              bool bChecked = false)
{
    // Position moves on past the new item, so a second call with the same variable puts its item
    // right below: from 3, the first lands at 3 and the next at 4.
    Menu.Insert(Position++, Id, Label, {}, bCheck ? EEditorMenuItemKind::Check : EEditorMenuItemKind::Normal)
        .bChecked = bChecked;
}

// The position after the item Id, or the end when the menu has none.
int32 After(const FEditorMenu& Menu, int32 Id)
{
    // An item at position 4 gives 5; an item missing from a menu of seven gives 7, which makes the
    // insertion an append.
    const int32 P = Menu.FindPosition(Id);
    return P < 0 ? Menu.Num() : P + 1;
}
} // namespace

// The first match wins, so the order of the tests is part of the result. IsA also accepts derived
// classes, which is why the broad float and vector bases come last: a track that derives from one
// of them but has a kind of its own must meet its own test first.
EQuorMatineeKeyKind QuorMatinee_KeyKindOf(const UInterpTrack* Track)
{
    // A selected key whose track cannot be found counts as Other, so AnyKeyOfKind needs no null
    // check.
    if (!Track)
        return EQuorMatineeKeyKind::Other;
    if (Track->IsA<UInterpTrackMove>())
        return EQuorMatineeKeyKind::Movement;
    if (Track->IsA<UInterpTrackEvent>())
        return EQuorMatineeKeyKind::Event;
    if (Track->IsA<UInterpTrackDirector>())
        return EQuorMatineeKeyKind::Director;
    if (Track->IsA<UInterpTrackAnimControl>())
        return EQuorMatineeKeyKind::AnimControl;
    if (Track->IsA<UInterpTrackQuorPlayFaceFx>())
        return EQuorMatineeKeyKind::QuorPlayFaceFx;
    if (Track->IsA<UInterpTrackAnimNodeCtrlInt>())
        return EQuorMatineeKeyKind::AnimNodeCtrlInt;
    if (Track->IsA<UInterpTrackFloatBase>())
        return EQuorMatineeKeyKind::Float;
    if (Track->IsA<UInterpTrackVectorBase>())
        return EQuorMatineeKeyKind::Vector;
    return EQuorMatineeKeyKind::Other;
}

// ---- Menus ----

void QuorMatinee_AddMenuBarItems(FMatineeEditor& /*Ed*/, FEditorMenuBar& Bar)
{
    // The menu is found by its localised title, so the lookup must use the same string key as the
    // editor's own Edit menu. Without a match no item is added.
    FEditorMenu* Edit = Bar.FindMenu(LocalizeUnrealEd(TEXT("Edit")));
    if (!Edit)
        return;
    int32 P = After(*Edit, IDM_INTERP_SELECTKEYSSECTION);
    InsertAt(*Edit, P, IDM_QUOR_INTERP_SET_END_TIME, LocalizeUnrealEd(TEXT("QuorSetEndTime")));
}

void QuorMatinee_AddEmptyAreaItems(FMatineeEditor& /*Ed*/, FEditorMenu& Menu)
{
    Menu.AppendSeparator();
    Menu.Append(IDM_QUOR_INTERP_IMPORT_TRACK, LocalizeUnrealEd(TEXT("ImportTrack")));
}

// The item set depends on the selection: editing a single value needs exactly one key, the
// constant-speed retiming exactly two, and the looping items take any number. The handlers repeat
// these checks for themselves.
void QuorMatinee_AddKeyItems(FMatineeEditor& Ed, FEditorMenu& Menu)
{
    const int32 Num = Ed.NumSelectedKeys();
    const bool bOne = Num == 1;
    if (bOne)
    {
        // First of the one-key items: after the mode sub-menu, before "SetTime".
        int32 P = Menu.FindPosition(IDM_INTERP_SETKEYTIME);
        // Without a "SetTime" item the delete item goes behind the key mode sub-menu, or to the
        // end if that is missing too.
        if (P < 0)
            P = After(Menu, IDM_INTERP_KEYMODE_MENU);
        InsertAt(Menu, P, IDM_QUOR_INTERP_DELETE_KEY, TEXT("Quor Delete Key"));
        if (AnyKeyOfKind(Ed, EQuorMatineeKeyKind::Movement))
        {
            // Looked up only now, since the insertion above has already pushed "SetTime" down by
            // one.
            int32 Q = After(Menu, IDM_INTERP_SETKEYTIME);
            InsertAt(Menu, Q, IDM_QUOR_INTERP_INFOTEXT_MOVEMENT, TEXT("QuorInfoText Import Movement"));
        }
        if (AnyKeyOfKind(Ed, EQuorMatineeKeyKind::Float))
        {
            int32 Q = After(Menu, IDM_INTERP_SETKEYVALUE);
            InsertAt(Menu, Q, IDM_QUOR_INTERP_INFOTEXT_FLOAT, TEXT("QuorInfoText Import Float"));
        }
        if (AnyKeyOfKind(Ed, EQuorMatineeKeyKind::AnimNodeCtrlInt))
        {
            Menu.Append(IDM_QUOR_INTERP_SET_TIME_LEN, TEXT("Set Time Len"));
            Menu.Append(IDM_QUOR_INTERP_SET_BLEND_TIME, TEXT("Set Blend Time"));
        }
    }
    // One movement key among the two is enough to show the item. The retiming itself asks for
    // more: the first selected key must be on a movement track.
    if (Num == 2 && AnyKeyOfKind(Ed, EQuorMatineeKeyKind::Movement))
        Menu.Append(IDM_QUOR_INTERP_CALC_TIME_BY_SPEED, TEXT("Quor Calc Time By Speed"));
    // Offered as soon as one face key is among the selected ones, because the looping command
    // passes over keys of other tracks.
    if (AnyKeyOfKind(Ed, EQuorMatineeKeyKind::QuorPlayFaceFx))
    {
        Menu.Append(IDM_QUOR_INTERP_FACEFX_LOOPING, TEXT("Set FaceFx Looping"));
        Menu.Append(IDM_QUOR_INTERP_FACEFX_NO_LOOPING, TEXT("Set FaceFx No-Looping"));
        if (bOne)
        {
            Menu.Append(IDM_QUOR_INTERP_FACEFX_START_OFFSET, TEXT("Set Start Offset"));
            Menu.Append(IDM_QUOR_INTERP_FACEFX_END_OFFSET, TEXT("Set End Offset"));
            Menu.Append(IDM_QUOR_INTERP_FACEFX_PLAY_RATE, TEXT("Set Play Rate"));
            // The getter leaves its output alone when it finds no key, so the start value of false
            // is what the item then shows.
            bool bChecked = false;
            QuorMatinee_GetFaceFxReverseCheck(Ed, bChecked);
            Menu.Append(IDM_QUOR_INTERP_FACEFX_REVERSE, TEXT("Reverse"), {}, EEditorMenuItemKind::Check).bChecked =
                bChecked;
        }
    }
    // With one key selected this excludes the face items above, as a track has a single kind.
    if (bOne && AnyKeyOfKind(Ed, EQuorMatineeKeyKind::AnimControl))
    {
        int32 P = After(Menu, IDM_INTERP_ANIMKEY_REVERSE);
        bool bChecked = false;
        QuorMatinee_GetOffsetMotionCheck(Ed, bChecked);
        InsertAt(Menu, P, IDM_QUOR_INTERP_MODE_OFFSET_MOTION, TEXT("ModeOffsetMotion"), true, bChecked);
    }
}

// ---- Commands ----

void QuorMatinee_SetEndTime(FMatineeEditor& Ed)
{
    if (!Ed.GetData())
        return;
    float Value = 0.0f;
    // The prompt starts with the present length, so 12.5 is shown as 12.500. A length of 0 or
    // below is dropped without a message, before a transaction is opened.
    if (!EnterNumber(Ed, TEXT("Matinee終端時間"), TEXT("Matinee終端時間(秒)"),
                     FString::Printf(TEXT("%1.3f"), Ed.GetInterpLength()), Value) ||
        Value <= 0.0f)
        return;
    // INDEX_NONE stands for "no transaction begun", which happens without GEditor; the check
    // further down then keeps EndTransaction from being called without its begin.
    const int32 Transaction = GEditor ? GEditor->BeginTransaction(*LocalizeUnrealEd(TEXT("InsertSpace"))) : INDEX_NONE;
    // Must come before SetInterpEnd: the transaction records the object as it is at this call, and
    // undo goes back to that state.
    Ed.GetData()->Modify();
    Ed.SetInterpEnd(Value);
    if (Transaction != INDEX_NONE)
        GEditor->EndTransaction();
}

void QuorMatinee_ImportTrack(FMatineeEditor& Ed)
{
    FString Path;
    if (!Ed.PromptOpenFile(LocalizeUnrealEd(TEXT("Open")),
                           TEXT("MotionBuilderTrack (*.track)|*.track|All Files (*.*)|*.*"), Path))
        return;
    FString Error;
    ImportMotionBuilderTrack(Path, Ed.GetInterp(), Error);
}

// With several keys selected nothing is deleted, even if the command arrives by a way other than
// the one-key menu.
void QuorMatinee_DeleteKey(FMatineeEditor& Ed)
{
    if (Ed.NumSelectedKeys() == 1)
        Ed.DeleteSelectedKeys(false);
}

void QuorMatinee_InfoTextImportMovement(FMatineeEditor& Ed)
{
    int32 K = INDEX_NONE;
    auto* Move = OneKeyTrack<UInterpTrackMove>(Ed, K);
    UInterpGroupInst* GroupInst = Ed.GetActiveGroupInst();
    UInterpTrackInst* TrInst = Ed.GetActiveTrackInst();
    if (!Move || !GroupInst || !TrInst)
        return;
    AActor* Actor = GroupInst->GetGroupActor();
    if (!Actor)
    {
        ShowTrackWarning(NoActorWarning);
        return;
    }
    // The actor serves as a carrier: the imported placement is written to it, the key is updated
    // while it stands there, and then it is put back. Restoring before UpdateKeyframe would leave
    // the key with the old placement.
    const FVector OldLocation = Actor->Location;
    const FRotator OldRotation = Actor->Rotation;
    if (!ImportInfoTextLocRot(Actor->Location, Actor->Rotation))
        return;
    Move->UpdateKeyframe(K, TrInst);
    Actor->Location = OldLocation;
    Actor->Rotation = OldRotation;
}

void QuorMatinee_InfoTextImportFloat(FMatineeEditor& Ed)
{
    int32 K = INDEX_NONE;
    auto* Float = OneKeyTrack<UInterpTrackFloatBase>(Ed, K);
    UInterpGroupInst* GroupInst = Ed.GetActiveGroupInst();
    if (!Float || !GroupInst || !Ed.GetActiveTrackInst() || K < 0 || size_t(K) >= Float->FloatTrack.Points.size())
        return;
    if (!GroupInst->GetGroupActor())
    {
        ShowTrackWarning(NoActorWarning);
        return;
    }
    // The import works on a copy that starts with the key's present value; the curve point is
    // written only when the import reports success.
    float Value = Float->FloatTrack.Points[size_t(K)].OutVal;
    if (ImportInfoTextFloat(Value))
        Float->FloatTrack.Points[size_t(K)].OutVal = Value;
}

// Keeps BlendTime no longer than Duration, with the value just entered winning and the other one
// following. With a duration of 2 and a blend of 0.5, a new length of 0.3 pulls the blend down to
// 0.3, while a new blend of 3 raises the duration to 3.
void QuorMatinee_SetNodeCtrlTime(FMatineeEditor& Ed, int32 Id)
{
    int32 K = INDEX_NONE;
    auto* Track = OneKeyTrack<UInterpTrackAnimNodeCtrlInt>(Ed, K);
    if (!Track || K < 0 || size_t(K) >= Track->Keys.size())
        return;
    FAnimNodeCtrlIntKey& Key = Track->Keys[size_t(K)];
    // Every id other than the time length is handled as the blend time.
    const bool bLength = Id == IDM_QUOR_INTERP_SET_TIME_LEN;
    float Value = 0.0f;
    if (!Ed.PromptKeyTime(bLength ? Key.Duration : Key.BlendTime, Value))
        return;
    if (bLength)
    {
        Key.Duration = Value;
        if (Key.Duration < Key.BlendTime)
            Key.BlendTime = Key.Duration;
    }
    else
    {
        Key.BlendTime = Value;
        if (Key.BlendTime > Key.Duration)
            Key.Duration = Key.BlendTime;
    }
}

void QuorMatinee_SetFaceFxLooping(FMatineeEditor& Ed, int32 Id)
{
    for (const FInterpEdSelKey& Sel : Ed.GetSelectedKeys())
        if (auto* Track = Cast<UInterpTrackQuorPlayFaceFx>(Ed.GetSelectedKeyTrack(Sel)))
            if (Sel.KeyIndex >= 0 && size_t(Sel.KeyIndex) < Track->FaceFxKeys.size())
            {
                // Sets or clears the one bit instead of flipping it, so keys that differed before
                // all end up alike. The other bits, such as QUORFACEFX_REVERSE, are kept.
                uint8& Flags = Track->FaceFxKeys[size_t(Sel.KeyIndex)].Flags;
                Flags = Id == IDM_QUOR_INTERP_FACEFX_LOOPING ? uint8(Flags | QUORFACEFX_LOOP)
                                                              : uint8(Flags & ~QUORFACEFX_LOOP);
            }
}

void QuorMatinee_SetFaceFxOffset(FMatineeEditor& Ed, int32 Id)
{
    FQuorFaceFxKey* Key = OneFaceFxKey(Ed);
    if (!Key)
        return;
    // One reference serves both the prompt's default and the write below, so the two ids cannot
    // read one field and store into the other.
    float& Offset = Id == IDM_QUOR_INTERP_FACEFX_START_OFFSET ? Key->StartOffset : Key->EndOffset;
    float Value = 0.0f;
    if (!EnterNumber(Ed, TEXT("NewAnimOffset"), TEXT("NewOffset"), FString::Printf(TEXT("%3.3f"), Offset), Value))
        return;
    // An offset is never negative: an entry of -0.5 is stored as 0.
    Offset = Max(Value, 0.0f);
    // Setting the position to its present value has the sequence evaluated again with the changed
    // key, without moving the time.
    Ed.SetInterpPosition(Ed.GetInterpPosition());
}

void QuorMatinee_SetFaceFxPlayRate(FMatineeEditor& Ed)
{
    FQuorFaceFxKey* Key = OneFaceFxKey(Ed);
    float Value = 0.0f;
    if (!Key || !EnterNumber(Ed, TEXT("NewAnimRate"), TEXT("PlayRate"),
                             FString::Printf(TEXT("%3.3f"), Key->PlayRate), Value))
        return;
    // Keeps the rate positive: 0 or a negative entry becomes 0.01, and 250 becomes 100.
    Key->PlayRate = Clamp(Value, 0.01f, 100.0f);
    Ed.SetInterpPosition(Ed.GetInterpPosition());
}

void QuorMatinee_ToggleFaceFxReverse(FMatineeEditor& Ed)
{
    // The flip leaves the looping bit as it is, and a second run restores the first state.
    if (FQuorFaceFxKey* Key = OneFaceFxKey(Ed))
        Key->Flags ^= QUORFACEFX_REVERSE;
}

void QuorMatinee_ToggleOffsetMotion(FMatineeEditor& Ed)
{
    if (FAnimControlTrackKey* Key = OneAnimKey(Ed))
        Key->bOffsetMotion = !Key->bOffsetMotion;
}

void QuorMatinee_CalcTimeBySpeed(FMatineeEditor& Ed)
{
    // The position is set again only when key times really changed; a refused or cancelled
    // retiming leaves the sequence alone.
    if (RetimeMovementKeysAtConstantSpeed(Ed.GetSelectedKeys(), Ed.GetActiveGroupInst(), Ed.GetActiveTrackIndex()))
        Ed.SetInterpPosition(Ed.GetInterpPosition());
}

// On false bOutChecked is not written, so the caller has to give it a start value.
bool QuorMatinee_GetFaceFxReverseCheck(const FMatineeEditor& Ed, bool& bOutChecked)
{
    const FQuorFaceFxKey* Key = OneFaceFxKey(Ed);
    if (!Key)
        return false;
    bOutChecked = (Key->Flags & QUORFACEFX_REVERSE) != 0;
    return true;
}

bool QuorMatinee_GetOffsetMotionCheck(const FMatineeEditor& Ed, bool& bOutChecked)
{
    const FAnimControlTrackKey* Key = OneAnimKey(Ed);
    if (!Key)
        return false;
    bOutChecked = Key->bOffsetMotion;
    return true;
}

// Ids that share a handler are passed on with it, since the handler tells them apart. The views
// are redrawn after a known id even when its handler declined or the dialog was cancelled; an
// unknown id returns early with no redraw.
bool QuorMatinee_RunCommand(FMatineeEditor& Ed, int32 Id)
{
    switch (Id)
    {
    case IDM_QUOR_INTERP_SET_END_TIME: QuorMatinee_SetEndTime(Ed); break;
    case IDM_QUOR_INTERP_CALC_TIME_BY_SPEED: QuorMatinee_CalcTimeBySpeed(Ed); break;
    case IDM_QUOR_INTERP_DELETE_KEY: QuorMatinee_DeleteKey(Ed); break;
    case IDM_QUOR_INTERP_SET_TIME_LEN:
    case IDM_QUOR_INTERP_SET_BLEND_TIME: QuorMatinee_SetNodeCtrlTime(Ed, Id); break;
    case IDM_QUOR_INTERP_INFOTEXT_MOVEMENT: QuorMatinee_InfoTextImportMovement(Ed); break;
    case IDM_QUOR_INTERP_INFOTEXT_FLOAT: QuorMatinee_InfoTextImportFloat(Ed); break;
    case IDM_QUOR_INTERP_MODE_OFFSET_MOTION: QuorMatinee_ToggleOffsetMotion(Ed); break;
    case IDM_QUOR_INTERP_FACEFX_LOOPING:
    case IDM_QUOR_INTERP_FACEFX_NO_LOOPING: QuorMatinee_SetFaceFxLooping(Ed, Id); break;
    case IDM_QUOR_INTERP_FACEFX_START_OFFSET:
    case IDM_QUOR_INTERP_FACEFX_END_OFFSET: QuorMatinee_SetFaceFxOffset(Ed, Id); break;
    case IDM_QUOR_INTERP_FACEFX_PLAY_RATE: QuorMatinee_SetFaceFxPlayRate(Ed); break;
    case IDM_QUOR_INTERP_FACEFX_REVERSE: QuorMatinee_ToggleFaceFxReverse(Ed); break;
    case IDM_QUOR_INTERP_IMPORT_TRACK: QuorMatinee_ImportTrack(Ed); break;
    default: return false;
    }
    Ed.RefreshViews();
    return true;
}

namespace
{
template <class T> void RegisterDrawer()
{
    // The lambda captures nothing and gets the track as its base type. The downcast relies on the
    // drawer being registered under T's own class, so class and cast must stay paired, which the
    // template ensures.
    RegisterInterpTrackDrawer(T::StaticClass(), [](const UInterpTrack& Track, const FInterpTrackDrawParams& Params,
                                                   FInterpTrackDrawList& Out) {
        DrawTrack(static_cast<const T&>(Track), Params, Out);
    });
}
} // namespace

// A new track class with a DrawTrack of its own needs a line here to be drawn by it through this
// table.
void QuorEditor_InstallMatineeTrackDrawers()
{
    RegisterDrawer<UInterpTrackQuorPlayVorl>();
    RegisterDrawer<UInterpTrackQuorToggleHidden>();
    RegisterDrawer<UInterpTrackQuorSubtitle>();
    RegisterDrawer<UInterpTrackQuorForceFeedback>();
    RegisterDrawer<UInterpTrackAnimNodeCtrlInt>();
    RegisterDrawer<UInterpTrackAnimControl>();
    RegisterDrawer<UInterpTrackQuorPlayFaceFx>();
    RegisterDrawer<UInterpTrackQvAnimNotifyReceiver>();
}

void QuorEditor_InstallMatineeMenuHooks()
{
    // The hooks are a shared object of the editor. Assigning replaces earlier hooks in these three
    // places, and running the function twice changes nothing further.
    FMatineeMenuHooks& Hooks = GetMatineeMenuHooks();
    Hooks.AddMenuBarItems = &QuorMatinee_AddMenuBarItems;
    Hooks.AddEmptyAreaItems = &QuorMatinee_AddEmptyAreaItems;
    Hooks.AddKeyItems = &QuorMatinee_AddKeyItems;
}
