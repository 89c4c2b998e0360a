/*
 * Builds, drives and tears down two temporary layers of animation nodes on a skeletal mesh
 * component, one for face animations and one for event sequences. Control runs from a begin
 * through position and weight calls to a finish, while a tick function keeps the nodes listed and
 * removes them after the blend-out. Both layers share the helpers below and find their nodes again
 * by name, so the names are the link between calls. Their state lives on the component: a count
 * that is above 0 while begins are open, 0 while the last one fades and -1 after removal, plus the
 * animation sets to take back.
 */
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"

#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header are what let other files link to these names.
const FName NAME_FaceAnimHub(TEXT("FaceAnimHub"));
const FName NAME_FaceAnimCore(TEXT("FaceAnimCore"));
const FName NAME_FaceAnimCoreMain(TEXT("FaceAnim_CoreMain"));
const FName NAME_FaceAnimCoreMainOld(TEXT("FaceAnim_CoreMain_Old"));
const FName NAME_FaceAnimSeqMain(TEXT("FaceAnim_CoreMain_SeqMain"));
const FName NAME_FaceAnimSeqBlend(TEXT("FaceAnim_CoreMain_SeqBlend"));
const FName NAME_EventAnimHub(TEXT("EventAnimHub"));
const FName NAME_EventAnimCore(TEXT("EventAnimCore"));
const FName NAME_EventAnimCoreMain(TEXT("EventAnim_CoreMain"));
const FName NAME_EventAnimCoreMainOld(TEXT("EventAnim_CoreMain_Old"));
const FName NAME_EventAnimSeqMain(TEXT("EventAnim_CoreMain_SeqMain"));
const FName NAME_EventAnimSeqBlend(TEXT("EventAnim_CoreMain_SeqBlend"));
const FName NAME_FaceOverlayGroup(TEXT("FX_EVT"));
const FName NAME_FaceOverlayAnim(TEXT("Idle_01"));

