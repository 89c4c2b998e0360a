/*
 * Helpers through which timelines reach a unit's animation tree, and the matrix, angle, screen and
 * view arithmetic they need. The tree helpers start from a skeletal component, collect the nodes
 * that match by type or sequence name and change them in place; a missing component makes them do
 * nothing. The only state kept between calls is the list of sequence names already reported
 * missing.
 */
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <cmath>

// A pawn is answered from its Mesh alone, so one whose mesh is not skeletal gives null.
USkeletalMeshComponent* GetSkeletalComponent(AActor* Actor)
{
    if (APawn* Pawn = Cast<APawn>(Actor))
        return Cast<USkeletalMeshComponent>(Pawn->Mesh);
    if (ASkeletalMeshActor* SkelActor = Cast<ASkeletalMeshActor>(Actor))
        return SkelActor->SkeletalMeshComponent;
    return nullptr;
}

bool FindAnimInSkeletalComponent(const USkeletalMeshComponent* SkelComp, FName Name, UAnimSet*& OutSet,
                                 UAnimSequence*& OutSequence)
{
    if (!SkelComp || Name == NAME_None)
        return false;
    // Runs from the last set to the first, so a later set overrides an earlier one holding the
    // same name. The index is tested before it is decremented, which keeps the unsigned counter
    // from wrapping inside the loop. The outputs stay untouched when nothing is found.
    for (size_t I = SkelComp->AnimSets.size(); I-- > 0;)
    {
        UAnimSet* Set = SkelComp->AnimSets[I];
        if (UAnimSequence* Sequence = Set ? Set->FindSequenceByName(Name) : nullptr)
        {
            OutSet = Set;
            OutSequence = Sequence;
            return true;
        }
    }
    return false;
}

namespace
{
// Every node of the component's instanced tree.
TArray<UAnimNode*> _TreeNodes(const USkeletalMeshComponent* SkelComp)
{
    TArray<UAnimNode*> Nodes;
    if (SkelComp && SkelComp->Animations)
        SkelComp->Animations->GetNodes(Nodes);
    return Nodes;
}

// The sequence nodes whose sequence name ends with the two digits of Set.
TArray<UAnimNodeSequence*> _MotionSetNodes(const USkeletalMeshComponent* SkelComp, int32 Set)
{
    // Set 3 looks for names ending in "03".
    const FString Digits = FString::Printf(TEXT("%02d"), Set);
    TArray<UAnimNodeSequence*> Out;
    for (UAnimNode* Node : _TreeNodes(SkelComp))
        if (UAnimNodeSequence* Seq = Cast<UAnimNodeSequence>(Node))
            if (Seq->AnimSeqName.ToString().EndsWith(Digits, ESearchCase::CaseSensitive))
                Out.push_back(Seq);
    return Out;
}
} // namespace

bool FindVFXBlendNode(const USkeletalMeshComponent* SkelComp, UVFXAnimNodeBlend*& OutBlend,
                      UAnimNodeSequence*& OutFirst, UAnimNodeSequence*& OutSecond)
{
    TArray<UVFXAnimNodeBlend*> Blends;
    for (UAnimNode* Node : _TreeNodes(SkelComp))
        if (UVFXAnimNodeBlend* Blend = Cast<UVFXAnimNodeBlend>(Node))
            AddUnique(Blends, Blend);
    // The tree must hold exactly one blend node, otherwise the choice would be ambiguous. The cast
    // also accepts the derived weapon node, so that one counts as well.
    if (Blends.size() != 1 || Blends[0]->Children.size() != 3)
        return false;
    OutBlend = Blends[0];
    OutFirst = Cast<UAnimNodeSequence>(OutBlend->Children[1].Anim);
    OutSecond = Cast<UAnimNodeSequence>(OutBlend->Children[2].Anim);
    // The outputs may already be written when this is false, so callers must go by the result.
    return OutFirst && OutSecond;
}

