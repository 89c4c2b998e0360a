#include "Platform/Editor/Matinee/MatineeEditor.h"

#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/InterpTracks.h"

#include <algorithm>
#include <cmath>

namespace
{
// The keys' order is kept by a transaction opened here and closed on scope exit.
class FMatineeTransaction
{
public:
    explicit FMatineeTransaction(const TCHAR* Title) : Index(GEditor ? GEditor->BeginTransaction(Title) : INDEX_NONE) {}
    ~FMatineeTransaction()
    {
        if (Index != INDEX_NONE)
            GEditor->EndTransaction();
    }

private:
    int32 Index;
};

void MarkTransactional(UObject* Object)
{
    if (Object)
        Object->SetFlags(RF_Transactional);
}

// The point arrays of a curve key's track (movement: both curves).
template <class F> void ForEachCurveOf(UInterpTrack* Track, F&& Fn)
{
    if (auto* Move = Cast<UInterpTrackMove>(Track))
    {
        Fn(Move->PosTrack);
        Fn(Move->EulerTrack);
    }
    else if (auto* Float = Cast<UInterpTrackFloatBase>(Track))
        Fn(Float->FloatTrack);
    else if (auto* Vector = Cast<UInterpTrackVectorBase>(Track))
        Fn(Vector->VectorTrack);
}

const TCHAR* const InterpModeLabels[] = {TEXT("Linear"),        TEXT("CurveAuto"),  TEXT("Constant"),
                                         TEXT("CurveUser"),     TEXT("CurveBreak"), TEXT("CurveAutoClamped")};
} // namespace

EMatineeKeyKind MatineeKeyKindOf(const UInterpTrack* Track)
{
    if (!Track)
        return EMatineeKeyKind::Other;
    if (Track->IsA<UInterpTrackMove>())
        return EMatineeKeyKind::Movement;
    if (Track->IsA<UInterpTrackEvent>())
        return EMatineeKeyKind::Event;
    if (Track->IsA<UInterpTrackDirector>())
        return EMatineeKeyKind::Director;
    if (Track->IsA<UInterpTrackAnimControl>())
        return EMatineeKeyKind::AnimControl;
    if (Track->IsA<UInterpTrackFloatBase>())
        return EMatineeKeyKind::Float;
    if (Track->IsA<UInterpTrackVectorBase>())
        return EMatineeKeyKind::Vector;
    return EMatineeKeyKind::Other;
}

FMatineeMenuHooks& GetMatineeMenuHooks()
{
    static FMatineeMenuHooks Hooks;
    return Hooks;
}

// ---- Open and close ----

FMatineeEditor::FMatineeEditor(USeqAct_Interp* InInterp) : Interp(InInterp)
{
    Context.Interp = Interp;
    PreviousContext = GInterpEditorContext;
    GInterpEditorContext = &Context;
    if (Interp)
    {
        Interp->InitInterp();
        IData = Interp->InterpData;
        for (UInterpGroupInst* Inst : Interp->GroupInst)
            if (Inst && Inst->Group)
                for (size_t I = 0; I < Inst->TrackInst.size() && I < Inst->Group->InterpTracks.size(); ++I)
                    if (Inst->TrackInst[I])
                        Inst->TrackInst[I]->SaveActorState(Inst->Group->InterpTracks[I]);
    }
    // What the editor changes is undoable.
    MarkTransactional(IData);
    if (IData)
        for (UInterpGroup* Group : IData->InterpGroups)
        {
            MarkTransactional(Group);
            if (Group)
                for (UInterpTrack* Track : Group->InterpTracks)
                    MarkTransactional(Track);
        }
    PreviousMode = GEditorModeTools().GetCurrentModeID();
    if (!GEditorModeTools().FindMode(EM_InterpEdit))
        GEditorModeTools().AddMode(new FEdMode(EM_InterpEdit, TEXT("InterpEdit")));
    GEditorModeTools().ActivateMode(EM_InterpEdit);
    if (IData && !IData->InterpGroups.empty())
        SetActiveGroup(IData->InterpGroups[0]);
    SetInterpPosition(0.0f);
}