namespace
{
// The names of one overlay's nodes.
struct FOverlayNames
{
    // The members are references to the globals above. Both sets below are filled by position, so
    // a new or moved field has to change in each initialiser.
    const FName& Hub;
    const FName& Core;
    const FName& Main;
    const FName& MainOld;
    const FName& SeqMain;
    const FName& SeqBlend;
};
const FOverlayNames FaceNames{NAME_FaceAnimHub,     NAME_FaceAnimCore,    NAME_FaceAnimCoreMain,
                              NAME_FaceAnimCoreMainOld, NAME_FaceAnimSeqMain, NAME_FaceAnimSeqBlend};
const FOverlayNames EventNames{NAME_EventAnimHub,     NAME_EventAnimCore,    NAME_EventAnimCoreMain,
                               NAME_EventAnimCoreMainOld, NAME_EventAnimSeqMain, NAME_EventAnimSeqBlend};

// The result is null for a missing component, an unknown name and a node of another class alike,
// so callers test one pointer.
template <class T> T* _Find(const USkeletalMeshComponent* Comp, FName Name)
{
    return Comp ? Cast<T>(Comp->FindAnimNode(Name)) : nullptr;
}

template <class T> T* _FindBelow(UAnimNode* Node, FName Name)
{
    return Node ? Cast<T>(Node->FindAnimNode(Name)) : nullptr;
}

// The node is made in the transient package, so it is not saved with content. It hangs in no tree
// until a caller links it.
template <class T> T* _MakeNode(FName Name)
{
    T* Node = ConstructObject<T>(GetTransientPackage());
    Node->NodeName = Name;
    return Node;
}

// Gives a hub only when the component's root is a UAnimTree. The face overlay swaps that tree's
// face set, so a bare root node gets no face overlay.
UAnimNodeBlendPerBone* _FaceHub(const USkeletalMeshComponent* Comp)
{
    return Comp && Cast<UAnimTree>(Comp->Animations) ? _Find<UAnimNodeBlendPerBone>(Comp, NAME_FaceAnimHub)
                                                      : nullptr;
}

UAnimNode* _Child(const UAnimNodeBlendBase* Node, size_t Index)
{
    return Node && Index < Node->Children.size() ? Node->Children[Index].Anim : nullptr;
}

void _SetChild(UAnimNodeBlendBase* Node, size_t Index, UAnimNode* Child)
{
    if (Node->Children.size() <= Index)
        Node->Children.resize(Index + 1);
    Node->Children[Index].Anim = Child;
}

// The core of an overlay below its hub, made and inserted when missing.
UAnimNodeBlendBase* _Core(UAnimNodeBlendBase* Hub, const FOverlayNames& Names)
{
    // The search by name lets a repeated begin reuse the core; only the core's children change
    // then.
    UAnimNodeBlendBase* Core = _FindBelow<UAnimNodeBlendBase>(Hub, Names.Core);
    if (!Core)
    {
        Core = _MakeNode<UAnimNodeQuorHub>(Names.Core);
        InsertOverlayCore(Hub, Core);
    }
    return Core;
}

// A new main over two fresh leaves of class TLeaf becomes the core's child
// 0; the old main, renamed, child 1 (or empty). The leaves are bound when
// the tree is initialised.
template <class TLeaf>
UAnimNodeQuorHub* _NewMain(UAnimNodeBlendBase* Core, const FOverlayNames& Names, TLeaf*& OutMain,
                           TLeaf*& OutBlend)
{
    UAnimNodeQuorHub* Old = Cast<UAnimNodeQuorHub>(_Child(Core, 0));
    // The old main gives up its name before the new one takes it, since later calls look the main
    // up by name and have to reach the new one.
    if (Old)
        Old->NodeName = Names.MainOld;
    // Written before child 0 is replaced. The call also grows the array to two entries, which the
    // direct access to Children[1] needs, and it empties the slot when there is no old main.
    _SetChild(Core, 1, Old);
    Core->Children[1].Name = FName(TEXT("Old"));
    UAnimNodeQuorHub* Main = _MakeNode<UAnimNodeQuorHub>(Names.Main);
    OutMain = _MakeNode<TLeaf>(Names.SeqMain);
    OutBlend = _MakeNode<TLeaf>(Names.SeqBlend);
    for (TLeaf* Leaf : {OutMain, OutBlend})
    {
        Leaf->bPlaying = true;
        Leaf->bLooping = false;
    }
    // Rebuilt from nothing so that index 0 is the main leaf and index 1 the blend leaf; the
    // SetBlendMain functions count on that order.
    Main->Children.clear();
    Main->Children.push_back({FName(TEXT("Main")), OutMain, 1.0f});
    Main->Children.push_back({FName(TEXT("Blend")), OutBlend, 0.0f});
    Main->SetTargetPosition(0.0f, 0.0f);
    _SetChild(Core, 0, Main);
    Core->Children[0].Name = FName(TEXT("Main"));
    return Main;
}

// The core shows the previous main (1) while there is one, else the new (0).
void _AimCore(UAnimNodeBlendBase* Core)
{
    // The zero blend time makes the core jump. On a second begin it goes on showing the running
    // main until _SetBlendGame fades it to the new one.
    if (UAnimNodeQuorHub* Hub = Cast<UAnimNodeQuorHub>(Core))
        Hub->SetTargetPosition(_Child(Core, 1) ? 1.0f : 0.0f, 0.0f);
}

// Leaves the idle value first: -1 becomes 1, and 1 becomes 2. Without the reset a begin after a
// teardown would only reach 0, which the tick functions read as finished.
void _CountBegin(int32& Count)
{
    if (Count < 0)
        Count = 0;
    ++Count;
}

// The tick functions call this on each run, so the search keeps a node from being listed twice.
// Null is skipped, which lets callers pass a lookup or cast directly.
void _AddToNodeList(USkeletalMeshComponent* Comp, UAnimNode* Node)
{
    if (Node && std::find(Comp->AnimTickArray.begin(), Comp->AnimTickArray.end(), Node) == Comp->AnimTickArray.end())
        Comp->AnimTickArray.push_back(Node);
}

// Takes the core's two mains (and the nodes below them) out of the node
// list, destroys them and clears both children.
void _RemoveMains(USkeletalMeshComponent* Comp, UAnimNodeBlendBase* Core)
{
    if (!Core)
        return;
    // The core itself stays in the tree for the next begin; only what hangs below its first two
    // slots goes.
    for (size_t Index = 0; Index < 2 && Index < Core->Children.size(); ++Index)
    {
        UAnimNode* Main = Core->Children[Index].Anim;
        // Unlinked first, so the tree no longer reaches a node that is about to be marked for
        // destruction.
        Core->Children[Index].Anim = nullptr;
        if (!Main)
            continue;
        TArray<UAnimNode*> Gone;
        Main->GetNodes(Gone);
        for (UAnimNode* Node : Gone)
        {
            TArray<UAnimNode*>& List = Comp->AnimTickArray;
            // Takes out each entry of this node, so the list keeps no pointer to a destroyed node.
            List.erase(std::remove(List.begin(), List.end(), Node), List.end());
            Node->MarkPendingKill();
        }
    }
}

// The hub of an overlay gets 1 - Weight; while the overlay is up a weight
// of 1 or more is ignored, and the core also goes back to the new main.
template <class THub> void _SetBlendGame(THub* Hub, UAnimNodeBlendBase* Core, int32 Count, float Weight,
                                         float BlendTime)
{
    if (!Hub)
        return;
    // With no overlay up, only a weight of 1 or more does anything: 1 sends the hub to 0, while
    // 0.5 is dropped.
    if (Count <= 0)
    {
        if (Weight >= 1.0f)
            Hub->SetBlendTarget(1.0f - Weight, BlendTime);
        return;
    }
    if (Weight >= 1.0f)
        return;
    Hub->SetBlendTarget(1.0f - Weight, BlendTime);
    // Needed only when an old main is in slot 1: this is the fade from it to the new main, over
    // the same time as the hub's blend. A weight of 0.25 here gives the hub a target of 0.75.
    if (UAnimNodeQuorHub* CoreHub = Cast<UAnimNodeQuorHub>(Core); CoreHub && _Child(Core, 1))
        CoreHub->SetTargetPosition(0.0f, BlendTime);
}

// In editor preview a pose change shows at once.
void _PreviewPose(USkeletalMeshComponent* Comp)
{
    if (!IsAnimEditorPreview())
        return;
    Comp->UpdateSkeletonPose();
    Comp->UpdateTransforms();
}

// The aim of the event layer follows the active idle's: "Offset" below the
// hub's child 1 takes the profiles (or the template) and the current profile
// of the aim node the idle switch below child 0 shows.
void _CopyIdleAim(UAnimNodeQuorHub* Hub)
{
    if (Hub->Children.size() < 2)
        return;
    static const FName NAME_Offset(TEXT("Offset"));
    static const FName NAME_IdleType(TEXT("AnimNodeChangeByIdleType"));
    // Each lookup starts at one child of the hub, so a node of the same name on the other side is
    // not picked up.
    UAnimNodeAimOffset* EventAim = _FindBelow<UAnimNodeAimOffset>(_Child(Hub, 1), NAME_Offset);
    UAnimNodeChangeByIdleType* Idle = _FindBelow<UAnimNodeChangeByIdleType>(_Child(Hub, 0), NAME_IdleType);
    UAnimNodeAimOffset* IdleAim =
        Idle && Idle->ActiveChildIndex >= 0 ? Cast<UAnimNodeAimOffset>(_Child(Idle, size_t(Idle->ActiveChildIndex)))
                                            : nullptr;
    if (!EventAim || !IdleAim)
        return;
    // Profiles win over the template. When the idle aim has neither, the event aim keeps its own
    // data and takes just the profile index.
    if (!IdleAim->Profiles.empty())
        EventAim->Profiles = IdleAim->Profiles;
    else if (IdleAim->TemplateNode)
        EventAim->TemplateNode = IdleAim->TemplateNode;
    EventAim->CurrentProfileIndex = IdleAim->CurrentProfileIndex;
}
} // namespace

