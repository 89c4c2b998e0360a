#include "Development/Src/QuorEditor/MotionTrack/MotionTrackImport.h"

#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Wx/XmlFile.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// The encoding of a file that declares none.
constexpr std::string_view GTrackEncoding = "Shift_JIS";

FString _Attribute(const FXmlNode& Node, const TCHAR* Name)
{
    const FString* Value = Node.FindAttribute(Name);
    return Value ? *Value : FString();
}

bool _Read(const FXmlNode& Root, TArray<FMotionTrackActor>& OutActors, FString& OutError)
{
    if (!Root.IsElement(TEXT("quortrack")))
    {
        OutError = FString::Printf(TEXT("line %d: the root element is <%s>, not <quortrack>"), Root.Line,
                                   *Root.Name);
        return false;
    }
    TArray<FMotionTrackActor> Actors;
    for (const FXmlNode& Node : Root.Children)
    {
        if (!Node.IsElement(TEXT("actor")))
            continue;
        FMotionTrackActor Actor;
        Actor.Name = _Attribute(Node, TEXT("name"));
        Actor.SkeletalMesh = _Attribute(Node, TEXT("SkeletalMesh"));
        Actor.AnimSet = _Attribute(Node, TEXT("AnimSet"));
        Actor.PhysicsAsset = _Attribute(Node, TEXT("PhysicsAsset"));
        for (const FXmlNode& SeqNode : Node.Children)
        {
            if (!SeqNode.IsElement(TEXT("seq")))
                continue;
            FMotionTrackActor::FSeq Seq;
            Seq.Name = _Attribute(SeqNode, TEXT("name"));
            if (const FString* Start = SeqNode.FindAttribute(TEXT("start")))
            {
                const double Time = Start->ToDouble();
                // A key time the track can sort and play.
                if (!std::isfinite(Time) || std::fabs(Time) > 1.0e7)
                {
                    OutError =
                        FString::Printf(TEXT("line %d: <seq name=\"%s\">: the start \"%s\" is not a time"),
                                        SeqNode.Line, *Seq.Name, **Start);
                    return false;
                }
                Seq.Start = float(Time);
            }
            Actor.Seqs.push_back(Seq);
        }
        Actors.push_back(std::move(Actor));
    }
    OutActors = std::move(Actors);
    return true;
}

// "Package.Object" loaded as T; null for a text without "." or an object
// that does not load.
template <class T> T* _LoadAsset(const FString& Reference)
{
    const int32 Dot = Reference.InStr(TEXT("."));
    if (Dot < 0)
        return nullptr;
    const FString Package = Reference.Left(Dot), Object = Reference.Mid(Dot + 1);
    if (Package.IsEmpty() || Object.IsEmpty())
        return nullptr;
    return LoadObject<T>(*Package, *Object);
}

bool _SameName(FName A, FName B)
{
    return A.ToString().Equals(B.ToString(), ESearchCase::IgnoreCase);
}

bool _GroupNameTaken(const UInterpData* Data, const UInterpGroup* Self, FName Name)
{
    for (const UInterpGroup* Group : Data->InterpGroups)
        if (Group && Group != Self && _SameName(Group->GroupName, Name))
            return true;
    return false;
}

// A variable link for each group of the action's data that has none yet,
// on every Matinee action of the outermost sequence (nested ones too).
void _UpdateMatineeConnectors(USequence* Root)
{
    TArray<USequenceObject*> Found;
    Root->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found, true);
    for (USequenceObject* Object : Found)
    {
        auto* Action = static_cast<USeqAct_Interp*>(Object);
        UInterpData* Data = Action->FindInterpDataFromVariable();
        if (!Data)
            continue;
        for (const UInterpGroup* Group : Data->InterpGroups)
        {
            if (!Group)
                continue;
            const FString Desc = Group->GroupName.ToString();
            bool bLinked = false;
            for (const FSeqVarLink& Link : Action->VariableLinks)
                bLinked |= Link.LinkDesc.Equals(Desc, ESearchCase::IgnoreCase);
            if (bLinked)
                continue;
            Action->Modify();
            FSeqVarLink Link;
            Link.LinkDesc = Desc;
            Action->VariableLinks.push_back(Link);
        }
    }
}

// A key at Time after the keys of the same or an earlier time (the keys stay
// in time order, and keys of one time in file order).
// The track's own key add (after the keys at its time), then the sequence.
void _AddAnimKey(UInterpTrackAnimControl* Track, float Time, FName SeqName)
{
    const int32 At = Track->AddKeyframe(Time, nullptr, 0);
    if (At >= 0 && At < int32(Track->AnimSeqs.size()))
        Track->AnimSeqs[size_t(At)].AnimSeqName = SeqName;
}

constexpr EObjectFlags GNewObjectFlags = RF_Transactional;