FMatineeEditor::~FMatineeEditor()
{
    if (Interp)
    {
        for (UInterpGroupInst* Inst : Interp->GroupInst)
            if (Inst && Inst->Group)
                for (size_t I = 0; I < Inst->TrackInst.size() && I < Inst->Group->InterpTracks.size(); ++I)
                    if (Inst->TrackInst[I])
                        Inst->TrackInst[I]->RestoreActorState(Inst->Group->InterpTracks[I]);
        Interp->TermInterp();
        Interp->Position = 0.0f;
    }
    if (GInterpEditorContext == &Context)
        GInterpEditorContext = PreviousContext;
    GEditorModeTools().ActivateMode(PreviousMode);
}

// ---- Groups and tracks ----

void FMatineeEditor::SetActiveGroup(UInterpGroup* Group)
{
    if (Context.ActiveGroup != Group)
        ActiveTrackIndex = INDEX_NONE;
    Context.ActiveGroup = Group;
    RefreshViews();
}

void FMatineeEditor::SetActiveTrack(UInterpGroup* Group, int32 TrackIndex)
{
    Context.ActiveGroup = Group;
    ActiveTrackIndex = GetTrack(Group, TrackIndex) ? TrackIndex : INDEX_NONE;
    RefreshViews();
}

UInterpTrack* FMatineeEditor::GetTrack(UInterpGroup* Group, int32 TrackIndex) const
{
    if (!Group || TrackIndex < 0 || size_t(TrackIndex) >= Group->InterpTracks.size())
        return nullptr;
    return Group->InterpTracks[size_t(TrackIndex)];
}

UInterpTrack* FMatineeEditor::GetActiveTrack() const
{
    return GetTrack(Context.ActiveGroup, ActiveTrackIndex);
}

UInterpGroupInst* FMatineeEditor::GetActiveGroupInst() const
{
    return FindFirstGroupInstOf(Interp, Context.ActiveGroup);
}

UInterpTrackInst* FMatineeEditor::GetActiveTrackInst() const
{
    UInterpGroupInst* Inst = GetActiveGroupInst();
    if (!Inst || ActiveTrackIndex < 0 || size_t(ActiveTrackIndex) >= Inst->TrackInst.size())
        return nullptr;
    return Inst->TrackInst[size_t(ActiveTrackIndex)];
}

UInterpTrack* FMatineeEditor::AddTrackToActiveGroup(UClass* TrackClass)
{
    UInterpGroup* Group = Context.ActiveGroup;
    if (!Group || !TrackClass || !TrackClass->IsChildOf(UInterpTrack::StaticClass()) ||
        TrackClass->HasAnyClassFlags(CLASS_Abstract))
        return nullptr;
    const UInterpTrack* Default = static_cast<const UInterpTrack*>(TrackClass->GetDefaultObject());
    UInterpTrackHelper* Helper = FindInterpTrackHelper(Default);
    if (Helper && !Helper->ValidateNewTrack(TrackClass, false))
        return nullptr;
    FMatineeTransaction Transaction(TEXT("NewTrack"));
    Group->Modify();
    auto* Track = static_cast<UInterpTrack*>(StaticConstructObject(TrackClass, Group, NAME_None, RF_Transactional));
    if (!Track)
        return nullptr;
    Track->SetTrackToSensibleDefault();
    Group->InterpTracks.push_back(Track);
    const int32 TrackIndex = int32(Group->InterpTracks.size()) - 1;
    if (Helper)
        Helper->InitNewTrack(Track, false, TrackIndex);
    // The playing instances get an instance of the new track.
    if (Interp)
        for (UInterpGroupInst* Inst : Interp->GroupInst)
            if (Inst && Inst->Group == Group && Track->TrackInstClass)
                if (auto* TrInst = static_cast<UInterpTrackInst*>(
                        StaticConstructObject(Track->TrackInstClass, Inst, NAME_None, RF_NoFlags)))
                {
                    Inst->TrackInst.push_back(TrInst);
                    TrInst->InitTrackInst(Track);
                    TrInst->SaveActorState(Track);
                }
    SetActiveTrack(Group, TrackIndex);
    return Track;
}

