/*
 * Decides whether a new Matinee track or key may be made and fills it with what the designer
 * chose. Each helper works in two steps: the validation checks the active group, its actor, mesh
 * and animation tree, asks through the replaceable UI object and stores the answer in the shared
 * pending record; the initialisation then copies that answer into the new track or key. The
 * pending record is the only link between the two, so an initialisation must directly follow its
 * own successful validation. A validation that returns false stops the creation, sometimes after a
 * warning and sometimes silently, as after a cancel.
 */
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <cstdio>

// Each helper class needs its line here, which supplies the class object the engine knows it by. A
// new helper gets both a declaration and a line in this list.
IMPLEMENT_CLASS(UInterpTrackAimLookAtQuorHelper)
IMPLEMENT_CLASS(UInterpTrackAnimCtrlMergeHelper)
IMPLEMENT_CLASS(UInterpTrackAnimNodeCtrlFloatHelper)
IMPLEMENT_CLASS(UInterpTrackAnimNodeCtrlIntHelper)
IMPLEMENT_CLASS(UInterpTrackAnimTreePlayRateHelper)
IMPLEMENT_CLASS(UInterpTrackBoneCtrlQuorHelper)
IMPLEMENT_CLASS(UInterpTrackOverridePostProcessHelper)
IMPLEMENT_CLASS(UInterpTrackQuorEyeCtrlHelper)
IMPLEMENT_CLASS(UInterpTrackQuorForceFeedbackHelper)
IMPLEMENT_CLASS(UInterpTrackQuorForceLodHelper)
IMPLEMENT_CLASS(UInterpTrackQuorPlayFaceFxHelper)
IMPLEMENT_CLASS(UInterpTrackQuorPlayVorlHelper)
IMPLEMENT_CLASS(UInterpTrackQuorSubtitleHelper)
IMPLEMENT_CLASS(UInterpTrackQuorToggleHiddenHelper)
IMPLEMENT_CLASS(UInterpTrackVfxMapColorHelper)
IMPLEMENT_CLASS(UInterpTrackAnimControlHelper)

