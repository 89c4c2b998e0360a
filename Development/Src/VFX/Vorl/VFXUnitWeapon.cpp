/*
 * Puts weapon meshes on units and menu characters, and handles the equipment timelines, material
 * variants and emblem materials that go with them. A pawn keeps its weapons in its WeaponSlots
 * array; for other skeletal-mesh actors the weapon is found by searching the body's attachments
 * for a matching SlotNumber. Attaching a weapon to a pawn stores its equipment model row in the
 * slot, and an equipment timeline spawned later takes the weapon sizes from that row. Old
 * equipment timelines are ended through one helper, which also clears the holder's pointer.
 */
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
constexpr const TCHAR* NoWeaponReport = u"unitID=%d の weaponIdx=%d に武器は装備されていません";
constexpr const TCHAR* NoActorWeaponReport = u"pSkelActor の weaponIdx=%d に武器は装備されていません";

constexpr const TCHAR* EquipmentModelSheet = u"equipment_model";

bool _IsAttachedTo(const USkeletalMeshComponent* Body, const UPrimitiveComponent* Component)
{
    if (!Body || !Component)
        return false;
    for (const FAttachment& A : Body->GetAttachments())
        if (A.Component == Component)
            return true;
    return false;
}

// The attached equipment component of a slot, or null.
UVFXVorlSkeletalMeshComponent* _ActorWeapon(const USkeletalMeshComponent* Body, int32 Slot)
{
    if (!Body)
        return nullptr;
    // The cast passes over attachments of other component classes, so only a component that
    // carries a SlotNumber can be returned.
    for (const FAttachment& A : Body->GetAttachments())
        if (auto* Weapon = Cast<UVFXVorlSkeletalMeshComponent>(A.Component))
            if (Weapon->SlotNumber == Slot)
                return Weapon;
    return nullptr;
}

// Gives null for no pawn, a negative slot or a slot past the end of the array. While the array is
// still empty, every slot number gives null.
FQuorWeaponSlot* _Slot(AQuorPawnBase* Pawn, int32 Slot)
{
    if (!Pawn || Slot < 0 || Slot >= int32(Pawn->WeaponSlots.size()))
        return nullptr;
    return &Pawn->WeaponSlots[size_t(Slot)];
}

// A request whose caster is Actor with the weapon sizes of the model row in
// the slot's entries; a weapon without a row (-1) gets 0.0 for both.
FVorlPlayParam _EquipRequest(AActor* Actor, int32 Slot, int32 ModelRow)
{
    FVorlPlayParam Request;
    Request.Caster = Actor;
    Request.CasterEquipSlot = uint8(Slot);
    if (Slot >= 0 && Slot < WEAPON_SLOT_COUNT && ModelRow >= 0)
    {
        // The sheet cell counts in tenths and is read as an unsigned 16-bit number: a cell of 125
        // gives a length of 12.5.
        Request.EquipLengthA[Slot] =
            float(uint16(VorlSheet_Read(EquipmentModelSheet, ModelRow, u"size_a"))) * 0.1f;
        Request.EquipLengthB[Slot] =
            float(uint16(VorlSheet_Read(EquipmentModelSheet, ModelRow, u"size_b"))) * 0.1f;
    }
    return Request;
}

FString _EquipVorlName(int32 EffectRow)
{
    return VorlSheet_ReadString(TEXT("define_eqbind_effect"), EffectRow, TEXT("vorl_name"));
}

// Takes the pointer by reference so that the holder's own field is cleared; a second call then
// finds null and ends nothing.
void _EndEquipVorl(UVFXVorlComponent*& EquipVorl)
{
    if (EquipVorl)
        FVFXVorlManager::EndVorl(EquipVorl);
    EquipVorl = nullptr;
}
} // namespace

void InitPawnWeaponSlots(AQuorPawnBase* Pawn)
{
    // Sizes only an empty array, so a repeated call keeps the meshes and timelines already in the
    // slots.
    if (Pawn && Pawn->WeaponSlots.empty())
        Pawn->WeaponSlots.resize(WEAPON_SLOT_COUNT);
}