TArray<UClass*> FMatineeEditor::GetNewTrackClasses() const
{
    TArray<UClass*> Classes;
    for (UClass* Class : GetRegisteredClasses())
        if (Class->IsChildOf(UInterpTrack::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract) &&
            Class != UInterpTrackDirector::StaticClass())
            Classes.push_back(Class);
    std::sort(Classes.begin(), Classes.end(), [](UClass* A, UClass* B) { return A->GetName() < B->GetName(); });
    const size_t Max = size_t(IDM_INTERP_NEWTRACK_LAST - IDM_INTERP_NEWTRACK_FIRST + 1);
    if (Classes.size() > Max)
        Classes.resize(Max);
    return Classes;
}

// ---- Selection ----

bool FMatineeEditor::KeyIsInSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex) const
{
    const FInterpEdSelKey Key{Group, TrackIndex, KeyIndex};
    return std::find(SelectedKeys.begin(), SelectedKeys.end(), Key) != SelectedKeys.end();
}

void FMatineeEditor::AddKeyToSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex)
{
    UInterpTrack* Track = GetTrack(Group, TrackIndex);
    if (!Track || KeyIndex < 0 || KeyIndex >= Track->GetNumKeyframes() ||
        KeyIsInSelection(Group, TrackIndex, KeyIndex))
        return;
    SelectedKeys.push_back({Group, TrackIndex, KeyIndex, Track->GetKeyframeTime(KeyIndex)});
    RefreshViews();
}

void FMatineeEditor::RemoveKeyFromSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex)
{
    const FInterpEdSelKey Key{Group, TrackIndex, KeyIndex};
    SelectedKeys.erase(std::remove(SelectedKeys.begin(), SelectedKeys.end(), Key), SelectedKeys.end());
    RefreshViews();
}

void FMatineeEditor::ClearKeySelection()
{
    SelectedKeys.clear();
    RefreshViews();
}

void FMatineeEditor::SelectKeysInSection()
{
    if (!IData)
        return;
    SelectedKeys.clear();
    for (UInterpGroup* Group : IData->InterpGroups)
        if (Group)
            for (int32 T = 0; T < int32(Group->InterpTracks.size()); ++T)
                if (UInterpTrack* Track = Group->InterpTracks[size_t(T)])
                    for (int32 K = 0; K < Track->GetNumKeyframes(); ++K)
                    {
                        const float Time = Track->GetKeyframeTime(K);
                        if (Time >= IData->EdSectionStart && Time <= IData->EdSectionEnd)
                            SelectedKeys.push_back({Group, T, K, Time});
                    }
    RefreshViews();
}

UInterpTrack* FMatineeEditor::GetSelectedKeyTrack(const FInterpEdSelKey& Key) const
{
    return GetTrack(Key.Group, Key.TrackIndex);
}

// ---- Keys ----

int32 FMatineeEditor::AddKey()
{
    UInterpTrack* Track = GetActiveTrack();
    if (!Track)
        return INDEX_NONE;
    const float Time = SnapTime(GetInterpPosition());
    UInterpTrackHelper* Helper = FindInterpTrackHelper(Track);
    if (Helper && !Helper->ValidateNewKey(Track, Time))
        return INDEX_NONE;
    int32 KeyIndex = INDEX_NONE;
    {
        FMatineeTransaction Transaction(TEXT("AddKey"));
        Track->Modify();
        KeyIndex = Track->AddKeyframe(Time, GetActiveTrackInst(), InitialInterpMode);
        if (KeyIndex != INDEX_NONE && Helper)
            Helper->InitNewKey(Track, KeyIndex);
    }
    if (KeyIndex == INDEX_NONE)
        return INDEX_NONE;
    // Keys after the new one moved up by one.
    for (FInterpEdSelKey& Sel : SelectedKeys)
        if (Sel.Group == Context.ActiveGroup && Sel.TrackIndex == ActiveTrackIndex && Sel.KeyIndex >= KeyIndex)
            ++Sel.KeyIndex;
    SelectedKeys.clear();
    AddKeyToSelection(Context.ActiveGroup, ActiveTrackIndex, KeyIndex);
    SetInterpPosition(GetInterpPosition());
    return KeyIndex;
}