namespace
{
// The warnings.
const TCHAR* const MsgNoActor = TEXT("このトラックを作る前にActorを繋いで下さい");
// For a group that has a tree while the mesh component has no animations yet.
const TCHAR* const MsgReopenMatinee =
    TEXT("GroupTrackのAnimTreeプロパティを設定した場合は一度Matineeを閉じて開きなおしてください。");
const TCHAR* const MsgNoTreeForAim = TEXT("このトラックを作る前に、GroupTrackのプロパティに\nAnimTreeを設定してください");
const TCHAR* const MsgNoAimOffset = TEXT("このトラックを使うには、Offset(AimOffset型)を持った\nAnimTreeである必要があります");
const TCHAR* const MsgNoEyeOffset =
    TEXT("このトラックを使うには、EyeOffset(AimOffset型)を持った\nAnimTreeである必要があります");
const TCHAR* const MsgNoTree = TEXT("このトラックを作る前に、対象ActorかGroupTrackの\nプロパティにAnimTreeを設定してください");
const TCHAR* const MsgNoBlendNode = TEXT("見つかったAnimTreeに操作できるAnimNodeBlend系のNodeがありません");
const TCHAR* const MsgNoIdleTypeNode = TEXT("見つかったAnimTreeに操作できるAnimNodeChangeByIdleType系のNodeがありません");
const TCHAR* const MsgNoPlayRateNode = TEXT("見つかったAnimTreeに操作できるAnimNodeScalePlayRate系のNodeがありません");
const TCHAR* const MsgTreeHasNoIdleType = TEXT("このAnimTreeにはAnimNodeChangeByIdleTypeが含まれて居ません。\n");
const TCHAR* const MsgTooFewChildren = TEXT("このAnimNodeChangeByIdleTypeは選択するChildが1個以下です。\n");
const TCHAR* const MsgNoMeshComponent = TEXT("この処理に必要なSkeltalMeshComponentが見つかりません");
const TCHAR* const MsgNoAnimTree = TEXT("この処理に必要なAnimTreeが見つかりません");
const TCHAR* const MsgNoFaceHub = TEXT("この処理に必要なFaceAnimHubが見つかりません");
const TCHAR* const MsgConnectActor = TEXT("対象Actorを接続してください");
const TCHAR* const MsgNoSkeletalMesh = TEXT("SkeltalMeshComponentがSkeltalMeshデータを持っていません");
const TCHAR* const MsgFaceHubNeeded = TEXT("この処理にはAnimTree上にFaceAnimHubが必要です");
const TCHAR* const MsgNoFaceAnimSet = TEXT("AnimTreeにもFaceFxAnimSetOwnにも、FaceFxAnimSetデータが見つかりません。");
const TCHAR* const MsgNoFaceMatch = TEXT("FaceFxGroupNameとFaceFxAnimNameにマッチングできませんでした");
const TCHAR* const MsgNoAnimSetsForTrack = TEXT("AnimControlTrackを作る時はGroupにAnimSetsを設定してください");
const TCHAR* const MsgNoActorForKey = TEXT("キーを打つ前にActorを繋いで下さい");
const TCHAR* const MsgEventHubNeeded = TEXT("この処理にはAnimTree上にEventAnimHubが必要です");
const TCHAR* const MsgNoAnimSetsForKey = TEXT("キーを打つ前にGroupにAnimSetsを設定してください");

// Used by ShowTrackWarning, and so also for the warnings of the retiming and the menu commands.
const TCHAR* const TrackWarningTitle = TEXT("Quor Warning!");
// The title of the node choice's no-node warnings.
const TCHAR* const NodeWarningTitle = TEXT("Quor Warning");

// An extra choice offered in the animation and face key lists beside the real sequences. The face
// key code compares against it, since it has no group part in front.
const FName NAME_QuorAnmBld(TEXT("QuorAnmBld"));

void _Warn(const FString& Title, const FString& Message)
{
    // Without a handler the warning is dropped, but the caller still refuses, so the outcome is
    // the same with or without a UI.
    if (const FMatineeTrackHelperUI& UI = GetMatineeTrackHelperUI(); UI.ShowWarning)
        UI.ShowWarning(Title, Message);
}

// False (a cancel) when no dialog is there to ask.
bool _Choose(const FString& Title, const FString& Caption, const TArray<FString>& Options, bool bLocalize,
             FString& OutChoice)
{
    const FMatineeTrackHelperUI& UI = GetMatineeTrackHelperUI();
    return UI.Choose && UI.Choose(Title, Caption, Options, bLocalize, OutChoice);
}

bool _EnterText(const FString& Title, const FString& Caption, const FString& DefaultText, FString& OutText)
{
    // As with the choice, a missing handler counts as a cancel.
    const FMatineeTrackHelperUI& UI = GetMatineeTrackHelperUI();
    return UI.EnterText && UI.EnterText(Title, Caption, DefaultText, OutText);
}

// ---- The hook's context ----

// The open editor's active group and the actor of its first instance.
struct FHookContext
{
    UInterpGroup* Group = nullptr;
    // May be null after _GetContext succeeded: a group instance can exist with no actor connected.
    // Code that takes the context from there has to test it.
    AActor* Actor = nullptr;
    // Found through the actor, so it can be missing even when an actor is there.
    USkeletalMeshComponent* Mesh = nullptr;
};

// False when there is no open editor, no active group or no instance of it.
bool _GetContext(FHookContext& Out)
{
    if (!GInterpEditorContext)
        return false;
    // The instance is searched by the active group, and the first one stands for all others: actor
    // and mesh of further instances are not looked at.
    UInterpGroupInst* Inst = FindFirstGroupInstOf(GInterpEditorContext->Interp, GInterpEditorContext->ActiveGroup);
    if (!Inst)
        return false;
    Out.Group = Inst->Group;
    Out.Actor = Inst->GetGroupActor();
    Out.Mesh = QuorInterp_GetSkelMesh(Out.Actor);
    return true;
}

// The context with an actor that has a skeletal mesh component; M1 without
// the actor, nothing without the component.
bool _GetSkeletalContext(FHookContext& Out)
{
    if (!_GetContext(Out))
        return false;
    if (!Out.Actor)
    {
        ShowTrackWarning(MsgNoActor);
        return false;
    }
    return Out.Mesh != nullptr;
}

// The context with an actor that has a skeletal mesh component; each
// missing one warned of.
bool _GetMeshContext(FHookContext& Out, const TCHAR* NoActorMessage)
{
    if (!_GetContext(Out))
        return false;
    if (!Out.Actor)
    {
        ShowTrackWarning(NoActorMessage);
        return false;
    }
    if (!Out.Mesh)
    {
        ShowTrackWarning(MsgNoMeshComponent);
        return false;
    }
    return true;
}

// True when the group has an actor; M1 otherwise.
bool _ActorCheck()
{
    FHookContext Context;
    if (!_GetContext(Context))
        return false;
    if (Context.Actor)
        return true;
    ShowTrackWarning(MsgNoActor);
    return false;
}

// The tree the node checks look in: the group's, or the component's
// instanced one. Null after a warning (or with none). A component whose
// root is no tree loses its template here.
UAnimTree* _ResolveTrackAnimTree(const FHookContext& Context, const TCHAR* NoTreeMessage)
{
    // Context.Mesh is used without a check, so the context must come from a function that
    // guarantees it, as _GetSkeletalContext does. The group's own tree takes precedence over the
    // one on the component.
    UAnimTree* Tree = nullptr;
    if (Context.Group->AnimTree)
    {
        // A tree set on the group is accepted only once the component has animations. Until then
        // the designer is told to reopen Matinee instead of being shown nodes that are not running
        // yet.
        if (!Context.Mesh->Animations)
        {
            ShowTrackWarning(MsgReopenMatinee);
            return nullptr;
        }
        Tree = Context.Group->AnimTree;
    }
    else if (UAnimTree* Instanced = Cast<UAnimTree>(Context.Mesh->Animations))
        Tree = Instanced;
    else if (Context.Mesh->AnimTreeTemplate)
    {
        Context.Mesh->SetAnimTreeTemplate(nullptr);
        Tree = Cast<UAnimTree>(Context.Mesh->Animations);
    }
    if (!Tree)
        ShowTrackWarning(NoTreeMessage);
    return Tree;
}

TArray<UAnimNode*> _NodesOfClass(UAnimTree* Tree, UClass* Class)
{
    TArray<UAnimNode*> Nodes;
    Tree->GetNodesByClass(Nodes, Class);
    return Nodes;
}

// Shared by the look-at and eye tracks, which differ only in the message. One aim offset node
// anywhere in the tree is enough; its name is not looked at.
bool _AimOffsetCheck(const TCHAR* NoNodeMessage)
{
    FHookContext Context;
    if (!_GetSkeletalContext(Context))
        return false;
    UAnimTree* Tree = _ResolveTrackAnimTree(Context, MsgNoTreeForAim);
    if (!Tree)
        return false;
    if (!_NodesOfClass(Tree, UAnimNodeAimOffset::StaticClass()).empty())
        return true;
    ShowTrackWarning(NoNodeMessage);
    return false;
}

// The designer's choice among the names of the tree's nodes of Class;
// PendingNodeName holds it. False when refused or cancelled.
bool _ChooseNodeName(UClass* Class, const TCHAR* NoNodeMessage)
{
    FHookContext Context;
    if (!_GetSkeletalContext(Context))
        return false;
    UAnimTree* Tree = _ResolveTrackAnimTree(Context, MsgNoTree);
    if (!Tree)
        return false;
    TArray<FName> Names;
    // Several nodes may carry one name, and the track stores only the name, so each is offered
    // once, in the order the tree returns them.
    for (UAnimNode* Node : _NodesOfClass(Tree, Class))
        if (std::find(Names.begin(), Names.end(), Node->NodeName) == Names.end())
            Names.push_back(Node->NodeName);
    if (Names.empty())
    {
        _Warn(NodeWarningTitle, NoNodeMessage);
        return false;
    }
    FMatineeTrackPending& Pending = GetMatineeTrackPending();
    // Cleared before the dialog, so that a cancel leaves no name from an earlier track behind.
    Pending.NodeName = FName();
    TArray<FString> Options;
    for (const FName& Name : Names)
        Options.push_back(Name.ToString());
    FString Chosen;
    if (!_Choose(TEXT("ChooseAnimNodeName"), TEXT("AnimNodeName"), Options, true, Chosen))
        return false;
    Pending.NodeName = FName(Chosen);
    return true;
}

// Options without a second that matches case-insensitively.
void _AddOnce(TArray<FString>& Options, const FString& Text)
{
    // Comparing in any letter case matches how names behave: "Walk" and "walk" would turn into the
    // same FName, so a second entry could not be told from the first.
    for (const FString& Option : Options)
        if (Option.Equals(Text, ESearchCase::IgnoreCase))
            return;
    Options.push_back(Text);
}

int32 _NumAnimSets(const TArray<UAnimSet*>& A, const TArray<UAnimSet*>& B)
{
    // Counts entries, null ones included. A result above 0 therefore does not promise a usable
    // set, and the code that walks the sets still tests each pointer.
    return int32(A.size() + B.size());
}

// "head", "Head" and "HEAD": names match in any letter case.
bool _IsHeadBone(const FName& Name)
{
    return Name == FName(TEXT("head"));
}

// The key's index when the track is a T and holds it; null otherwise.
template <class T> T* _TrackWithKey(UInterpTrack* Track, int32 KeyIndex)
{
    T* Typed = Cast<T>(Track);
    // The key must already be in the track: with 3 keys, the indices 0 to 2 pass. Callers use the
    // index on the key array without a further test.
    if (!Typed || KeyIndex < 0 || KeyIndex >= Typed->GetNumKeyframes())
        return nullptr;
    return Typed;
}

// The pending key choice, taken (none is left behind).
FName _TakeKeyChoice()
{
    FMatineeTrackPending& Pending = GetMatineeTrackPending();
    // Copied before the clear. Callers take the choice before they look at the track, so it is
    // used up even when the track turns out to be of another type and cannot leak into the next
    // key.
    const FName Choice = Pending.KeyChoice;
    Pending.KeyChoice = FName();
    return Choice;
}

// The choice of one of Options as the pending key choice.
bool _ChooseKeyAction(const TCHAR* Title, const TCHAR* Caption, const TArray<FString>& Options)
{
    FString Chosen;
    // On a cancel the pending choice stays as it was; only an accepted dialog writes it.
    if (!_Choose(Title, Caption, Options, true, Chosen))
        return false;
    GetMatineeTrackPending().KeyChoice = FName(Chosen);
    return true;
}

bool _EnterKeyLabel(const TCHAR* Title, const TCHAR* Caption, const TCHAR* DefaultText)
{
    FString Entered;
    if (!_EnterText(Title, Caption, DefaultText, Entered))
        return false;
    // The typed label travels as a name like the fixed choices, so all key initialisations can
    // take it the same way and turn it back into text where needed.
    GetMatineeTrackPending().KeyChoice = FName(Entered);
    return true;
}
} // namespace