bool IsAnimEditorPreview()
{
    return GIsEditor && !GIsPlayInEditorWorld;
}

void InsertOverlayCore(UAnimNodeBlendBase* Hub, UAnimNodeBlendBase* Core)
{
    if (!Hub || !Core)
        return;
    UAnimNodeBlendBase* Node = Cast<UAnimNodeBlendBase>(_Child(Hub, 1));
    if (!Node || Node->Children.empty())
    {
        _SetChild(Hub, 1, Core);
        return;
    }
    // Bounded by the tree's size: a tree is acyclic, but content is outside input.
    for (int32 Depth = 0; Depth < 1024; ++Depth)
    {
        // Example: the hub's child 1 is A, A's child 0 is B and B's child 0 is a sequence. The
        // walk moves from A to B and stops, as the sequence is no blend node, and the core then
        // takes the sequence's place under B.
        UAnimNodeBlendBase* Next = Cast<UAnimNodeBlendBase>(_Child(Node, 0));
        if (!Next || Next->Children.empty())
            break;
        Node = Next;
    }
    if (UAnimNodeBlendBase* Last = Cast<UAnimNodeBlendBase>(_Child(Node, 0)))
        Node = Last; // a blend node without children takes the core as its first
    _SetChild(Node, 0, Core);
}