USkeletalMeshComponent* GetUnitMesh(AActor* Actor, int32 Slot, const FVorlPlayParam& Request)
{
    // This flag is tested before the actor's class, so Slot plays no part in such a request.
    if (Request.PlayFlags & VORLPLAY_OwnMeshIsWeapon)
    {
        const ASkeletalMeshActor* SkelActor = Cast<ASkeletalMeshActor>(Actor);
        return SkelActor ? SkelActor->SkeletalMeshComponent : nullptr;
    }
    if (AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        const FQuorWeaponSlot* S = _Slot(Pawn, Slot);
        return S ? S->Mesh : nullptr;
    }
    // Stands before the general skeletal-mesh test so that a menu character answers with its body
    // whatever the slot, and not with an attached weapon.
    if (AQuorMenuSkeletalMeshActor* Menu = Cast<AQuorMenuSkeletalMeshActor>(Actor))
        return Menu->SkeletalMeshComponent;
    if (ASkeletalMeshActor* SkelActor = Cast<ASkeletalMeshActor>(Actor))
        return _ActorWeapon(SkelActor->SkeletalMeshComponent, Slot);
    return nullptr;
}

int32 FindEquipmentModelRow(const FString& MeshName)
{
    const FString Code = MeshName.Left(6);
    const int32 Count = VorlSheet_RowCount(EquipmentModelSheet);
    // The first match wins. As an example, the mesh name "wp0123_A_body" gives the code "wp0123",
    // which a row named "eq_wp0123" matches with its last six characters. Each search may read the
    // whole sheet, one cell per row.
    for (int32 Row = 0; Row < Count; ++Row)
        if (VorlSheet_ReadString(EquipmentModelSheet, Row, u"model_name").Right(6).Equals(Code))
            return Row;
    return -1;
}

// Creates the slot's mesh component on first use and puts later weapons into that same component,
// unlike AttachActorWeapon, which builds a new one each time. It returns true even when the pawn
// has no body mesh: the slot is then filled, but nothing is attached.
bool AttachUnitWeapon(AQuorPawnBase* Pawn, USkeletalMesh* WeaponMesh, bool bRight, bool bShield, bool bSecond,
                      int32 MaterialVariant, int32 WeaponId)
{
    if (!Pawn)
        return false;
    InitPawnWeaponSlots(Pawn);
    const int32 SlotIndex = WeaponSlotOf(bRight, bSecond);
    FQuorWeaponSlot& Slot = Pawn->WeaponSlots[size_t(SlotIndex)];
    USkeletalMeshComponent* Body = Pawn->GetBodyMesh();
    // The check fails for a null body too, so Body can be used in the next line.
    if (_IsAttachedTo(Body, Slot.Mesh))
        Body->DetachComponent(Slot.Mesh);
    if (!WeaponMesh)
        return false;
    // Kept in the slot so that SetUnitEquipVorl gets the weapon sizes without searching the sheet
    // again; -1, for no matching row, gives sizes of 0.0.
    Slot.ModelRow = FindEquipmentModelRow(WeaponMesh->GetName());
    Slot.WeaponId = WeaponId;
    Slot.Socket = FName(GetWeaponSocketName(bRight, bShield, bSecond));
    if (!Slot.Mesh)
        Slot.Mesh = ConstructObject<USkeletalMeshComponent>(GetTransientPackage(), NAME_None, RF_Transient);
    if (!Slot.Mesh)
        return false;
    Slot.Mesh->SetSkeletalMesh(WeaponMesh);
    if (Body)
        Body->AttachComponentToSocket(Slot.Mesh, Slot.Socket);
    // Has to follow SetSkeletalMesh, because the variant is worked out from the material names of
    // the mesh now in the slot.
    ApplyWeaponMaterialVariant(Pawn, SlotIndex, MaterialVariant, nullptr);
    Slot.Mesh->DepthPriorityGroup = 1;
    return true;
}

bool AttachActorWeapon(ASkeletalMeshActor* Actor, USkeletalMesh* WeaponMesh, bool bRight, bool bShield,
                       bool bSecond, int32 MaterialVariant)
{
    USkeletalMeshComponent* Body = Actor ? Actor->SkeletalMeshComponent : nullptr;
    if (!Body)
        return false;
    const int32 SlotIndex = WeaponSlotOf(bRight, bSecond);
    if (UVFXVorlSkeletalMeshComponent* Old = _ActorWeapon(Body, SlotIndex))
    {
        // The timeline pointer lives in the component that is about to go. It is ended before the
        // detach, since _ActorWeapon can no longer find the component afterwards.
        _EndEquipVorl(Old->EquipVorl);
        Body->DetachComponent(Old);
    }
    if (!WeaponMesh)
        return false;
    auto* Weapon =
        ConstructObject<UVFXVorlSkeletalMeshComponent>(GetTransientPackage(), NAME_None, RF_Transient);
    if (!Weapon)
        return false;
    Weapon->SetSkeletalMesh(WeaponMesh);
    Weapon->SlotNumber = SlotIndex;
    Body->AttachComponentToSocket(Weapon, FName(GetWeaponSocketName(bRight, bShield, bSecond)));
    ApplyMaterialVariant(Weapon, MaterialVariant);
    return true;
}