FMatineeTrackHelperUI& GetMatineeTrackHelperUI()
{
    // Built on the first call and kept for the whole run. The reference allows a handler to be
    // exchanged, and later calls then see the new one.
    static FMatineeTrackHelperUI UI = MakeEditorTrackHelperUI();
    return UI;
}

void ShowTrackWarning(const FString& Message)
{
    _Warn(TrackWarningTitle, Message);
}

FMatineeTrackPending& GetMatineeTrackPending()
{
    // One record for all helpers. The node name in particular is shared by the node tracks and the
    // animation control track, so each validation has to set or clear what its own initialisation
    // will read.
    static FMatineeTrackPending Pending;
    return Pending;
}

// ---- Aim offsets ----

bool UInterpTrackAimLookAtQuorHelper::ValidateNewTrack(UClass*, bool) const
{
    return _AimOffsetCheck(MsgNoAimOffset);
}

bool UInterpTrackQuorEyeCtrlHelper::ValidateNewTrack(UClass*, bool) const
{
    return _AimOffsetCheck(MsgNoEyeOffset);
}

// ---- Node names ----

bool UInterpTrackAnimNodeCtrlFloatHelper::ValidateNewTrack(UClass*, bool) const
{
    // A node without a name can be in the list; choosing it is refused here, since the track finds
    // its node by name.
    return _ChooseNodeName(UAnimNode::StaticClass(), MsgNoBlendNode) && !GetMatineeTrackPending().NodeName.IsNone();
}