void FMatineeEditor::DeleteSelectedKeys(bool bTransact)
{
    if (SelectedKeys.empty())
        return;
    std::unique_ptr<FMatineeTransaction> Transaction;
    if (bTransact)
        Transaction = std::make_unique<FMatineeTransaction>(TEXT("DeleteSelectedKeys"));
    // Highest index first, so that the other selected indices stay right.
    TArray<FInterpEdSelKey> Keys = SelectedKeys;
    std::sort(Keys.begin(), Keys.end(),
              [](const FInterpEdSelKey& A, const FInterpEdSelKey& B) { return A.KeyIndex > B.KeyIndex; });
    for (const FInterpEdSelKey& Key : Keys)
        if (UInterpTrack* Track = GetSelectedKeyTrack(Key))
        {
            Track->Modify();
            Track->RemoveKeyframe(Key.KeyIndex);
        }
    SelectedKeys.clear();
    SetInterpPosition(GetInterpPosition());
}

void FMatineeEditor::BeginMoveSelectedKeys()
{
    if (MoveTransaction != INDEX_NONE || SelectedKeys.empty())
        return;
    MoveTransaction = GEditor ? GEditor->BeginTransaction(TEXT("MoveKeys")) : 0;
    MoveStartTimes.clear();
    for (const FInterpEdSelKey& Key : SelectedKeys)
    {
        UInterpTrack* Track = GetSelectedKeyTrack(Key);
        if (Track)
            Track->Modify();
        MoveStartTimes.push_back(Track ? Track->GetKeyframeTime(Key.KeyIndex) : 0.0f);
    }
}

void FMatineeEditor::MoveSelectedKeys(float DeltaSeconds)
{
    if (MoveTransaction == INDEX_NONE)
        return;
    for (size_t I = 0; I < SelectedKeys.size() && I < MoveStartTimes.size(); ++I)
    {
        FInterpEdSelKey& Key = SelectedKeys[I];
        if (UInterpTrack* Track = GetSelectedKeyTrack(Key))
        {
            Key.UnsnappedPosition = MoveStartTimes[I] + DeltaSeconds;
            const float NewTime = SnapTime(Key.UnsnappedPosition);
            const int32 NewIndex = Track->SetKeyframeTime(Key.KeyIndex, NewTime, true);
            // A key that passed another swaps places with it in the selection too.
            if (NewIndex != Key.KeyIndex)
                for (FInterpEdSelKey& Other : SelectedKeys)
                    if (&Other != &Key && Other.Group == Key.Group && Other.TrackIndex == Key.TrackIndex)
                    {
                        if (Key.KeyIndex < NewIndex && Other.KeyIndex > Key.KeyIndex && Other.KeyIndex <= NewIndex)
                            --Other.KeyIndex;
                        else if (Key.KeyIndex > NewIndex && Other.KeyIndex >= NewIndex &&
                                 Other.KeyIndex < Key.KeyIndex)
                            ++Other.KeyIndex;
                    }
            Key.KeyIndex = NewIndex;
        }
    }
    SetInterpPosition(GetInterpPosition());
}

void FMatineeEditor::EndMoveSelectedKeys()
{
    if (MoveTransaction == INDEX_NONE)
        return;
    if (GEditor)
        GEditor->EndTransaction();
    MoveTransaction = INDEX_NONE;
    MoveStartTimes.clear();
}