void ApplyMaterialVariant(USkeletalMeshComponent* SkelComp, int32 Variant)
{
    if (!SkelComp || !SkelComp->SkeletalMesh)
        return;
    static constexpr const TCHAR* Letters[] = {u"_A_", u"_B_", u"_C_", u"_D_", u"_E_"};
    // The names come from the mesh asset and not from materials set on the component, so a second
    // call with another variant starts from the same names as the first.
    const TArray<UMaterialInterface*>& Materials = SkelComp->SkeletalMesh->Materials;
    for (size_t Slot = 0; Slot < Materials.size(); ++Slot)
    {
        const UMaterialInterface* Material = Materials[Slot];
        if (!Material)
            continue;
        const FString Name = Material->GetName();
        // Worked example: "wp0123_A_body" has the mark "_A_" after its first six characters. With
        // Variant 2 the parts "wp0123" and "body" are joined again around the letter C, and
        // "wp0123_C_body" is looked up in the current material's package. Variant is used
        // unchecked; 0 to 4 give the letters A to E.
        const FString Mark = Name.Mid(6, 3);
        bool bVariant = false;
        for (const TCHAR* L : Letters)
            bVariant = bVariant || Mark.Equals(L);
        if (Mark.Len() != 3 || !bVariant)
            continue;
        const FString Wanted = FString::Printf(TEXT("%s.%s_%c_%s"), *Material->GetOutermost()->GetName(),
                                               *Name.Left(6), int32(u'A' + Variant), *Name.Mid(9));
        SkelComp->SetMaterial(int32(Slot), Cast<UMaterialInterface>(FindOrLoadResidentObject(
                                               UMaterialInterface::StaticClass(), Wanted, 0, false)));
    }
}

void ApplyWeaponMaterialVariant(AQuorPawnBase* Pawn, int32 Slot, int32 Variant, FJxScriptVM* Script)
{
    const FQuorWeaponSlot* S = _Slot(Pawn, Slot);
    // A missing pawn, a missing slot and a slot without a mesh all end in the same report, with -1
    // as the unit number when there is no pawn.
    if (S && S->Mesh && S->Mesh->SkeletalMesh)
        ApplyMaterialVariant(S->Mesh, Variant);
    else
        FJxScriptVM::Printf(Script, 1, NoWeaponReport, Pawn ? Pawn->UnitIndex : -1, Slot);
}

void ApplyUnitEmbResource(USkeletalMeshComponent* SkelComp, int32 EmblemRow)
{
    if (EmblemRow < 0 || !SkelComp || !SkelComp->SkeletalMesh)
        return;
    const TArray<UMaterialInterface*>& Materials = SkelComp->SkeletalMesh->Materials;
    // The emblem replaces material 1, so the mesh needs at least two materials and a second one
    // that is not null.
    if (Materials.size() <= 1 || !Materials[1])
        return;
    if (EmblemRow >= VorlSheet_RowCount(TEXT("unit_emblem")))
        return;
    const FString Text = VorlSheet_ReadString(TEXT("unit_emblem"), EmblemRow, TEXT("material"));
    // A cell holding the text "-1" leaves the current material in place.
    if (Text.Compare(TEXT("-1"), ESearchCase::CaseSensitive) == 0)
        return;
    SkelComp->SetMaterial(
        1, Cast<UMaterialInterface>(FindOrLoadResidentObject(UMaterialInterface::StaticClass(),
                                                             MakeEmbeddedMaterialName(Text), 0, false)));
}

void SetUnitEquipVorl(AQuorPawnBase* Pawn, int32 Slot, int32 EffectRow, FJxScriptVM* Script)
{
    FQuorWeaponSlot* S = _Slot(Pawn, Slot);
    if (!S)
    {
        FJxScriptVM::Printf(Script, 1, NoWeaponReport, Pawn ? Pawn->UnitIndex : -1, Slot);
        return;
    }
    const FString Name = _EquipVorlName(EffectRow);
    // The old timeline is ended before its pointer is overwritten; after that the slot could no
    // longer reach it to end it.
    _EndEquipVorl(S->EquipVorl);
    S->EquipVorl = FVFXVorlManager::SpawnVorlByName(Name, _EquipRequest(Pawn, Slot, S->ModelRow));
}