void UInterpTrackAnimNodeCtrlFloatHelper::InitNewTrack(UInterpTrack* Track, bool, int32) const
{
    if (auto* Typed = Cast<UInterpTrackAnimNodeCtrlFloat>(Track))
        Typed->NodeName = GetMatineeTrackPending().NodeName;
}

bool UInterpTrackAnimNodeCtrlIntHelper::ValidateNewTrack(UClass*, bool) const
{
    // Narrower than the float helper: only nodes of the idle-type class are offered, because the
    // keys of this track select one of a node's children.
    return _ChooseNodeName(UAnimNodeChangeByIdleType::StaticClass(), MsgNoIdleTypeNode) &&
           !GetMatineeTrackPending().NodeName.IsNone();
}

void UInterpTrackAnimNodeCtrlIntHelper::InitNewTrack(UInterpTrack* Track, bool, int32) const
{
    if (auto* Typed = Cast<UInterpTrackAnimNodeCtrlInt>(Track))
        Typed->NodeName = GetMatineeTrackPending().NodeName;
}

bool UInterpTrackAnimNodeCtrlIntHelper::ValidateNewKey(UInterpTrack*, float) const
{
    FHookContext Context;
    if (!_GetSkeletalContext(Context))
        return false;
    UAnimTree* Tree = _ResolveTrackAnimTree(Context, MsgNoTree);
    if (!Tree)
        return false;
    // Looks at the whole tree again, not just at the node named in the track, so the offered range
    // fits the widest node of this class.
    const TArray<UAnimNode*> Nodes = _NodesOfClass(Tree, UAnimNodeChangeByIdleType::StaticClass());
    if (Nodes.empty())
    {
        ShowTrackWarning(MsgTreeHasNoIdleType);
        return false;
    }
    int32 MaxChildren = 0;
    // Nodes with 2 and 4 children give a maximum of 4 and the options 0 to 3. The cast relies on
    // the list holding only idle-type nodes, which the class filter above provides.
    for (UAnimNode* Node : Nodes)
        MaxChildren = std::max(MaxChildren, int32(static_cast<UAnimNodeBlendBase*>(Node)->Children.size()));
    // With one child or none there is nothing to switch between.
    if (MaxChildren <= 1)
    {
        ShowTrackWarning(MsgTooFewChildren);
        return false;
    }
    TArray<FString> Options;
    for (int32 i = 0; i < MaxChildren; ++i)
        Options.push_back(FString::Printf(TEXT("%d"), i));
    FString Chosen;
    if (!_Choose(TEXT("ChooseTargetIndex"), TEXT("TargetIndex"), Options, true, Chosen))
        return false;
    int32 Index = 0;
    // The option comes back as text and is read as a number again; a text that does not start with
    // one is refused.
    if (std::sscanf(Chosen.ToUtf8().c_str(), "%d", &Index) != 1)
        return false;
    GetMatineeTrackPending().TargetIndex = Index;
    return Index >= 0 && Index <= MaxChildren;
}

void UInterpTrackAnimNodeCtrlIntHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    // Unlike the key choice, the target index is not cleared after use; the next validation
    // overwrites it.
    if (auto* Typed = _TrackWithKey<UInterpTrackAnimNodeCtrlInt>(Track, KeyIndex))
        Typed->Keys[size_t(KeyIndex)].ChildIndex = GetMatineeTrackPending().TargetIndex;
}

bool UInterpTrackAnimTreePlayRateHelper::ValidateNewTrack(UClass*, bool) const
{
    return _ChooseNodeName(UAnimNodeScalePlayRate::StaticClass(), MsgNoPlayRateNode);
}

void UInterpTrackAnimTreePlayRateHelper::InitNewTrack(UInterpTrack* Track, bool, int32) const
{
    // With a track of another type nothing is written, and the pending name stays for nobody in
    // particular until the next choice replaces it.
    if (auto* Typed = Cast<UInterpTrackAnimTreePlayRate>(Track))
        Typed->NodeName = GetMatineeTrackPending().NodeName;
}

// ---- Bones ----

bool UInterpTrackBoneCtrlQuorHelper::ValidateNewTrack(UClass*, bool) const
{
    FMatineeTrackPending& Pending = GetMatineeTrackPending();
    // Cleared first, so that every refusal below, the cancel included, leaves None instead of an
    // earlier bone.
    Pending.BoneName = FName();
    FHookContext Context;
    if (!_GetSkeletalContext(Context))
        return false;
    TArray<FName> Bones;
    // A component without a mesh adds no bones; the dialog is then opened with an empty list.
    if (Context.Mesh->SkeletalMesh)
        for (const FMeshBone& Bone : Context.Mesh->SkeletalMesh->RefSkeleton)
            Bones.push_back(Bone.Name);
    // Head bones go to the front, each later one before those already there.
    size_t Front = 0;
    // Saves scrolling to the bone in a long list. For root, neck, head the match at index 2 is
    // taken out and put in at 0, giving head, root, neck; Front is then 1. Erasing before
    // inserting is correct because i is greater than Front, so the target position does not shift.
    for (size_t i = 0; i < Bones.size(); ++i)
    {
        if (!_IsHeadBone(Bones[i]) || i <= Front)
            continue;
        const FName Head = Bones[i];
        Bones.erase(Bones.begin() + std::ptrdiff_t(i));
        Bones.insert(Bones.begin() + std::ptrdiff_t(Front), Head);
        ++Front;
    }
    TArray<FString> Options;
    for (const FName& Bone : Bones)
        Options.push_back(Bone.ToString());
    FString Chosen;
    // Bone names are data of the mesh, so this dialog is asked for without localisation, unlike
    // the other choices here.
    if (!_Choose(TEXT("Choose Bone"), TEXT("Bone Name"), Options, false, Chosen))
        return false;
    const FName Bone(Chosen);
    if (Bone.IsNone())
        return false;
    Pending.BoneName = Bone;
    return true;
}