// A skeletal mesh actor at the origin showing Mesh, playing AnimSet's
// sequences (groups here hold no sets of their own, so the set goes on the
// actor) with Physics.
ASkeletalMeshActor* _SpawnCharacter(UWorld* World, USkeletalMesh* Mesh, UAnimSet* AnimSet,
                                    UPhysicsAsset* Physics)
{
    auto* Actor = static_cast<ASkeletalMeshActor*>(World->SpawnActor(ASkeletalMeshActor::StaticClass()));
    if (!Actor)
        return nullptr;
    Actor->SetFlags(GNewObjectFlags);
    if (USkeletalMeshComponent* Component = Actor->SkeletalMeshComponent)
    {
        Component->AnimSets.clear();
        Component->SetSkeletalMesh(Mesh);
        if (AnimSet)
            Component->AnimSets.push_back(AnimSet);
        if (Physics)
        {
            Component->PhysicsAsset = Physics;
            Component->bHasPhysicsAssetInstance = true;
        }
    }
    return Actor;
}

// What an imported character made outside the recorded properties: the
// world's actor list and the action's group instances are not part of an
// undo record, so the undo and the redo of the import's own record put them
// in line with the group.
struct FImportedCharacter
{
    FEditorObjectRef World, Interp, Data, Group, Variable, Actor, GroupInst;
    FEditorObjectRef Mesh, AnimSet, Physics;
    int32 UndoIndex = INDEX_NONE; // the import's record in the undo queue
};
TArray<FImportedCharacter> GImportedCharacters;

template <class T> T* _Live(const FEditorObjectRef& Ref)
{
    UObject* Object = Ref.Get();
    return Object && !Object->IsPendingKill() ? static_cast<T*>(Object) : nullptr;
}

// After an undo or a redo: a character whose group left the data loses its
// actor and group instance; one whose group came back gets them anew.
void _AfterUndoOrRedo()
{
    // The records done: the import's own was just undone when its index is
    // the count, just redone when it is the last one done.
    const int32 Done = GEditor && GEditor->Trans ? GEditor->Trans->UndoCount() : INDEX_NONE;
    for (size_t I = 0; I < GImportedCharacters.size();)
    {
        FImportedCharacter& C = GImportedCharacters[I];
        auto* World = _Live<UWorld>(C.World);
        auto* Interp = _Live<USeqAct_Interp>(C.Interp);
        auto* Data = _Live<UInterpData>(C.Data);
        auto* Group = _Live<UInterpGroup>(C.Group);
        if (!World || !Interp || !Data || !Group)
        {
            GImportedCharacters.erase(GImportedCharacters.begin() + std::ptrdiff_t(I));
            continue;
        }
        ++I;
        const bool bInData = std::find(Data->InterpGroups.begin(), Data->InterpGroups.end(), Group) !=
                             Data->InterpGroups.end();
        auto* Actor = _Live<ASkeletalMeshActor>(C.Actor);
        if (!bInData && Actor && Done == C.UndoIndex)
        {
            if (auto* GroupInst = _Live<UInterpGroupInst>(C.GroupInst))
            {
                std::erase(Interp->GroupInst, GroupInst);
                GroupInst->TermGroupInst(true);
            }
            World->DestroyActor(Actor);
            C.Actor = C.GroupInst = FEditorObjectRef();
        }
        else if (bInData && !Actor && Done == C.UndoIndex + 1)
        {
            Actor = _SpawnCharacter(World, _Live<USkeletalMesh>(C.Mesh), _Live<UAnimSet>(C.AnimSet),
                                    _Live<UPhysicsAsset>(C.Physics));
            if (!Actor)
                continue;
            auto* GroupInst = ConstructObject<UInterpGroupInst>(Interp, NAME_None, GNewObjectFlags);
            GroupInst->InitGroupInst(Group, Actor);
            Interp->GroupInst.push_back(GroupInst);
            if (auto* Variable = _Live<USeqVar_Object>(C.Variable))
                Variable->ObjValue = Actor;
            C.Actor = FEditorObjectRef(Actor);
            C.GroupInst = FEditorObjectRef(GroupInst);
        }
    }
}

void _WatchUndo()
{
    static const int32 Handle =
        GCallbackEvent().Register(CALLBACK_Undo, [](UObject*) { _AfterUndoOrRedo(); });
    (void)Handle;
}