void FMatineeEditor::DuplicateSelectedKeys()
{
    if (SelectedKeys.empty())
        return;
    FMatineeTransaction Transaction(TEXT("DuplicateSelectedKeys"));
    const float Offset = bSnapEnabled ? SnapAmount : 0.5f;
    TArray<FInterpEdSelKey> NewKeys;
    for (const FInterpEdSelKey& Key : SelectedKeys)
        if (UInterpTrack* Track = GetSelectedKeyTrack(Key))
        {
            Track->Modify();
            const int32 NewIndex = Track->DuplicateKeyframe(Key.KeyIndex, Track->GetKeyframeTime(Key.KeyIndex) + Offset);
            if (NewIndex != INDEX_NONE)
                NewKeys.push_back({Key.Group, Key.TrackIndex, NewIndex, Track->GetKeyframeTime(NewIndex)});
        }
    SelectedKeys = NewKeys;
    RefreshViews();
}

bool FMatineeEditor::PromptKeyTime(float CurrentSeconds, float& OutSeconds)
{
    const bool bFrames = bSnapToFrames && SnapAmount > 0.0f;
    const FString Default = bFrames ? FString::Printf(TEXT("%d"), int32(std::lround(CurrentSeconds / SnapAmount)))
                                    : FString::Printf(TEXT("%3.3f"), CurrentSeconds);
    FString Text;
    float Value = 0.0f;
    if (!PromptString(TEXT("NewKeyTime"), bFrames ? TEXT("NewFrame") : TEXT("NewTime"), Default, true, Text) ||
        !ParseFloatText(Text, Value))
        return false;
    OutSeconds = bFrames ? Value * SnapAmount : Value;
    return true;
}

bool FMatineeEditor::SetSelectedKeyTime()
{
    if (SelectedKeys.size() != 1)
        return false;
    FInterpEdSelKey& Key = SelectedKeys[0];
    UInterpTrack* Track = GetSelectedKeyTrack(Key);
    float NewTime = 0.0f;
    if (!Track || !PromptKeyTime(Track->GetKeyframeTime(Key.KeyIndex), NewTime))
        return false;
    FMatineeTransaction Transaction(TEXT("SetTime"));
    Track->Modify();
    Key.KeyIndex = Track->SetKeyframeTime(Key.KeyIndex, NewTime, true);
    Key.UnsnappedPosition = NewTime;
    SetInterpPosition(GetInterpPosition());
    return true;
}

void FMatineeEditor::SetSelectedKeysInterpMode(uint8 Mode)
{
    FMatineeTransaction Transaction(TEXT("SetKeyInterpMode"));
    for (const FInterpEdSelKey& Key : SelectedKeys)
        if (UInterpTrack* Track = GetSelectedKeyTrack(Key))
        {
            Track->Modify();
            ForEachCurveOf(Track, [&](auto& Curve) {
                if (Key.KeyIndex >= 0 && size_t(Key.KeyIndex) < Curve.Points.size())
                {
                    Curve.Points[size_t(Key.KeyIndex)].InterpMode = Mode;
                    Curve.AutoSetTangents();
                }
            });
        }
    SetInterpPosition(GetInterpPosition());
}

// ---- The sequence ----

void FMatineeEditor::SetInterpEnd(float NewEnd)
{
    if (!IData)
        return;
    IData->InterpLength = Max(NewEnd, 0.0f);
    if (Interp && Interp->Position > IData->InterpLength)
        SetInterpPosition(IData->InterpLength);
    IData->EdSectionStart = Clamp(IData->EdSectionStart, 0.0f, IData->InterpLength);
    IData->EdSectionEnd = Clamp(IData->EdSectionEnd, 0.0f, IData->InterpLength);
    RefreshViews();
}

void FMatineeEditor::SetInterpPosition(float NewPosition)
{
    if (!Interp || !IData)
        return;
    Interp->Position = Clamp(NewPosition, 0.0f, Max(IData->InterpLength, 0.0f));
    for (UInterpGroupInst* Inst : Interp->GroupInst)
        if (Inst && Inst->Group)
            for (size_t I = 0; I < Inst->TrackInst.size() && I < Inst->Group->InterpTracks.size(); ++I)
                if (UInterpTrack* Track = Inst->Group->InterpTracks[I])
                    Track->ConditionalPreviewUpdateTrack(Interp->Position, Inst->TrackInst[I]);
    RefreshViews();
}