void UInterpTrackBoneCtrlQuorHelper::InitNewTrack(UInterpTrack* Track, bool, int32) const
{
    FMatineeTrackPending& Pending = GetMatineeTrackPending();
    if (auto* Typed = Cast<UInterpTrackBoneCtrlQuor>(Track))
    {
        Typed->BoneName = Pending.BoneName;
        const FString Text = Pending.BoneName.ToString();
        // The title leaves out everything up to the dot: "arm.hand" has its dot at 3 and becomes
        // "hand". A name without a dot is used whole, and BoneName itself keeps the full text.
        const int32 Dot = Text.InStr(TEXT("."));
        Typed->TrackTitle = Dot >= 0 ? Text.Mid(Dot + 1) : Text;
    }
    // Runs for a track of another type as well, so the bone is used for one track at most.
    Pending.BoneName = FName();
}

// ---- Actor checks ----

bool UInterpTrackQuorForceLodHelper::ValidateNewTrack(UClass*, bool) const
{
    // The track acts on the actor as such, so no mesh or tree is asked for.
    return _ActorCheck();
}

bool UInterpTrackQuorToggleHiddenHelper::ValidateNewTrack(UClass*, bool) const
{
    return _ActorCheck();
}

// ---- Key actions and labels ----

bool UInterpTrackQuorPlayVorlHelper::ValidateNewKey(UInterpTrack*, float) const
{
    // These option texts are compared word for word when the key is filled, so a renamed option
    // has to be changed there too.
    return _ChooseKeyAction(TEXT("ChooseQuorPlayVorlAction"), TEXT("QuorPlayVorlAction"),
                            {TEXT("Start"), TEXT("Stop"), TEXT("StopWithFade")});
}

void UInterpTrackQuorPlayVorlHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    auto* Typed = _TrackWithKey<UInterpTrackQuorPlayVorl>(Track, KeyIndex);
    if (!Typed)
        return;
    // Fade is the starting value and so covers "StopWithFade" as well as any text that is neither
    // "Start" nor "Stop".
    uint8 Action = QVK_Fade;
    if (Choice == FName(TEXT("Start")))
        Action = QVK_Start;
    else if (Choice == FName(TEXT("Stop")))
        Action = QVK_Stop;
    Typed->VorlKeys[size_t(KeyIndex)].Action = Action;
}

bool UInterpTrackQuorToggleHiddenHelper::ValidateNewKey(UInterpTrack*, float) const
{
    return _ChooseKeyAction(TEXT("ChooseQuorToggleHiddenAction"), TEXT("QuorToggleHiddenAction"),
                            {TEXT("Show"), TEXT("Hide")});
}

void UInterpTrackQuorToggleHiddenHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    // Only "Show" makes the actor visible; any other choice, a missing one included, gives a hide
    // key.
    if (auto* Typed = _TrackWithKey<UInterpTrackQuorToggleHidden>(Track, KeyIndex))
        Typed->ToggleKeys[size_t(KeyIndex)].Action = Choice == FName(TEXT("Show")) ? QTH_Show : QTH_Hide;
}

bool UInterpTrackQuorSubtitleHelper::ValidateNewKey(UInterpTrack*, float) const
{
    // The default text shows the designer the form of a label and can be overwritten; it is not
    // checked against existing subtitles.
    return _EnterKeyLabel(TEXT("NewSubtitleKey"), TEXT("MsgSubtitleLabel"), TEXT("EV0010_001"));
}

void UInterpTrackQuorSubtitleHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    if (auto* Typed = _TrackWithKey<UInterpTrackQuorSubtitle>(Track, KeyIndex))
        Typed->SubtitleKeys[size_t(KeyIndex)].TextLabel = Choice.ToString();
}

bool UInterpTrackQuorForceFeedbackHelper::ValidateNewKey(UInterpTrack*, float) const
{
    return _EnterKeyLabel(TEXT("NewForceFeedbackKey"), TEXT("MsgForceFeedbackLabel"), TEXT(""));
}

void UInterpTrackQuorForceFeedbackHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    auto* Typed = _TrackWithKey<UInterpTrackQuorForceFeedback>(Track, KeyIndex);
    if (!Typed)
        return;
    // "None" stands for a key without a waveform, and an empty label is turned into it so that
    // later code meets a single form.
    FString Label = Choice.ToString();
    if (Label.IsEmpty())
        Label = TEXT("None");
    Typed->FFKeys[size_t(KeyIndex)].WaveformName = Label;
    // Keys refer to table entries by name, so two keys labelled "Rumble" share one: the first adds
    // it, the second finds it. "None" in any letter case gets no entry.
    if (Label.Equals(TEXT("None"), ESearchCase::IgnoreCase) || Typed->FindEntry(Label))
        return;
    // Only the name is filled in; the rest of the entry keeps its defaults.
    FQuorForceFeedbackEntry Entry;
    Entry.Name = Label;
    Typed->WaveformTable.push_back(Entry);
}