USkelControlBase* FindLookAtControl(AActor* Actor)
{
    const USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Actor);
    const UAnimTree* Tree = SkelComp ? Cast<UAnimTree>(SkelComp->Animations) : nullptr;
    if (!Tree)
        return nullptr;
    // Only the head of each control list is tested.
    for (const FSkelControlListHead& List : Tree->SkelControlLists)
        if (Cast<USkelControlLookAt>(List.ControlHead))
            return List.ControlHead;
    return nullptr;
}

void CollectSyncEntries(const UVFXVorlComponent* Component, FName Name, TArray<FVorlSyncEntry>& Out)
{
    const UVFXVorl* Asset = Component ? Component->GetAsset() : nullptr;
    if (!Asset)
        return;
    // Entries are appended; whatever Out already holds stays.
    for (const UVFXTrack* Track : Asset->Tracks)
        if (Track && Track->TriggerEventName == Name && Track->bWaitsForEvent)
            Out.push_back({Track->TriggerCode, Track->TriggerValue, 0});
}

void SetEyeRandTime(USkeletalMeshComponent* SkelComp, int32 Mode)
{
    auto* Node = SkelComp
                     ? Cast<UAnimNodeQuorChangeRandTime>(SkelComp->FindAnimNode(FName(TEXT("EyeRandTime"))))
                     : nullptr;
    if (!Node)
        return;
    // Mode doubles as the child number; child 1 is switched to at once, the others over 0.1.
    Node->SetActiveChild(Mode, Mode == 1 ? 0.0f : 0.1f);
}

void SwitchMotionSetNumber(USkeletalMeshComponent* SkelComp, int32 From, int32 To)
{
    if (!SkelComp)
        return;
    // Every new name is checked before any node changes: a set is switched
    // whole or not at all, and the tree stays initialised either way.
    const TArray<UAnimNodeSequence*> Nodes = _MotionSetNodes(SkelComp, From);
    TArray<FName> NewNames;
    UAnimSet* First = SkelComp->AnimSets.empty() ? nullptr : SkelComp->AnimSets[0];
    for (UAnimNodeSequence* Node : Nodes)
    {
        // The first ten characters are kept and the set number put after them: "abcdefgh1_03"
        // switched to set 7 becomes "abcdefgh1_07".
        const FString NewName = FString::Printf(TEXT("%s%02d"), *Node->AnimSeqName.ToString().Left(10), To);
        // Names with '0' as the ninth character are taken without a lookup. The others must exist
        // in the first animation set; without such a set they count as missing.
        if (NewName.Len() > 8 && NewName[8] != u'0' && (!First || !First->FindSequenceByName(FName(NewName))))
        {
            // Reported once per name: callers retry every frame.
            static TArray<FName> Reported;
            const FName Missing(NewName);
            if (std::find(Reported.begin(), Reported.end(), Missing) == Reported.end())
            {
                Reported.push_back(Missing);
                warnf(TEXT("SwitchMotionSetNumber: no sequence %s in the first animation set"), *NewName);
            }
            return;
        }
        NewNames.push_back(FName(NewName));
    }
    for (size_t I = 0; I < Nodes.size(); ++I)
        Nodes[I]->SetAnim(NewNames[I]);
    // Reached even when no node matched, so the tree is initialised again in that case too.
    SkelComp->InitAnimTree();
}

void SetMotionSetPosition(USkeletalMeshComponent* SkelComp, int32 Set, float Fraction)
{
    // Fraction is a share of each node's own length: 0.5 puts a 2 s sequence at 1 s.
    for (UAnimNodeSequence* Node : _MotionSetNodes(SkelComp, Set))
        Node->SetPosition(Node->GetAnimPlaybackLength() * Fraction, false);
}

void SetMotionSetRate(USkeletalMeshComponent* SkelComp, int32 Set, float Rate)
{
    for (UAnimNodeSequence* Node : _MotionSetNodes(SkelComp, Set))
        Node->Rate = Rate;
}