void SetActorEquipVorl(ASkeletalMeshActor* Actor, int32 Slot, int32 EffectRow, FJxScriptVM* Script)
{
    UVFXVorlSkeletalMeshComponent* Weapon =
        Actor ? _ActorWeapon(Actor->SkeletalMeshComponent, Slot) : nullptr;
    if (!Weapon)
    {
        FJxScriptVM::Printf(Script, 1, NoActorWeaponReport, Slot);
        return;
    }
    // An actor's weapon component stores no model row, so the row is searched from the mesh name
    // on each call.
    const int32 ModelRow = Weapon->SkeletalMesh ? FindEquipmentModelRow(Weapon->SkeletalMesh->GetName()) : -1;
    const FString Name = _EquipVorlName(EffectRow);
    _EndEquipVorl(Weapon->EquipVorl);
    Weapon->EquipVorl = FVFXVorlManager::SpawnVorlByName(Name, _EquipRequest(Actor, Slot, ModelRow));
}

// Only a missing pawn or slot is reported; a slot that has no timeline is passed over quietly.
void EndUnitEquipVorl(AQuorPawnBase* Pawn, int32 Slot, FJxScriptVM* Script)
{
    FQuorWeaponSlot* S = _Slot(Pawn, Slot);
    if (!S)
    {
        FJxScriptVM::Printf(Script, 1, NoWeaponReport, Pawn ? Pawn->UnitIndex : -1, Slot);
        return;
    }
    _EndEquipVorl(S->EquipVorl);
}

void RefreshUnitPawn(AQuorPawnBase* Pawn)
{
    if (!Pawn)
        return;
    if (UCylinderComponent* Cylinder = Cast<UCylinderComponent>(Pawn->CollisionComponent))
        Cylinder->SetCylinderSize(Pawn->CollisionRadius, Pawn->CollisionHeight);
    USkeletalMeshComponent* Body = Pawn->GetBodyMesh();
    if (UAnimTree* Tree = Body ? Cast<UAnimTree>(Body->AnimTreeTemplate) : nullptr)
    {
        RandomizeAnimStartPositions(Body, Tree);
        // The group test searches an empty text for "M" and never succeeds:
        // every refresh gives group 1.
        Pawn->ModelGroup = FString().InStr(TEXT("M")) != INDEX_NONE ? 2 : 1;
    }
    // Takes out pitch and roll and keeps the yaw; a pawn that is already upright is not turned at
    // all.
    if (Pawn->Rotation.Pitch != 0 || Pawn->Rotation.Roll != 0)
        Pawn->SetRotation(FRotator(0, Pawn->Rotation.Yaw, 0));
}

// Gives each looping sequence node its own random start within its length, so that characters
// sharing an animation do not move in step. Sequences that do not loop keep their position.
void RandomizeAnimStartPositions(USkeletalMeshComponent* SkelComp, UAnimTree* TreeTemplate)
{
    if (!SkelComp || !TreeTemplate)
        return;
    // Comes before the nodes are gathered, so that the positions go to nodes of the tree that is
    // now set.
    SkelComp->SetAnimTreeTemplate(TreeTemplate);
    TArray<UAnimNode*> Nodes;
    if (SkelComp->Animations)
        SkelComp->Animations->GetNodes(Nodes);
    FVFXUtility* Utility = GetVFXUtility();
    for (UAnimNode* Node : Nodes)
    {
        UAnimNodeSequence* Seq = Cast<UAnimNodeSequence>(Node);
        if (!Seq || !Seq->bLooping)
            continue;
        UAnimSet* Set = nullptr;
        UAnimSequence* Sequence = nullptr;
        // An animation that is not found counts as 1.0 long; Sequence is read only after a
        // successful search.
        const float Length = FindAnimInSkeletalComponent(SkelComp, Seq->AnimSeqName, Set, Sequence)
                                 ? Sequence->SequenceLength
                                 : 1.0f;
        Seq->SetPosition(Utility ? Utility->RandomFloat(Length) : 0.0f, false);
    }
}