// ---- Face animations ----

bool UInterpTrackQuorPlayFaceFxHelper::ValidateNewTrack(UClass*, bool) const
{
    FHookContext Context;
    if (!_GetMeshContext(Context, MsgNoActor))
        return false;
    // A tree on either side will do here, the group's or the one running on the component. The hub
    // below is looked up on the component alone.
    if (!Context.Group->AnimTree && !Cast<UAnimTree>(Context.Mesh->Animations))
    {
        ShowTrackWarning(MsgNoAnimTree);
        return false;
    }
    if (!Cast<UAnimNodeBlendPerBone>(Context.Mesh->FindAnimNode(NAME_FaceAnimHub)))
    {
        ShowTrackWarning(MsgNoFaceHub);
        return false;
    }
    return true;
}

bool UInterpTrackQuorPlayFaceFxHelper::ValidateNewKey(UInterpTrack* Track, float) const
{
    FHookContext Context;
    if (!_GetContext(Context))
        return false;
    // The first missing link decides the message, and the order matters: each test uses what the
    // one before has proved to exist. Once past the refusal, the mesh, its skeletal mesh and the
    // tree are all non-null.
    const TCHAR* Refusal = nullptr;
    UAnimTree* Tree = Context.Mesh ? Cast<UAnimTree>(Context.Mesh->Animations) : nullptr;
    if (!Context.Actor)
        Refusal = MsgConnectActor;
    else if (!Context.Mesh)
        Refusal = MsgNoMeshComponent;
    else if (!Context.Mesh->SkeletalMesh)
        Refusal = MsgNoSkeletalMesh;
    else if (!Tree)
        Refusal = MsgNoAnimTree;
    else if (!Cast<UAnimNodeBlendPerBone>(Tree->FindAnimNode(NAME_FaceAnimHub)))
        Refusal = MsgFaceHubNeeded;
    if (Refusal)
    {
        ShowTrackWarning(Refusal);
        return false;
    }
    auto* FaceTrack = Cast<UInterpTrackQuorPlayFaceFx>(Track);
    // A set on the track itself takes precedence over the tree's. With a track of another type
    // only the tree's set is considered.
    UAnimSet* Set = FaceTrack && FaceTrack->FaceAnimSet ? FaceTrack->FaceAnimSet : Tree->FaceFXAnimations;
    if (!Set)
    {
        ShowTrackWarning(MsgNoFaceAnimSet);
        return false;
    }
    // A face animation is the sequence of its group, the set of that name.
    TArray<FString> Options;
    const FString Group = Set->GetName();
    // The set's name goes in front, so the sequence "Smile" in a set "FaceA" is offered as
    // "FaceA.Smile", the form that InitNewKey splits again.
    for (const UAnimSequence* Seq : Set->Sequences)
        if (Seq)
            Options.push_back(Group + TEXT(".") + Seq->SequenceName.ToString());
    _AddOnce(Options, NAME_QuorAnmBld.ToString());
    FString Chosen;
    if (!_Choose(TEXT("ChooseQuorFaceFxName"), TEXT("QuorFaceFxName"), Options, true, Chosen))
        return false;
    GetMatineeTrackPending().KeyChoice = FName(Chosen);
    // A choice needs a dot to be split into group and animation; NAME_QuorAnmBld is the one
    // exception.
    if (GetMatineeTrackPending().KeyChoice == NAME_QuorAnmBld || Chosen.InStr(TEXT(".")) >= 0)
        return true;
    ShowTrackWarning(MsgNoFaceMatch);
    return false;
}

void UInterpTrackQuorPlayFaceFxHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    auto* Typed = _TrackWithKey<UInterpTrackQuorPlayFaceFx>(Track, KeyIndex);
    if (!Typed)
        return;
    FQuorFaceFxKey& Key = Typed->FaceFxKeys[size_t(KeyIndex)];
    // Has no dot to split at, so both fields get the name itself.
    if (Choice == NAME_QuorAnmBld)
    {
        Key.AnimName = Key.GroupName = NAME_QuorAnmBld;
        return;
    }
    const FString Text = Choice.ToString();
    // "FaceA.Smile" has its dot at 5: the first 5 characters are the group, and from 6 on follows
    // the animation. A text without a dot goes whole into the animation name and leaves the group
    // None.
    const int32 Dot = Text.InStr(TEXT("."));
    Key.GroupName = Dot > 0 ? FName(Text.Left(Dot)) : FName();
    Key.AnimName = FName(Dot >= 0 ? Text.Mid(Dot + 1) : Text);
}