// Unlike SetMotionSetPosition, this takes a time rather than a fraction and finds a single node by
// its own name, not by the sequence it plays.
void SetMotion11Position(AQuorPawnBase* Pawn, float Time)
{
    FName Name;
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Pawn);
    if (!SkelComp || !ComposeMeshMotionAnimName(Name, Pawn, 11))
        return;
    if (UAnimNodeSequence* Node = Cast<UAnimNodeSequence>(SkelComp->FindAnimNode(Name)))
        Node->SetPosition(Time, false);
}

FMatrix MakeRotationMatrix(const FRotator& Rotation)
{
    return FRotationMatrix(Rotation);
}

namespace
{
// Puts a 3x3 rotation into a 4x4 matrix whose last row and column are those of the identity, so
// there is no translation.
FMatrix _Rows(float A, float B, float C, float D, float E, float F, float G, float H, float I)
{
    FMatrix M;
    const float R[3][3] = {{A, B, C}, {D, E, F}, {G, H, I}};
    for (int32 Row = 0; Row < 4; ++Row)
        for (int32 Col = 0; Col < 4; ++Col)
            M.M[Row][Col] = Row < 3 && Col < 3 ? R[Row][Col] : (Row == Col ? 1.0f : 0.0f);
    return M;
}

// Rows are the turned axes: a quarter turn sends X to +Z and Z to -X.
FMatrix _Pitch(int32 P)
{
    const float S = GMath.SinTab(P), C = GMath.CosTab(P);
    return _Rows(C, 0, S, 0, 1, 0, -S, 0, C);
}

// A quarter turn sends X to +Y and Y to -X.
FMatrix _Yaw(int32 W)
{
    const float S = GMath.SinTab(W), C = GMath.CosTab(W);
    return _Rows(C, S, 0, -S, C, 0, 0, 0, 1);
}

// A quarter turn sends Y to -Z and Z to +Y.
FMatrix _Roll(int32 R)
{
    const float S = GMath.SinTab(R), C = GMath.CosTab(R);
    return _Rows(1, 0, 0, 0, C, -S, 0, S, C);
}
} // namespace

FMatrix MakePitchMatrix(int32 Pitch)
{
    return FRotationMatrix(FRotator(Pitch, 0, 0));
}

FMatrix MakeRollMatrix(int32 Roll)
{
    return FRotationMatrix(FRotator(0, 0, Roll));
}

void MakeAxisOrderRotationMatrix(FMatrix& InOut, int32 Order, const FVector& Degrees)
{
    constexpr float UnitsPerDegree = 182.04445f;
    // X is roll, Y pitch and Z yaw. A full turn is 65536 units, so 90 degrees become 16384; the
    // cast drops fractions toward zero.
    const int32 Roll = int32(Degrees.X * UnitsPerDegree);
    const int32 Pitch = int32(Degrees.Y * UnitsPerDegree);
    const int32 Yaw = int32(Degrees.Z * UnitsPerDegree);
    const FMatrix P = _Pitch(Pitch), W = _Yaw(Yaw), R = _Roll(Roll);
    // Vectors are rows, so the leftmost factor turns first: P * R * W is pitch, then roll, then
    // yaw. An unknown order leaves the matrix as it came in.
    switch (Order)
    {
        case 0:
            InOut = MakeRotationMatrix(FRotator(Pitch, Yaw, Roll));
            break;
        case 1:
            InOut = P * R * W;
            break;
        case 2:
            InOut = W * P * R;
            break;
        case 3:
            InOut = W * R * P;
            break;
        case 4:
            InOut = R * P * W;
            break;
        case 5:
            InOut = R * W * P;
            break;
        default:
            break;
    }
}