float FMatineeEditor::GetInterpPosition() const
{
    return Interp ? Interp->Position : 0.0f;
}

float FMatineeEditor::GetInterpLength() const
{
    return IData ? IData->InterpLength : 0.0f;
}

float FMatineeEditor::SnapTime(float Time) const
{
    if (!bSnapEnabled || SnapAmount <= 0.0f)
        return Time;
    return std::round(Time / SnapAmount) * SnapAmount;
}

bool FMatineeEditor::Undo()
{
    const bool bDone = GEditor && GEditor->Undo();
    if (bDone)
    {
        SelectedKeys.clear();
        SetInterpPosition(GetInterpPosition());
    }
    return bDone;
}

bool FMatineeEditor::Redo()
{
    const bool bDone = GEditor && GEditor->Redo();
    if (bDone)
    {
        SelectedKeys.clear();
        SetInterpPosition(GetInterpPosition());
    }
    return bDone;
}

// ---- Menus ----

void FMatineeEditor::BuildMenuBar(FEditorMenuBar& Bar)
{
    FEditorMenu& Edit = Bar.Append(LocalizeUnrealEd(TEXT("Edit")));
    Edit.Append(IDM_INTERP_UNDO, LocalizeUnrealEd(TEXT("Undo")));
    Edit.Append(IDM_INTERP_REDO, LocalizeUnrealEd(TEXT("Redo")));
    Edit.AppendSeparator();
    Edit.Append(IDM_INTERP_DELETEKEYS, LocalizeUnrealEd(TEXT("DeleteSelectedKeys")));
    Edit.Append(IDM_INTERP_SELECTKEYSSECTION, LocalizeUnrealEd(TEXT("SelectKeysSection")));
    Edit.AppendSeparator();
    Edit.Append(IDM_INTERP_DUPLICATEKEYS, LocalizeUnrealEd(TEXT("DuplicateSelectedKeys")));
    FEditorMenu& View = Bar.Append(LocalizeUnrealEd(TEXT("View")));
    View.Append(IDM_INTERP_TOGGLE_SNAP, LocalizeUnrealEd(TEXT("ToggleSnap")), {}, EEditorMenuItemKind::Check)
        .bChecked = bSnapEnabled;
    View.Append(IDM_INTERP_TOGGLE_SNAP_TIME_TO_FRAMES, LocalizeUnrealEd(TEXT("SnapTimeToFrames")), {},
                EEditorMenuItemKind::Check)
        .bChecked = bSnapToFrames;
    auto Initial = std::make_shared<FEditorMenu>();
    for (int32 M = 0; M < int32(std::size(InterpModeLabels)); ++M)
        Initial->Append(IDM_INTERP_INITIALMODE_FIRST + M, LocalizeUnrealEd(InterpModeLabels[M]), {},
                        EEditorMenuItemKind::Radio)
            .bChecked = InitialInterpMode == M;
    View.AppendSubMenu(IDM_INTERP_INITIALMODE_MENU, LocalizeUnrealEd(TEXT("InitialInterpMode")), Initial);
    if (GetMatineeMenuHooks().AddMenuBarItems)
        GetMatineeMenuHooks().AddMenuBarItems(*this, Bar);
}