// ---- Animation control ----

bool UInterpTrackAnimControlHelper::ValidateNewTrack(UClass*, bool) const
{
    // This record is shared with the node tracks. Without the clear, a node name chosen for one of
    // them would turn up as the slot of the new animation track.
    GetMatineeTrackPending().NodeName = FName();
    FHookContext Context;
    if (!_GetMeshContext(Context, MsgNoActor))
        return false;
    // Sets on the group or on the component both count, as the keys can later choose from either.
    if (_NumAnimSets(Context.Group->GroupAnimSets, Context.Mesh->AnimSets) == 0)
    {
        ShowTrackWarning(MsgNoAnimSetsForTrack);
        return false;
    }
    // Our actors have no animation slots: the track is made without one.
    return true;
}

void UInterpTrackAnimControlHelper::InitNewTrack(UInterpTrack* Track, bool, int32) const
{
    auto* Typed = Cast<UInterpTrackAnimControl>(Track);
    if (!Typed)
        return;
    Typed->SlotName = GetMatineeTrackPending().NodeName;
    // Taken from the class default, not from the new track, so the title is always built from the
    // plain text. A default of "Anim" with slot "Body" gives "Anim:Body"; without a slot it stays
    // "Anim".
    const FString DefaultTitle = Typed->GetClass()->GetDefaultObject<UInterpTrackAnimControl>()->TrackTitle;
    Typed->TrackTitle = Typed->SlotName.IsNone()
                            ? DefaultTitle
                            : FString::Printf(TEXT("%s:%s"), *DefaultTitle, *Typed->SlotName.ToString());
}

bool UInterpTrackAnimControlHelper::ValidateNewKey(UInterpTrack* Track, float) const
{
    // Every refusal below then leaves no choice from an earlier key.
    GetMatineeTrackPending().KeyChoice = FName();
    FHookContext Context;
    if (!_GetMeshContext(Context, MsgNoActorForKey))
        return false;
    // The group that owns the track, which need not be the editor's active group that the context
    // describes. The tree check and the options use this one.
    UInterpGroup* KeyGroup = Track ? Cast<UInterpGroup>(Track->GetOuter()) : nullptr;
    if (!KeyGroup)
        return false;
    // Refused only when all three are missing: a tree on the owning group, a tree on the component
    // and the event hub node.
    if (!KeyGroup->AnimTree && !Cast<UAnimTree>(Context.Mesh->Animations) &&
        !Cast<UAnimNodeQuorHub>(Context.Mesh->FindAnimNode(NAME_EventAnimHub)))
    {
        ShowTrackWarning(MsgEventHubNeeded);
        return false;
    }
    if (_NumAnimSets(Context.Mesh->AnimSets, Context.Group->GroupAnimSets) == 0)
    {
        ShowTrackWarning(MsgNoAnimSetsForKey);
        return false;
    }
    // Reached with sets on the active group only, while the track's own group and the component
    // have none. There would be no sequence to offer, so the key is refused silently.
    if (_NumAnimSets(Context.Mesh->AnimSets, KeyGroup->GroupAnimSets) == 0)
        return false;
    TArray<FString> Options;
    // The group's sets come first, so for a name found in both places the group's spelling is the
    // one listed.
    for (const TArray<UAnimSet*>* Sets : {&KeyGroup->GroupAnimSets, &Context.Mesh->AnimSets})
        for (const UAnimSet* Set : *Sets)
            if (Set)
                for (const UAnimSequence* Seq : Set->Sequences)
                    if (Seq)
                        _AddOnce(Options, Seq->SequenceName.ToString());
    _AddOnce(Options, NAME_QuorAnmBld.ToString());
    FString Chosen;
    if (!_Choose(TEXT("NewSeqKey"), TEXT("SeqKeyName"), Options, true, Chosen))
        return false;
    GetMatineeTrackPending().KeyChoice = FName(Chosen);
    return true;
}

void UInterpTrackAnimControlHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    const FName Choice = _TakeKeyChoice();
    // Only the name is stored, not the set it came from, which is why a name listed from two sets
    // needs no second entry.
    if (auto* Typed = _TrackWithKey<UInterpTrackAnimControl>(Track, KeyIndex))
        Typed->AnimSeqs[size_t(KeyIndex)].AnimSeqName = Choice;
}