void MakeMatrixFromDirection(const FVector& Direction, FMatrix& InOut)
{
    const float Dot = Direction.X * Direction.X + Direction.Y * Direction.Y + Direction.Z * Direction.Z;
    // Directions of about 0.0001 or shorter leave the matrix unchanged; written as a negation, the
    // test also catches NaN.
    if (!(Dot > 1e-8f))
        return;
    const float Inv = 1.0f / std::sqrt(Dot);
    const float X = Direction.X * Inv, Y = Direction.Y * Inv, Z = Direction.Z * Inv;
    // The first row is the unit direction, the second is level, and the third is the cross product
    // of the two. Direction (1, 0, 0) gives the identity. The fourth row and column are not
    // written, so a translation already there survives.
    const float Rows[3][3] = {{X, Y, Z}, {-Y, X, 0.0f}, {-Z * X, -Z * Y, X * X + Y * Y}};
    for (int32 Row = 0; Row < 3; ++Row)
        for (int32 Col = 0; Col < 3; ++Col)
            InOut.M[Row][Col] = Rows[Row][Col];
}

int32 TurnAngleToward(int32 Current, int32 Target, int32 MaxStep)
{
    // Wrapping the difference to 16 signed bits picks the shorter way round: from 65000 to 500 it
    // is +1036, not -64500. With a MaxStep of 400 the result is 65400, then 264, then 500. An
    // exact half turn goes downward.
    const int32 Diff = int16(uint16(uint32(Target) - uint32(Current)));
    if ((Diff < 0 ? -Diff : Diff) < MaxStep)
        return int32(uint16(uint32(Target)));
    const uint32 Step = Diff < 0 ? uint32(-MaxStep) : uint32(MaxStep);
    return int32(uint16(uint32(Current) + Step));
}

FLinearColor MakeColor(const FVector& Rgb, float Alpha)
{
    return FLinearColor(Rgb.X, Rgb.Y, Rgb.Z, Alpha);
}

// The box spans A to C, the window E to G. The factor falls from 1 to 0 as the box slides out,
// starting when its midpoint crosses the edge: box 0 to 10 with a window ending at 2.5 gives 2.5 /
// 5 = 0.5. The early return for spans that do not touch also keeps both divisors above zero.
float ScreenWindowFactor(float A, float C, float E, float G)
{
    if (C < E || A > G)
        return 0.0f;
    const float Mid = (A + C) * 0.5f;
    if (C > G && G < Mid)
        return (G - A) / (Mid - A);
    if (C <= G && A < E && E > Mid)
        return (C - E) / (C - Mid);
    return 1.0f;
}

float ScreenWindowFactor(const FVector2D& BoxMin, const FVector2D& BoxMax, const FVector2D& WindowMin,
                         const FVector2D& WindowMax)
{
    const float X = ScreenWindowFactor(BoxMin.X, BoxMax.X, WindowMin.X, WindowMax.X);
    const float Y = ScreenWindowFactor(BoxMin.Y, BoxMax.Y, WindowMin.Y, WindowMax.Y);
    // The axis that is further out decides: 0.5 across and 0.8 down give 0.5.
    return X < Y ? X : Y;
}

void SetActorHiddenForPreview(AActor* Actor, bool bHidden)
{
    // The game owns playback (no editor preview without a game yet).
    if (Actor && Actor->bHidden != bHidden)
        Actor->SetHidden(bHidden);
}

bool GetPlayerSceneView(std::unique_ptr<FSceneViewFamily>& InOutView, FVector& OutLocation,
                        FRotator& OutRotation)
{
    // The old view is dropped first, so a false return leaves the pointer null, with location and
    // rotation untouched.
    InOutView.reset();
    const ULocalPlayer* Player = GetLocalPlayer(0);
    const UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr;
    if (!Player || !Player->Actor || !Client || !Client->Viewport)
        return false;
    // Built in a local pointer, so the caller receives the family only once the player's view has
    // been added.
    auto Family = std::make_unique<FSceneViewFamily>();
    if (!AddLocalPlayerView(*Player, *Family, *Client->Viewport))
        return false;
    Player->Actor->GetPlayerViewPoint(OutLocation, OutRotation);
    InOutView = std::move(Family);
    return true;
}