UAnimNodeQuorHub* BuildFaceOverlayNodes(USkeletalMeshComponent* Comp)
{
    UAnimNodeBlendPerBone* Hub = _FaceHub(Comp);
    if (!Hub)
        return nullptr;
    UAnimNodeBlendBase* Core = _Core(Hub, FaceNames);
    UAnimNodeFaceFX* Main = nullptr;
    UAnimNodeFaceFX* Blend = nullptr;
    UAnimNodeQuorHub* MainHub = _NewMain(Core, FaceNames, Main, Blend);
    for (UAnimNodeFaceFX* Leaf : {Main, Blend})
    {
        Leaf->FaceFXGroupName = NAME_FaceOverlayGroup;
        Leaf->FaceFXAnimName = NAME_FaceOverlayAnim;
    }
    return MainHub;
}

// ---- Face overlay ----

void QuorFaceFxBegin(USkeletalMeshComponent* Comp, UAnimSet* AnimSet)
{
    UAnimNodeBlendPerBone* Hub = _FaceHub(Comp);
    if (!Hub)
        return;
    if (!BuildFaceOverlayNodes(Comp))
        return;
    // Counted only after the build succeeded, so a component without a hub stays uncounted and a
    // finish on it does nothing.
    _CountBegin(Comp->FaceOverlayCount);
    // A start just above zero gives the overlay some weight at once. The test keeps a weight that
    // is still fading out: at 0.4 the new blend goes on from 0.4.
    if (!IsAnimEditorPreview() && Hub->Child2Weight <= 0.0f)
        Hub->Child2Weight = 0.001f;
    Hub->SetBlendTarget(1.0f, IsAnimEditorPreview() ? 0.0f : QuorOverlayBlendTime);
    _AimCore(_FindBelow<UAnimNodeBlendBase>(Hub, NAME_FaceAnimCore));
    // The cast holds because _FaceHub returns a hub only for a UAnimTree root; that is why Tree is
    // used without a test.
    UAnimTree* Tree = Cast<UAnimTree>(Comp->Animations);
    Comp->SavedTreeFaceAnimSet = Tree->FaceFXAnimations;
    Comp->FaceOverlayAnimSet = AnimSet;
    if (AnimSet)
        Tree->FaceFXAnimations = AnimSet;
    // Has to come last: the fresh leaves are bound during this initialisation, so the nodes and
    // the tree's face set must be in place before it.
    Comp->InitAnimTree();
}

void QuorFaceFxSetAnimTime(USkeletalMeshComponent* Comp, bool bMain, FName Group, FName Anim, float Time)
{
    UAnimNodeFaceFX* Leaf = _Find<UAnimNodeFaceFX>(Comp, bMain ? NAME_FaceAnimSeqMain : NAME_FaceAnimSeqBlend);
    if (!Leaf)
        return;
    // Binding happens only on a change, so repeated calls with the same names just move the
    // position.
    if (Leaf->FaceFXGroupName != Group || Leaf->FaceFXAnimName != Anim)
    {
        const bool bWasPlaying = Leaf->bPlaying;
        Leaf->PlayFaceFXAnim(Group, Anim, Leaf->bLooping);
        // Starting an animation may change the play state, so a stopped leaf is stopped again. A
        // leaf left without an AnimSeq does not count as playing.
        Leaf->bPlaying = bWasPlaying && Leaf->AnimSeq;
    }
    Leaf->SetPosition(Time, false);
    _PreviewPose(Comp);
}