std::unique_ptr<FEditorMenu> FMatineeEditor::MakeKeyMenu()
{
    auto Menu = std::make_unique<FEditorMenu>();
    if (SelectedKeys.empty())
        return Menu;
    bool bCurveKind = false;
    bool bFloat = false;
    bool bAnim = false;
    for (const FInterpEdSelKey& Key : SelectedKeys)
    {
        const EMatineeKeyKind Kind = MatineeKeyKindOf(GetSelectedKeyTrack(Key));
        bCurveKind |= Kind == EMatineeKeyKind::Movement || Kind == EMatineeKeyKind::Float ||
                      Kind == EMatineeKeyKind::Vector;
        bFloat |= Kind == EMatineeKeyKind::Float;
        bAnim |= Kind == EMatineeKeyKind::AnimControl;
    }
    if (bCurveKind)
    {
        auto Modes = std::make_shared<FEditorMenu>();
        for (int32 M = 0; M < int32(std::size(InterpModeLabels)); ++M)
            Modes->Append(IDM_INTERP_KEYMODE_FIRST + M, LocalizeUnrealEd(InterpModeLabels[M]));
        Menu->AppendSubMenu(IDM_INTERP_KEYMODE_MENU, LocalizeUnrealEd(TEXT("InterpMode")), Modes);
    }
    if (SelectedKeys.size() == 1)
    {
        Menu->Append(IDM_INTERP_SETKEYTIME, LocalizeUnrealEd(TEXT("SetTime")));
        if (bFloat)
            Menu->Append(IDM_INTERP_SETKEYVALUE, LocalizeUnrealEd(TEXT("SetValue")));
        if (bAnim)
        {
            Menu->AppendSeparator();
            Menu->Append(IDM_INTERP_ANIMKEY_LOOP, LocalizeUnrealEd(TEXT("SetLooping")));
            Menu->Append(IDM_INTERP_ANIMKEY_NOLOOP, LocalizeUnrealEd(TEXT("SetNonLooping")));
            bool bChecked = false;
            GetCommandCheck(IDM_INTERP_ANIMKEY_REVERSE, bChecked);
            Menu->Append(IDM_INTERP_ANIMKEY_REVERSE, LocalizeUnrealEd(TEXT("Reverse")), {},
                         EEditorMenuItemKind::Check)
                .bChecked = bChecked;
        }
    }
    Menu->AppendSeparator();
    Menu->Append(IDM_INTERP_DELETEKEYS, LocalizeUnrealEd(TEXT("DeleteSelectedKeys")));
    if (GetMatineeMenuHooks().AddKeyItems)
        GetMatineeMenuHooks().AddKeyItems(*this, *Menu);
    return Menu;
}

std::unique_ptr<FEditorMenu> FMatineeEditor::MakeEmptyAreaMenu()
{
    auto Menu = std::make_unique<FEditorMenu>();
    if (Context.ActiveGroup)
    {
        const TArray<UClass*> Classes = GetNewTrackClasses();
        for (size_t I = 0; I < Classes.size(); ++I)
            Menu->Append(IDM_INTERP_NEWTRACK_FIRST + int32(I),
                         FString::Printf(TEXT("%s %s"), *LocalizeUnrealEd(TEXT("AddNew")), *Classes[I]->GetName()));
    }
    if (GetMatineeMenuHooks().AddEmptyAreaItems)
        GetMatineeMenuHooks().AddEmptyAreaItems(*this, *Menu);
    return Menu;
}

bool FMatineeEditor::GetCommandCheck(int32 Id, bool& bOutChecked) const
{
    switch (Id)
    {
    case IDM_INTERP_TOGGLE_SNAP:
        bOutChecked = bSnapEnabled;
        return true;
    case IDM_INTERP_TOGGLE_SNAP_TIME_TO_FRAMES:
        bOutChecked = bSnapToFrames;
        return true;
    case IDM_INTERP_ANIMKEY_REVERSE:
        bOutChecked = false;
        if (SelectedKeys.size() == 1)
            if (auto* Anim = Cast<UInterpTrackAnimControl>(GetSelectedKeyTrack(SelectedKeys[0])))
                if (SelectedKeys[0].KeyIndex >= 0 && size_t(SelectedKeys[0].KeyIndex) < Anim->AnimSeqs.size())
                    bOutChecked = Anim->AnimSeqs[size_t(SelectedKeys[0].KeyIndex)].bReverse;
        return true;
    default:
        if (Id >= IDM_INTERP_INITIALMODE_FIRST && Id <= IDM_INTERP_INITIALMODE_LAST)
        {
            bOutChecked = InitialInterpMode == Id - IDM_INTERP_INITIALMODE_FIRST;
            return true;
        }
        return false;
    }
}

