/*
 * Implements the field actor, which forwards script calls to windows, reward sheets and battle
 * logic, and the pawns and volumes of the field. The field actor leaves many results in its own
 * members: GetRewardList fills RewardList, and the window ids kept on opening are what the later
 * open tests ask about. Pawns keep their state as bits in Flags1, and setters such as SetVisible
 * change the engine side and the matching bit together. GetExamineDistance relies on IsExaminable,
 * which combines those bits with the work bits held by the field manager.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldServices.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundCue.h"

#include <cmath>
#include <cstring>

// Each class declared with DECLARE_CLASS needs its counterpart in this list, or it has no class
// object for casts and spawning.
IMPLEMENT_CLASS(AQuorField)
IMPLEMENT_CLASS(AQuorPawnFieldBase)
IMPLEMENT_CLASS(AQuorPawnFieldActor)
IMPLEMENT_CLASS(AQuorPawnFieldEnemy)
IMPLEMENT_CLASS(AQuorPawnFieldDummyBase)
IMPLEMENT_CLASS(AQuorFieldPathNodeMove)
IMPLEMENT_CLASS(AQuorFieldPathNodeRefer)
IMPLEMENT_CLASS(AQuorFieldVolumeRndPos)
IMPLEMENT_CLASS(APlanPawnFieldActor)
IMPLEMENT_CLASS(APlanPawnFieldEnemy)
IMPLEMENT_CLASS(APlanPawnFieldMascot)

// ---- AQuorField ----

void AQuorField::Tick(float DeltaSeconds)
{
    // Both trigger passes run before the base tick, field triggers ahead of key input, so their
    // effects precede the actor's own update.
    Kismet_RunFieldTriggerPasses();
    Kismet_RunKeyInputTriggerPasses();
    Super::Tick(DeltaSeconds);
}

void AQuorField::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UForceFeedbackWaveform* Waveform : ForceFeedback)
        if (Waveform)
            Out.push_back(Waveform);
}

bool AQuorField::GetBattleMapInfo(int32 Id)
{
    // Read into a local first, so a failed lookup leaves the previous BattleMapInfo untouched.
    std::array<uint8, 4> Info{};
    if (!QuorFieldActor_GetBattleMapInfo(Id, Info))
        return false;
    std::copy(Info.begin(), Info.end(), BattleMapInfo);
    return true;
}

void AQuorField::OpenRewardMenu(int32 Kind)
{
    // Only the latest id is kept, so after a second opening IsOpenMenu no longer tells anything
    // about the first window.
    MenuWindowId = QuorFieldActor_OpenRewardMenu(Kind);
}

bool AQuorField::IsOpenMenu() const
{
    return QuorFieldActor_IsWindowOpen(MenuWindowId);
}

void AQuorField::OpenSystemMessage(const FString& Message, bool bWait)
{
    SystemWindowId = QuorFieldActor_OpenSystemMessage(Message, bWait ? 1 : 0, 0);
}

bool AQuorField::IsOpenSystem() const
{
    return QuorFieldActor_IsWindowOpen(SystemWindowId);
}

void AQuorField::OpenNoNameTalk(const FString& Message)
{
    QuorFieldActor_OpenNoNameTalk(Message);
}

void AQuorField::OpenPanelMessage(const FString& Label, int32 Panel, bool bHidden)
{
    // Remembered as the panel that ClosePanelMessage and IsOpenPanel fall back on. After opening
    // panel 2, a Line of -1 means panel 2, while a Line of 0 still means panel 0.
    CurrentPanel = Panel;
    QuorFieldActor_OpenPanelMessage(PanelHidden, Label, bHidden ? 1 : 0, Panel);
}

void AQuorField::ClosePanelMessage(int32 Line)
{
    CallFieldLink(GetFieldLinks().ClosePanelMessage, Line < 0 ? CurrentPanel : Line);
}

bool AQuorField::IsOpenPanel(int32 Line) const
{
    const auto& Slot = GetFieldLinks().IsPanelMessageVisible;
    // An unfilled slot counts as no message on screen.
    return Slot && Slot(Line < 0 ? CurrentPanel : Line);
}

void AQuorField::OpenGatherChain(int32 Count)
{
    CallFieldLink(GetFieldLinks().OpenGatherChain, Count);
}

bool AQuorField::IsOpenTalk()
{
    const UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    const UPellMessageWindow* Talk = Manager ? Cast<UPellMessageWindow>(Manager->GetTalkWindow()) : nullptr;
    // A talk window that is running but has MessageStatus 0 does not count as open. Talk is also
    // null when the manager's window is of another class.
    return Talk && Talk->IsRunning() && Talk->MessageStatus != 0;
}

void AQuorField::GetLocationInfo()
{
    const FQuorLocationInfo Info = QuorFieldActor_GetLocationInfo();
    LocationName = Info.Location;
    MapName = Info.Map;
    EncounterFlag = Info.EncounterFlag;
}

namespace
{
// Copies Size bytes of row N of a sheet; false for no set or a row outside it.
bool CopySheetRow(int32 Sheet, int32 N, void* Out, size_t Size)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || Sheet < 0 || size_t(Sheet) >= Set->Sheets.size())
        return false;
    const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    // A row may be longer than the buffer but not shorter, as the copy would then read past its
    // end. For the 64 bytes of RewardList, an 80-byte row gives its first 64 bytes and a 48-byte
    // row is refused.
    if (N < 0 || N >= int32(S.RowCount) || size_t(S.RowSize) < Size)
        return false;
    std::memcpy(Out, PlanSheet_GetRow(Sheet, N), Size);
    return true;
}
} // namespace

bool AQuorField::GetRewardMascot(int32 N)
{
    // The sizeof gives the full 32 bytes only because RewardMascot is an array member; with a
    // pointer it would give the pointer's size.
    return CopySheetRow(QuorPlanSheet::t_field_reward_mascot_work, N, RewardMascot, sizeof(RewardMascot));
}

bool AQuorField::GetRewardList(int32 N)
{
    return CopySheetRow(QuorPlanSheet::t_field_reward_list_work, N, RewardList, sizeof(RewardList));
}

bool AQuorField::GetRewardHist(int32 N)
{
    return CopySheetRow(QuorPlanSheet::t_field_reward_hist_work, N, &RewardHist, sizeof(RewardHist));
}

bool AQuorField::GetRewardInfo(int32 N)
{
    return CopySheetRow(QuorPlanSheet::t_field_reward_info_work, N, &RewardInfo, sizeof(RewardInfo));
}

namespace
{
int32 CallRewardLink(const std::function<int32(int32)>& Link, int32 N)
{
    // Calling an empty std::function throws, so an unfilled link is answered with 0 instead.
    return Link ? Link(N) : 0;
}
} // namespace

int32 AQuorField::CallBattleFuncMapGather(int32 N)
{
    return CallRewardLink(GetFieldLinks().MakeGatherRewardWork, N);
}

int32 AQuorField::CallBattleFuncMapZaiho(int32 N)
{
    return CallRewardLink(GetFieldLinks().MakeTreasureSpotRewardWork, N);
}

int32 AQuorField::CallBattleFuncMapTreasure(int32 N)
{
    return CallRewardLink(GetFieldLinks().MakeMapTreasureRewardWork, N);
}

int32 AQuorField::GetSettingFieldCharModelClipLevel()
{
    return GEngine ? GEngine->nSettingFieldCharModelClipLevel : 0;
}

// ---- AQuorPawnFieldBase ----

void AQuorPawnFieldBase::StaticRegisterProperties(UClass*)
{
    // The two flag words are registered without CPF_Edit, so they are not offered for editing as
    // the other properties are.
    VDK_PROPERTY(AQuorPawnFieldBase, Flags1, CPF_None);
    VDK_PROPERTY(AQuorPawnFieldBase, Flags2, CPF_None);
    VDK_PROPERTY(AQuorPawnFieldBase, PawnKind, CPF_Edit);
    VDK_PROPERTY(AQuorPawnFieldBase, PawnId, CPF_Edit);
    VDK_PROPERTY(AQuorPawnFieldBase, IconOffset, CPF_Edit);
    VDK_PROPERTY(AQuorPawnFieldBase, CursorOffset, CPF_Edit);
    VDK_PROPERTY(AQuorPawnFieldBase, IconHeightOffset, CPF_Edit);
}

void AQuorPawnFieldEnemy::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnFieldEnemy, EnemyIconNumber, CPF_Edit);
}

// Voices and TalkVolume are not registered as properties, so this is where garbage collection
// learns that the pawn still uses them.
void AQuorPawnFieldBase::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (USoundCue* Voice : Voices)
        if (Voice)
            Out.push_back(Voice);
    if (TalkVolume)
        Out.push_back(TalkVolume);
}

void AQuorPawnFieldBase::Tick(float DeltaSeconds)
{
    // A frozen pawn skips the whole base tick, so nothing in that tick can thaw it; the bit has to
    // be cleared from outside.
    if (Flags1 & FIELDPAWN_TickFrozen)
        return;
    Super::Tick(DeltaSeconds);
}

bool AQuorPawnFieldBase::IsActivePawn() const
{
    // Reads the engine's bHidden and not the Visible bit, so changing that bit alone does not make
    // a pawn active or inactive.
    return !bHidden && !(Flags1 & FIELDPAWN_TickFrozen) && (Flags1 & FIELDPAWN_Participant);
}

void AQuorPawnFieldBase::SetFlag(uint32 Bits, bool bOn)
{
    SetBits(Flags1, Bits, bOn);
}

void AQuorPawnFieldBase::SetFlag2(uint32 Bits, bool bOn)
{
    SetBits(Flags2, Bits, bOn);
}

void AQuorPawnFieldBase::SetVisible(bool bOn)
{
    SetHidden(!bOn);
    SetFlag(FIELDPAWN_Visible, bOn);
}

void AQuorPawnFieldBase::SetBlockActors(bool bOn)
{
    SetCollision(bOn, bOn);
    SetFlag(FIELDPAWN_BlocksActors, bOn);
}

void AQuorPawnFieldBase::SetFreezeTick(bool bOn)
{
    SetFlag(FIELDPAWN_TickFrozen, bOn);
}

void AQuorPawnFieldBase::SetIK(bool bOn)
{
    SetIkEnable(bOn);
    SetFlag(FIELDPAWN_FootIk, bOn);
}

void AQuorPawnFieldBase::SetMotion(bool bOn)
{
    // The bit is set even when there is no body mesh to pause, so it records the requested state.
    // The component's switch has the opposite sense, hence the negation.
    if (USkeletalMeshComponent* SkelComp = GetBodyMesh())
        SkelComp->bPauseAnims = !bOn;
    SetFlag(FIELDPAWN_Motion, bOn);
}

void AQuorPawnFieldBase::SetCullDistance(float Distance)
{
    if (Mesh)
        Mesh->CullDistance = Distance;
}

// ---- AQuorPawnFieldActor ----

int32 AQuorPawnFieldActor::IsExaminable() const
{
    // The pawn's own conditions match those of IsActivePawn. The manager is required as well,
    // because the work bits are kept there under WorkSlot.
    if (bHidden || (Flags1 & FIELDPAWN_TickFrozen) || !(Flags1 & FIELDPAWN_Participant) || !GQuorField)
        return 0;
    const int32 Work = GQuorField->GetActorWork(WorkSlot);
    if (!(Work & ACTORWORK_Examinable))
        return 0;
    // For these kinds the Examinable bit is not enough: without a use event there is nothing to
    // start.
    if (PawnKind == OBJKIND_Npc || PawnKind == OBJKIND_Gimmick)
        return bHasUseEvent ? 1 : 0;
    // The conditional operator binds weaker than ||, so either condition is enough. A treasure
    // with work bits 0x28 passes without a use event, while one with 0x8 needs the event.
    if (PawnKind == OBJKIND_Treasure || PawnKind == OBJKIND_Gather)
        return (Work & ACTORWORK_KickTarget) || bHasUseEvent ? 1 : 0;
    return 1;
}

float AQuorPawnFieldActor::GetExamineDistance(APlayerController* Player, float ViewAngle) const
{
    APawn* PlayerPawn = Player ? Player->Pawn : nullptr;
    // A result of 0 means refusal throughout, so a caller looking for the nearest actor must drop
    // zeros before comparing.
    if (!PlayerPawn || !IsExaminable())
        return 0.0f;
    // TalkOffset is given in the pawn's frame and turns with it. For a pawn at the origin with a
    // yaw of 90 degrees, an offset of (100, 0, 0) puts the talk point at (0, 100, 0).
    const FVector TalkPoint = Location + FRotationMatrix(Rotation).TransformNormal(TalkOffset);
    const FVector ToPlayer = PlayerPawn->Location - TalkPoint;
    // A talk volume replaces the radius and height limits entirely; they are not tested in
    // addition.
    if (TalkVolume)
    {
        if (!TalkVolume->Encompasses(PlayerPawn->Location))
            return 0.0f;
    }
    else if (ToPlayer.Size2D() > TalkRadius || std::fabs(ToPlayer.Z) > TalkHeight)
        return 0.0f;
    // With a ViewAngle of 0 or less neither side's facing is tested, and TalkAngle has no effect.
    if (ViewAngle > 0.0f)
    {
        // Both must face each other: the player towards the talk point, hence the negated vector,
        // and the pawn towards the player. The limits are full widths, so a ViewAngle of 90 allows
        // 45 to either side.
        const float PlayerFacing = std::fabs(AngleBetweenXY(PlayerPawn->Rotation.Vector(), -ToPlayer));
        const float PawnFacing = std::fabs(AngleBetweenXY(Rotation.Vector(), ToPlayer));
        if (PlayerFacing > ViewAngle * 0.5f || PawnFacing > TalkAngle * 0.5f)
            return 0.0f;
    }
    // This is the full distance including height, while TalkRadius was compared with the
    // horizontal part. A player 30 to the side and 40 above passes a radius of 30 and gets 50.
    return ToPlayer.Size();
}

// ---- AQuorPawnFieldEnemy ----

bool AQuorPawnFieldEnemy::IsActivePawn() const
{
    return AQuorPawnFieldBase::IsActivePawn();
}

// ---- Dummies and volumes ----

void AQuorPawnFieldActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnFieldActor, ActionId, CPF_Edit);
}

void AQuorPawnFieldDummyBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnFieldDummyBase, DummyKind, CPF_Edit);
    VDK_PROPERTY(AQuorPawnFieldDummyBase, DummyId, CPF_Edit);
}

void AQuorFieldVolumeRndPos::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorFieldVolumeRndPos, Kind, CPF_Edit);
}

void BuildRandomVolumeEntry(const AVolume* Volume, int32 Kind, FQuorRandomVolumeEntry& Out)
{
    // Reset first, so a reused Out keeps no points of an earlier volume. A null volume leaves this
    // blank entry.
    Out = FQuorRandomVolumeEntry();
    if (!Volume)
        return;
    Out.Name = Volume->GetName();
    Out.Kind = Kind;
    // Corners are collected face by face, so a shared corner appears once for each face that
    // touches it. A box of six four-sided faces gives 24 points for its 8 corners.
    for (const FBrushPoly& Poly : Volume->GetWorldPolys())
        for (const FVector& V : Poly.Vertices)
            Out.Points.push_back(V);
    // A volume without faces keeps its name and kind, but its heights stay at their defaults;
    // front() below needs at least one point.
    if (Out.Points.empty())
        return;
    // Starting from a real corner keeps zero out of the range: a volume between heights 500 and
    // 800 would otherwise end with a BottomZ of 0.
    Out.TopZ = Out.BottomZ = Out.Points.front().Z;
    for (const FVector& P : Out.Points)
    {
        Out.TopZ = Max(Out.TopZ, P.Z);
        Out.BottomZ = Min(Out.BottomZ, P.Z);
    }
}