void QuorFaceFxFinish(USkeletalMeshComponent* Comp)
{
    if (!Comp || Comp->FaceOverlayCount <= 0)
        return;
    // The count drops before the hub is looked up, so it stays right even when the tree has lost
    // its hub.
    --Comp->FaceOverlayCount;
    UAnimNodeBlendPerBone* Hub = _FaceHub(Comp);
    if (!Hub)
        return;
    if (!IsAnimEditorPreview())
    {
        Hub->SetBlendTarget(0.0f, QuorOverlayBlendTime);
        return;
    }
    // Preview does not wait for a tick: the count is cleared however many begins are open, the hub
    // jumps to 0, and the tick function is called directly to remove the nodes.
    Comp->FaceOverlayCount = 0;
    Hub->SetBlendTarget(0.0f, 0.0f);
    QuorFaceFxExecTickFunc(Comp);
}

void QuorFaceFxExecTickFunc(USkeletalMeshComponent* Comp)
{
    if (!Comp || Comp->FaceOverlayCount < 0)
        return;
    UAnimNodeBlendPerBone* Hub = _FaceHub(Comp);
    UAnimNodeBlendBase* Core = _FindBelow<UAnimNodeBlendBase>(Hub, NAME_FaceAnimCore);
    _AddToNodeList(Comp, Hub);
    _AddToNodeList(Comp, Cast<UAnimNodeQuorHub>(Core));
    _AddToNodeList(Comp, _Find<UAnimNodeQuorHub>(Comp, NAME_FaceAnimCoreMain));
    _AddToNodeList(Comp, _Find<UAnimNodeFaceFX>(Comp, NAME_FaceAnimSeqMain));
    _AddToNodeList(Comp, _Find<UAnimNodeFaceFX>(Comp, NAME_FaceAnimSeqBlend));
    // Above 0 the node list is refreshed and no more. At 0 the last finish has happened and
    // removal is due.
    if (Comp->FaceOverlayCount != 0)
        return;
    // Removal waits for the fade, since cutting the nodes earlier would make the face jump.
    // Without a hub there is no fade to wait for and the cleanup runs at once.
    if (Hub && Hub->BlendTimeToGo > 0.0f)
        return;
    _RemoveMains(Comp, Core);
    // The saved set goes back only if the tree still holds the overlay's set; a set that other
    // code put there meanwhile is left alone.
    if (UAnimTree* Tree = Cast<UAnimTree>(Comp->Animations); Tree && Tree->FaceFXAnimations == Comp->FaceOverlayAnimSet)
        Tree->FaceFXAnimations = Comp->SavedTreeFaceAnimSet;
    Comp->FaceOverlayAnimSet = nullptr;
    Comp->SavedTreeFaceAnimSet = nullptr;
    // From here on ticks return at the top until the next begin, so the removal is not repeated.
    Comp->FaceOverlayCount = -1;
}

void QuorFaceFxSetBlendGame(USkeletalMeshComponent* Comp, float Weight, float BlendTime)
{
    UAnimNodeBlendPerBone* Hub = _FaceHub(Comp);
    _SetBlendGame(Hub, _FindBelow<UAnimNodeBlendBase>(Hub, NAME_FaceAnimCore), Comp ? Comp->FaceOverlayCount : 0,
                  Weight, BlendTime);
}

void QuorFaceFxSetBlendMain(USkeletalMeshComponent* Comp, float Weight, float BlendTime)
{
    // Position 0 is the main leaf and 1 the blend leaf, so a weight of 0.3 gives a target of 0.7.
    if (UAnimNodeQuorHub* Main = _Find<UAnimNodeQuorHub>(Comp, NAME_FaceAnimCoreMain))
        Main->SetTargetPosition(1.0f - Weight, BlendTime);
}

// ---- Event overlay ----