bool FMatineeEditor::ProcessCommand(int32 Id)
{
    switch (Id)
    {
    case IDM_INTERP_ADDKEY:
        AddKey();
        return true;
    case IDM_INTERP_DELETEKEYS:
        DeleteSelectedKeys(true);
        return true;
    case IDM_INTERP_SETKEYTIME:
        SetSelectedKeyTime();
        return true;
    case IDM_INTERP_SETKEYVALUE:
        if (SelectedKeys.size() == 1)
            if (auto* Float = Cast<UInterpTrackFloatBase>(GetSelectedKeyTrack(SelectedKeys[0])))
            {
                const int32 K = SelectedKeys[0].KeyIndex;
                if (K < 0 || size_t(K) >= Float->FloatTrack.Points.size())
                    return true;
                FString Text;
                float Value = 0.0f;
                if (PromptString(TEXT("NewKeyValue"), TEXT("NewValue"),
                                 FString::Printf(TEXT("%3.3f"), Float->FloatTrack.Points[size_t(K)].OutVal), true,
                                 Text) &&
                    ParseFloatText(Text, Value))
                {
                    FMatineeTransaction Transaction(TEXT("SetValue"));
                    Float->Modify();
                    Float->FloatTrack.Points[size_t(K)].OutVal = Value;
                    Float->FloatTrack.AutoSetTangents(Float->CurveTension);
                    SetInterpPosition(GetInterpPosition());
                }
            }
        return true;
    case IDM_INTERP_SELECTKEYSSECTION:
        SelectKeysInSection();
        return true;
    case IDM_INTERP_DUPLICATEKEYS:
        DuplicateSelectedKeys();
        return true;
    case IDM_INTERP_UNDO:
        Undo();
        return true;
    case IDM_INTERP_REDO:
        Redo();
        return true;
    case IDM_INTERP_TOGGLE_SNAP:
        bSnapEnabled = !bSnapEnabled;
        return true;
    case IDM_INTERP_TOGGLE_SNAP_TIME_TO_FRAMES:
        bSnapToFrames = !bSnapToFrames;
        return true;
    case IDM_INTERP_ANIMKEY_LOOP:
    case IDM_INTERP_ANIMKEY_NOLOOP:
    case IDM_INTERP_ANIMKEY_REVERSE:
    {
        FMatineeTransaction Transaction(TEXT("SetAnimKeyFlags"));
        for (const FInterpEdSelKey& Key : SelectedKeys)
            if (auto* Anim = Cast<UInterpTrackAnimControl>(GetSelectedKeyTrack(Key)))
                if (Key.KeyIndex >= 0 && size_t(Key.KeyIndex) < Anim->AnimSeqs.size())
                {
                    Anim->Modify();
                    FAnimControlTrackKey& AnimKey = Anim->AnimSeqs[size_t(Key.KeyIndex)];
                    if (Id == IDM_INTERP_ANIMKEY_REVERSE)
                        AnimKey.bReverse = !AnimKey.bReverse;
                    else
                        AnimKey.bLooping = Id == IDM_INTERP_ANIMKEY_LOOP;
                }
        SetInterpPosition(GetInterpPosition());
        return true;
    }
    default:
        break;
    }
    if (Id >= IDM_INTERP_KEYMODE_FIRST && Id <= IDM_INTERP_KEYMODE_LAST)
    {
        SetSelectedKeysInterpMode(uint8(Id - IDM_INTERP_KEYMODE_FIRST));
        return true;
    }
    if (Id >= IDM_INTERP_INITIALMODE_FIRST && Id <= IDM_INTERP_INITIALMODE_LAST)
    {
        InitialInterpMode = uint8(Id - IDM_INTERP_INITIALMODE_FIRST);
        return true;
    }
    if (Id >= IDM_INTERP_NEWTRACK_FIRST && Id <= IDM_INTERP_NEWTRACK_LAST)
    {
        const TArray<UClass*> Classes = GetNewTrackClasses();
        const size_t Index = size_t(Id - IDM_INTERP_NEWTRACK_FIRST);
        if (Index < Classes.size())
            AddTrackToActiveGroup(Classes[Index]);
        return true;
    }
    return false;
}