void _ImportActor(const FMotionTrackActor& In, UWorld* World, USeqAct_Interp* Interp, UInterpData* Data,
                  USequence* Sequence)
{
    USkeletalMesh* Mesh = _LoadAsset<USkeletalMesh>(In.SkeletalMesh);
    UAnimSet* AnimSet = _LoadAsset<UAnimSet>(In.AnimSet);
    UPhysicsAsset* Physics = _LoadAsset<UPhysicsAsset>(In.PhysicsAsset);

    // The world's actor list is not recorded: undo and redo look after it.
    ASkeletalMeshActor* Actor = _SpawnCharacter(World, Mesh, AnimSet, Physics);
    if (!Actor)
        return;

    // The group, named uniquely among the data's groups.
    Data->Modify();
    auto* Group = ConstructObject<UInterpGroup>(Data, NAME_None, GNewObjectFlags);
    Group->GroupName = FName(In.Name);
    for (int32 Counter = 0; _GroupNameTaken(Data, Group, Group->GroupName); ++Counter)
        Group->GroupName = FName(FString::Printf(TEXT("%s%d"), *In.Name, Counter));
    Data->InterpGroups.push_back(Group);

    Interp->Modify();
    auto* GroupInst = ConstructObject<UInterpGroupInst>(Interp, NAME_None, GNewObjectFlags);
    GroupInst->InitGroupInst(Group, Actor);
    Interp->GroupInst.push_back(GroupInst);

    // The action's link of the group gets an object variable of the actor.
    _UpdateMatineeConnectors(Sequence->GetRootSequence());
    const FString GroupText = Group->GroupName.ToString();
    USeqVar_Object* Variable = nullptr;
    for (FSeqVarLink& Link : Interp->VariableLinks)
    {
        if (!Link.LinkDesc.Equals(GroupText, ESearchCase::IgnoreCase))
            continue;
        Sequence->Modify();
        Variable = ConstructObject<USeqVar_Object>(Sequence, NAME_None, GNewObjectFlags);
        Variable->ObjValue = Actor;
        Variable->ParentSequence = Sequence;
        Sequence->SequenceObjects.push_back(Variable);
        Link.LinkedVariables.push_back(Variable);
        break;
    }

    // The animation-control track with a key per named sequence.
    Group->Modify();
    auto* Track = ConstructObject<UInterpTrackAnimControl>(Group, NAME_None, GNewObjectFlags);
    Group->InterpTracks.push_back(Track);
    Track->SetTrackToSensibleDefault();
    GroupInst->Modify();
    auto* TrackInst = ConstructObject<UInterpTrackInstAnimControl>(GroupInst, NAME_None, GNewObjectFlags);
    GroupInst->TrackInst.push_back(TrackInst);
    TrackInst->InitTrackInst(Track);
    for (const FMotionTrackActor::FSeq& Seq : In.Seqs)
    {
        const FName SeqName(Seq.Name);
        if (!SeqName.IsNone())
            _AddAnimKey(Track, Seq.Start, SeqName);
    }

    FImportedCharacter Record;
    Record.World = FEditorObjectRef(World);
    Record.Interp = FEditorObjectRef(Interp);
    Record.Data = FEditorObjectRef(Data);
    Record.Group = FEditorObjectRef(Group);
    Record.Variable = FEditorObjectRef(Variable);
    Record.Actor = FEditorObjectRef(Actor);
    Record.GroupInst = FEditorObjectRef(GroupInst);
    Record.Mesh = FEditorObjectRef(Mesh);
    Record.AnimSet = FEditorObjectRef(AnimSet);
    Record.Physics = FEditorObjectRef(Physics);
    GImportedCharacters.push_back(Record);
}
} // namespace

bool ReadMotionTrackText(std::string_view Bytes, TArray<FMotionTrackActor>& OutActors, FString& OutError)
{
    FXmlNode Root;
    return ParseXmlText(Bytes, GTrackEncoding, Root, OutError) && _Read(Root, OutActors, OutError);
}

bool ReadMotionTrackFile(const FString& Path, TArray<FMotionTrackActor>& OutActors, FString& OutError)
{
    FXmlNode Root;
    if (!LoadXmlFile(Path, GTrackEncoding, Root, OutError))
        return false;
    if (_Read(Root, OutActors, OutError))
        return true;
    OutError = Path + TEXT(": ") + OutError;
    return false;
}

bool ImportMotionBuilderTrackActors(const TArray<FMotionTrackActor>& Actors, USeqAct_Interp* Interp,
                                    FString& OutError)
{
    UWorld* World = GEditor ? GEditor->GetEditorWorld() : nullptr;
    UInterpData* Data = Interp ? Interp->FindInterpDataFromVariable() : nullptr;
    USequence* Sequence = Interp ? Interp->ParentSequence : nullptr;
    if (!World)
        OutError = TEXT("There is no level to put the track's actors in");
    else if (!Data)
        OutError = TEXT("The Matinee action has no interp data");
    else if (!Sequence)
        OutError = TEXT("The Matinee action is not in a sequence");
    if (!World || !Data || !Sequence)
        return false;

    const size_t FirstRecord = GImportedCharacters.size();
    GEditor->BeginTransaction(TEXT("ImportMotionBuilderTrack"));
    for (const FMotionTrackActor& Actor : Actors)
        _ImportActor(Actor, World, Interp, Data, Sequence);
    GEditor->EndTransaction();
    const int32 UndoIndex = GEditor->Trans ? GEditor->Trans->UndoCount() - 1 : INDEX_NONE;
    for (size_t I = FirstRecord; I < GImportedCharacters.size(); ++I)
        GImportedCharacters[I].UndoIndex = UndoIndex;
    _WatchUndo();
    return true;
}

bool ImportMotionBuilderTrack(const FString& Path, USeqAct_Interp* Interp, FString& OutError)
{
    TArray<FMotionTrackActor> Actors;
    return ReadMotionTrackFile(Path, Actors, OutError) &&
           ImportMotionBuilderTrackActors(Actors, Interp, OutError);
}