void AnimControlBegin(USkeletalMeshComponent* Comp, const TArray<UAnimSet*>& AnimSets)
{
    if (!Comp || !Comp->Animations)
        return;
    UAnimNodeQuorHub* Hub = nullptr;
    if (Cast<UAnimTree>(Comp->Animations))
    {
        // In a UAnimTree the hub has to be there already. Without it the call returns before
        // anything is counted or added.
        Hub = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimHub);
        if (!Hub)
            return;
        _CopyIdleAim(Hub);
    }
    else
    {
        Hub = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimHub);
        if (!Hub)
        {
            // A bare root gets a hub of its own over it.
            Hub = _MakeNode<UAnimNodeQuorHub>(NAME_EventAnimHub);
            // The old root becomes child 0 at full weight and an empty core child 1 at zero, so
            // the pose is unchanged until the blend starts. Later begins find this hub by name and
            // do not wrap the root again.
            Hub->Children.push_back({FName(TEXT("Game")), Comp->Animations, 1.0f});
            Hub->Children.push_back({FName(TEXT("Event")), _MakeNode<UAnimNodeQuorHub>(NAME_EventAnimCore), 0.0f});
            Comp->Animations = Hub;
        }
    }
    UAnimNodeBlendBase* Core = _Core(Hub, EventNames);
    UAnimNodeSequence* Main = nullptr;
    UAnimNodeSequence* Blend = nullptr;
    _NewMain(Core, EventNames, Main, Blend);
    for (UAnimNodeSequence* Leaf : {Main, Blend})
        Leaf->Rate = 0.0f; // the positions come from AnimControlSetAnimPosition
    _CountBegin(Comp->EventOverlayCount);
    if (!IsAnimEditorPreview() && Hub->Position <= 0.0f)
        Hub->Position = 0.001f;
    Hub->SetTargetPosition(1.0f, IsAnimEditorPreview() ? 0.0f : QuorOverlayBlendTime);
    _AimCore(Core);
    for (UAnimSet* AnimSet : AnimSets)
    {
        // Each set is noted twice: AnimSets offers its sequences to the leaves, and the overlay's
        // own list tells the teardown which entries to take out.
        Comp->EventOverlayAnimSets.push_back(AnimSet);
        Comp->AnimSets.push_back(AnimSet);
    }
    Comp->InitAnimTree();
}

void AnimControlSetAnimPosition(USkeletalMeshComponent* Comp, FName SlotName, int32 /*Unused*/, FName AnimName,
                                float Position, bool bFireNotifies)
{
    static const FName NAME_Blend(TEXT("Blend"));
    UAnimNodeSequence* Leaf =
        _Find<UAnimNodeSequence>(Comp, SlotName == NAME_Blend ? NAME_EventAnimSeqBlend : NAME_EventAnimSeqMain);
    if (!Leaf)
        return;
    if (Leaf->AnimSeqName != AnimName)
        Leaf->SetAnim(AnimName);
    // Set with an or, so other flags on the leaf stay.
    Leaf->GameFlags |= SEQFLAG_OverlayPosition;
    Leaf->SetPosition(Position, bFireNotifies);
    _PreviewPose(Comp);
}

void AnimControlFinish(USkeletalMeshComponent* Comp)
{
    // A finish without an open begin is ignored; otherwise it could take the count below 0 or
    // start a removal that is not due.
    if (!Comp || Comp->EventOverlayCount <= 0)
        return;
    --Comp->EventOverlayCount;
    UAnimNodeQuorHub* Hub = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimHub);
    if (!Hub)
        return;
    if (!IsAnimEditorPreview())
    {
        Hub->SetTargetPosition(0.0f, QuorOverlayBlendTime);
        return;
    }
    Comp->EventOverlayCount = 0;
    Hub->SetTargetPosition(0.0f, 0.0f);
    AnimControlExecTickFunc(Comp);
}

void AnimControlExecTickFunc(USkeletalMeshComponent* Comp)
{
    if (!Comp || Comp->EventOverlayCount < 0)
        return;
    UAnimNodeQuorHub* Hub = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimHub);
    UAnimNodeBlendBase* Core = _FindBelow<UAnimNodeBlendBase>(Hub, NAME_EventAnimCore);
    _AddToNodeList(Comp, Hub);
    _AddToNodeList(Comp, Cast<UAnimNodeQuorHub>(Core));
    _AddToNodeList(Comp, _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimCoreMain)); // the leaves are not added here
    if (Comp->EventOverlayCount != 0)
        return;
    if (Hub && !Hub->IsBlendDone())
        return;
    _RemoveMains(Comp, Core);
    for (UAnimSet* AnimSet : Comp->EventOverlayAnimSets)
    {
        TArray<UAnimSet*>& Sets = Comp->AnimSets;
        // The search runs from the back because begins append. If the component had [A, B] and the
        // overlay added B, the list is [A, B, B]; the last B goes and the component's own entry
        // keeps its place.
        const auto Last = std::find(Sets.rbegin(), Sets.rend(), AnimSet);
        // A reverse iterator's base lies one past its element, so the extra step by next makes the
        // erase hit the element found. A set already gone from the list is skipped.
        if (Last != Sets.rend())
            Sets.erase(std::next(Last).base());
    }
    Comp->EventOverlayAnimSets.clear();
    Comp->EventOverlayCount = -1;
}

void AnimControlSetBlendGame(USkeletalMeshComponent* Comp, float Weight, float BlendTime)
{
    UAnimNodeQuorHub* Hub = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimHub);
    _SetBlendGame(Hub, _FindBelow<UAnimNodeBlendBase>(Hub, NAME_EventAnimCore), Comp ? Comp->EventOverlayCount : 0,
                  Weight, BlendTime);
}

void AnimControlSetBlendMain(USkeletalMeshComponent* Comp, float Weight, float BlendTime)
{
    if (UAnimNodeQuorHub* Main = _Find<UAnimNodeQuorHub>(Comp, NAME_EventAnimCoreMain))
        Main->SetTargetPosition(1.0f - Weight, BlendTime);
}

void SetQuorBattleNoFixed(USkeletalMeshComponent* Comp)
{
    if (Comp && Comp->PhysicsAssetInstance)
        Comp->PhysicsAssetInstance->MarkBattleNoFixedBodies();
}

namespace
{
// The component's overlay operations, on the functions above.
class FQuorMeshOverlays final : public FSkeletalMeshOverlays
{
public:
    // The leading :: is needed: inside the class the plain name finds the member of the same name
    // and not the free function.
    void AnimControlBegin(USkeletalMeshComponent& Comp, const TArray<UAnimSet*>& AnimSets) override
    {
        ::AnimControlBegin(&Comp, AnimSets);
    }
    void AnimControlSetAnimPosition(USkeletalMeshComponent& Comp, FName SlotName, FName AnimName, float Position,
                                    bool bFireNotifies) override
    {
        ::AnimControlSetAnimPosition(&Comp, SlotName, 0, AnimName, Position, bFireNotifies);
    }
    void AnimControlFinish(USkeletalMeshComponent& Comp) override { ::AnimControlFinish(&Comp); }
    void AnimControlExecTickFunc(USkeletalMeshComponent& Comp) override { ::AnimControlExecTickFunc(&Comp); }
    void AnimControlSetBlendGame(USkeletalMeshComponent& Comp, float Weight, float BlendTime) override
    {
        ::AnimControlSetBlendGame(&Comp, Weight, BlendTime);
    }
    void AnimControlSetBlendMain(USkeletalMeshComponent& Comp, float Weight, float BlendTime) override
    {
        ::AnimControlSetBlendMain(&Comp, Weight, BlendTime);
    }
    void QuorFaceFxBegin(USkeletalMeshComponent& Comp, UAnimSet* AnimSet) override
    {
        ::QuorFaceFxBegin(&Comp, AnimSet);
    }
    void QuorFaceFxSetAnimTime(USkeletalMeshComponent& Comp, bool bMain, FName GroupName, FName AnimName,
                               float Time) override
    {
        ::QuorFaceFxSetAnimTime(&Comp, bMain, GroupName, AnimName, Time);
    }
    void QuorFaceFxFinish(USkeletalMeshComponent& Comp) override { ::QuorFaceFxFinish(&Comp); }
    void QuorFaceFxExecTickFunc(USkeletalMeshComponent& Comp) override { ::QuorFaceFxExecTickFunc(&Comp); }
    void QuorFaceFxSetBlendGame(USkeletalMeshComponent& Comp, float Weight, float BlendTime) override
    {
        ::QuorFaceFxSetBlendGame(&Comp, Weight, BlendTime);
    }
    void QuorFaceFxSetBlendMain(USkeletalMeshComponent& Comp, float Weight, float BlendTime) override
    {
        ::QuorFaceFxSetBlendMain(&Comp, Weight, BlendTime);
    }
};
} // namespace

void InstallMeshOverlays()
{
    // The hook keeps a bare pointer, so the object must outlive this call. As a function static it
    // is built on the first call, and later calls store the same address.
    static TNoDestroy<FQuorMeshOverlays> Overlays;
    GetSkeletalMeshHooks().Overlays = &Overlays.Get();
}
