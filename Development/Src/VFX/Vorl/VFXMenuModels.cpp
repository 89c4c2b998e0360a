/*
 * Builds characters and weapons for menu screens, places them on the layout and lets them play
 * motions and effects. Creation reads a sheet row, finds the mesh and spawns a hidden, detached
 * actor in a slot of the global effect actor's list; the slot number is what callers pass to the
 * later calls. Those calls look the slot up through _Model, which also frees a slot whose actor
 * the world has deleted, and they do nothing when it holds no model. Placement and showing may
 * come in either order, since the actor keeps its matrix and hands it to the mesh when that is
 * attached.
 */
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/World.h"

namespace
{
constexpr const TCHAR* CharacterSheet = u"unit_characters";
constexpr const TCHAR* EquipmentModelSheet = u"equipment_model";
constexpr const TCHAR* EquipEffectSheet = u"define_eqbind_effect";
// The motion a character starts with in a menu.
constexpr int32 MenuIdleMotion = 11;

// The pointer leads into the MenuModels array and is good only until the array grows, so it must
// not be kept across a _SpawnModel call. A slot out of range, a free slot and a missing global
// actor all answer null.
FVorlMenuModel* _Model(int32 Slot)
{
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    if (!Global || Slot < 0 || Slot >= int32(Global->MenuModels.size()))
        return nullptr;
    FVorlMenuModel& Model = Global->MenuModels[size_t(Slot)];
    // An actor its world destroyed holds no model any more.
    if (Model.Actor && Model.Actor->bDeleteMe)
        Model = FVorlMenuModel();
    return Model.Actor ? &Model : nullptr;
}

// The canvas scene of the effects, null when there is none.
FSceneInterface* _MenuScene()
{
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook ? static_cast<FSceneInterface*>(Hook->GetCanvasScene()) : nullptr;
}

// A hidden menu actor with Mesh in the first free slot (the list grows when
// none is free); -1 without a world.
int32 _SpawnModel(const TCHAR* Caller, USkeletalMesh* Mesh, int32 EquipmentModelRow)
{
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    UWorld* World = GWorld;
    auto* Actor = World && Global ? World->SpawnActor<AQuorMenuSkeletalMeshActor>() : nullptr;
    if (!Actor || !Actor->SkeletalMeshComponent)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: no model can be made without a world"), Caller);
        return -1;
    }
    USkeletalMeshComponent* Body = Actor->SkeletalMeshComponent;
    // The model enters a scene only when it is shown.
    Actor->DetachComponent(Body);
    Actor->SetHidden(true);
    Body->SetSkeletalMesh(Mesh);

    // _Model also answers null for a slot whose actor was deleted, so such slots are used again.
    // Slots are never removed from the list, so the numbers the screens hold for other models stay
    // right.
    size_t Slot = 0;
    while (Slot < Global->MenuModels.size() && _Model(int32(Slot)))
        ++Slot;
    if (Slot == Global->MenuModels.size())
        Global->MenuModels.emplace_back();
    // The null is the effect, which MenuModel_AttachEffect fills later. Characters pass -1 as the
    // row, and that call then sets no weapon lengths for them.
    Global->MenuModels[Slot] = {Actor, Body, nullptr, EquipmentModelRow};
    return int32(Slot);
}

void _PlayOnBlendNode(USkeletalMeshComponent* Body, FName Anim, float Rate)
{
    // A body without blend nodes, such as one without an animation tree, is left as it is and no
    // warning is given.
    const FVorlBlendNodes Nodes = FindVorlBlendNodes(Body);
    if (!Nodes)
        return;
    // Both sequences get the same looping motion from its start, so the pose is the same whichever
    // of them the blend favours.
    for (UAnimNodeSequence* Node : {Nodes.A, Nodes.B})
        if (Node)
        {
            Node->SetAnim(Anim);
            Node->PlayAnim(true, Rate, 0.0f);
        }
    Nodes.Blend->SetBlendAlpha(1.0f, 0.0f);
    Nodes.Blend->SetSubBlendAlpha(0.0f, 0.0f);
}

// The windows' removals reach the models wherever the models exist.
[[maybe_unused]] const bool LinksInstalled = []
{
    // Runs during static initialisation, so MenuModel_GetLinks has to work before main begins. The
    // bool exists only to carry the initialiser.
    MenuModel_GetLinks().Destroy = &MenuModel_Destroy;
    return true;
}();

// "<motion model>_B0<three digits>", false when the model has no motion set.
bool _MotionName(USkeletalMeshComponent* Body, int32 Motion, FName& Out)
{
    FString Model;
    if (!GetMotionModelText(Body, Model, 0))
        return false;
    // Motion 11 gives "_B0011" after the model name. Three digits are a minimum, not a cut: 1000
    // would give "_B01000".
    Out = FName(FString::Printf(TEXT("%s_B0%03d"), *Model, Motion));
    return true;
}
} // namespace

int32 MenuModel_Create(int32 CharacterRow, int32 Variant)
{
    const FString Code = VorlSheet_ReadString(CharacterSheet, CharacterRow, u"model_name");
    if (Code.IsEmpty())
    {
        GLog->Logf(NAME_Warning, TEXT("MenuModel_Create: unit_characters row %d has no model"), CharacterRow);
        return -1;
    }
    FCharaResourceNames Names;
    BuildCharaResourceNames(Code, Names, true);
    // The first set of names has to be built to learn the animation set's name; only if that
    // contains "MO2010" are the names built again the other way.
    if (Names.AnimSet.InStr(TEXT("MO2010")) != INDEX_NONE)
        BuildCharaResourceNames(Code, Names, false);
    auto* Mesh = FindOrLoadResident<USkeletalMesh>(Names.SkeletalMesh, 0);
    if (!Mesh)
    {
        GLog->Logf(NAME_Warning, TEXT("MenuModel_Create: unit_characters row %d: no mesh %s"), CharacterRow,
                   *Names.SkeletalMesh);
        return -1;
    }
    auto* Motions = FindOrLoadResident<UAnimSet>(Names.AnimSet, 0);
    auto* Tree = FindOrLoadResident<UAnimTree>(Names.AnimTree, 0);
    // A missing animation set or tree isn't a failure: the model is still made. If both are
    // missing, the warning names only the set.
    if (!Motions || !Tree)
        GLog->Logf(NAME_Warning, TEXT("MenuModel_Create: %s stands still: no %s"), *Code,
                   !Motions ? *Names.AnimSet : *Names.AnimTree);

    const int32 Slot = _SpawnModel(TEXT("MenuModel_Create"), Mesh, -1);
    if (Slot < 0)
        return -1;
    // _Model can't answer null here, since the slot was filled just above. The sets and the tree
    // go in before the idle motion is played, because the motion is looked up in the sets and
    // played on the tree's blend nodes.
    USkeletalMeshComponent* Body = _Model(Slot)->Mesh;
    Body->AnimSets.clear();
    if (Motions)
        Body->AnimSets.push_back(Motions);
    if (Tree)
        Body->SetAnimTreeTemplate(Tree);
    FName Idle;
    if (_MotionName(Body, MenuIdleMotion, Idle))
        _PlayOnBlendNode(Body, Idle, 1.0f);
    ApplyMaterialVariant(Body, Variant);
    return Slot;
}

int32 MenuModel_CreateEquipment(int32 EquipmentModelRow, int32 Variation)
{
    const FString Name = VorlSheet_ReadString(EquipmentModelSheet, EquipmentModelRow, u"model_name");
    // Nine characters are the least the cut below needs: two of family, a separator and six of
    // model. "WP_WLA001" becomes "WP_000000000.WLA001_Zw_00".
    if (Name.Len() < 9)
    {
        GLog->Logf(NAME_Warning, TEXT("MenuModel_CreateEquipment: equipment_model row %d has no model"),
                   EquipmentModelRow);
        return -1;
    }
    // "WP_WLA001": family "WP", model "WLA001".
    const FString MeshName =
        FString::Printf(TEXT("%s_000000000.%s_Zw_00"), *Name.Left(2), *Name.Mid(3, 6));
    auto* Mesh = FindOrLoadResident<USkeletalMesh>(MeshName, 0);
    if (!Mesh)
    {
        GLog->Logf(NAME_Warning, TEXT("MenuModel_CreateEquipment: equipment_model row %d: no mesh %s"),
                   EquipmentModelRow, *MeshName);
        return -1;
    }
    const int32 Slot = _SpawnModel(TEXT("MenuModel_CreateEquipment"), Mesh, EquipmentModelRow);
    if (Slot >= 0)
        ApplyMaterialVariant(_Model(Slot)->Mesh, Variation);
    return Slot;
}

FMenuModelPreloadService& MenuModel_GetPreloadService()
{
    // Made at the first call and handed out by reference, so a member set by one caller serves the
    // calls that follow.
    static FMenuModelPreloadService Service;
    return Service;
}

int32 MenuModel_Preload(int32 EquipmentModelRow)
{
    const FMenuModelPreloadService& Service = MenuModel_GetPreloadService();
    return Service.Preload ? Service.Preload(EquipmentModelRow) : 0;
}

int32 MenuModel_IsPreloadDone(int32 Handle)
{
    const FMenuModelPreloadService& Service = MenuModel_GetPreloadService();
    // The two members are tested separately: a service with only Preload set gives out its own
    // handles, and they count as done at once.
    return Service.IsPreloadDone ? Service.IsPreloadDone(Handle) : 1;
}

void MenuModel_SetScreenPlacement(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll)
{
    FVorlMenuModel* Model = _Model(Slot);
    if (!Model)
        return;
    // If the scaling helpers gave their input back unchanged, (800, 260) at depth 100 would become
    // x = 160 + 640 = 800, y = -(-100 + 360) = -260 and z = 1280 + 100 = 1380.
    AQuorMenuSkeletalMeshActor* Actor = Model->Actor;
    // Layout offsets from the centre in pixels, about the screen's centre;
    // the canvas scene's y runs up, and its view shows one unit a pixel at
    // the depth of the scaled screen width (the screen plane).
    const FVector Position(ScaleScreenX(X - MENUMODEL_CentreX) + ScaleScreenPosX(MENUMODEL_CentreX),
                           -(ScaleScreenY(Y - MENUMODEL_CentreY) + ScaleScreenPosY(MENUMODEL_CentreY)),
                           ScaleScreenX(MENUMODEL_ScreenWidth + Depth));
    // With the engine's row vectors the left factor acts first, so the model turns about its own
    // axes before the base turn stands it up. Swapping the factors would change what pitch, yaw
    // and roll do on the screen.
    const FMatrix Turn = FRotationMatrix(FRotator(Pitch, Yaw, Roll)) *
                         FRotationMatrix(FRotator(MENUMODEL_BasePitch, MENUMODEL_BaseYaw, MENUMODEL_BaseRoll));
    // A scaled width of 1280 gives 1, and one of 1920 gives 1.5, so the model keeps its share of
    // the screen.
    const float ScreenScale = ScaleScreenX(MENUMODEL_ScreenWidth) * MENUMODEL_ScalePerPixel;
    // The product goes into the matrix only and isn't written back to the actor's draw scale, so
    // placing a model again and again doesn't make it grow.
    const FVector Scale = Actor->DrawScale3D * (Actor->DrawScale * ScreenScale);
    Actor->Location = Position;
    // This rotation includes the base turn, so it isn't the pitch, yaw and roll that were passed
    // in.
    Actor->Rotation = Turn.Rotator();
    // The translation comes last, so the position is neither scaled nor turned.
    Actor->SetMenuTransform(FScaleMatrix(Scale) * Turn * FTranslationMatrix(Position));
    // A detached mesh gets no update here; MenuModel_SetShown passes it the actor's matrix when it
    // attaches it.
    if (Model->Mesh && Model->Mesh->IsAttached())
        Model->Mesh->SetTransformAndUpdate(Actor->LocalToWorld());
}

void MenuModel_Place(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll)
{
    MenuModel_SetScreenPlacement(Slot, X, Y, Depth, Pitch, Yaw, Roll);
}

void MenuModel_Place2(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll)
{
    MenuModel_SetScreenPlacement(Slot, X, Y, Depth, Pitch, Yaw, Roll);
}

void MenuModel_SetShown(bool bShown, int32 Slot)
{
    FVorlMenuModel* Model = _Model(Slot);
    if (!Model)
        return;
    // Read before SetHidden changes bHidden. A model that is already shown isn't attached a second
    // time.
    const bool bWasShown = !Model->Actor->bHidden && Model->Mesh && Model->Mesh->IsAttached();
    Model->Actor->SetHidden(!bShown);
    if (!Model->Mesh)
        return;
    if (!bShown)
        Model->Actor->DetachComponent(Model->Mesh);
    else if (!bWasShown)
    {
        // In the actor's list (its destruction detaches it), then moved from
        // the world's scene into the menu scene.
        Model->Actor->AttachComponent(Model->Mesh);
        Model->Mesh->Attach(Model->Actor, _MenuScene(), Model->Actor->LocalToWorld());
    }
}

void MenuModel_Show(int32 Slot, bool bShown)
{
    MenuModel_SetShown(bShown, Slot);
}

void MenuModel_PlayMotion(int32 Slot, int32 Motion, float Rate)
{
    FVorlMenuModel* Model = _Model(Slot);
    FName Name;
    // A model without a motion set goes on with what it was playing. Hidden models take the motion
    // too, as only the body's nodes are touched.
    if (Model && _MotionName(Model->Mesh, Motion, Name))
        _PlayOnBlendNode(Model->Mesh, Name, Rate);
}

void MenuModel_AttachEffect(int32 Slot, int32 EffectRow)
{
    FVorlMenuModel* Model = _Model(Slot);
    if (!Model)
        return;
    // The slot's pointer is cleared before the effect is ended, so the slot never holds an ended
    // effect. This comes before the row is read: a row that names no effect still takes the old
    // one off.
    if (UVFXVorlComponent* Old = std::exchange(Model->Effect, nullptr))
        FVFXVorlManager::EndVorl(Old);
    const FString Name = VorlSheet_ReadString(EquipEffectSheet, EffectRow, u"vorl_name");
    if (Name.IsEmpty())
    {
        GLog->Logf(NAME_Warning, TEXT("MenuModel_AttachEffect: define_eqbind_effect row %d names no effect"),
                   EffectRow);
        return;
    }
    FVorlPlayParam Request;
    Request.Caster = Model->Actor;
    Request.PlayFlags |= VORLPLAY_OwnMeshIsWeapon;
    // The lengths must go into the slot the request names as the caster's equipment, so a fresh
    // request's own default is used as the index.
    const int32 Weapon = Request.CasterEquipSlot;
    // The sheet holds tenths, so a size of 125 becomes 12.5. The uint16 cast reads the cell as
    // unsigned: -536 counts as 65000 and gives 6500.
    if (Model->EquipmentModelRow >= 0)
    {
        Request.EquipLengthA[Weapon] =
            float(uint16(VorlSheet_Read(EquipmentModelSheet, Model->EquipmentModelRow, u"size_a"))) * 0.1f;
        Request.EquipLengthB[Weapon] =
            float(uint16(VorlSheet_Read(EquipmentModelSheet, Model->EquipmentModelRow, u"size_b"))) * 0.1f;
    }
    Model->Effect = FVFXVorlManager::SpawnVorlByName(Name, Request);
}

void MenuModel_Destroy(int32 Slot)
{
    FVorlMenuModel* Model = _Model(Slot);
    if (!Model)
        return;
    // Ended before the actor goes, because the effect plays with that actor as its caster.
    if (UVFXVorlComponent* Effect = std::exchange(Model->Effect, nullptr))
        FVFXVorlManager::EndVorl(Effect);
    // Kept in a local, since the slot is cleared before the actor is destroyed and Model->Actor is
    // null from then on.
    AQuorMenuSkeletalMeshActor* Actor = Model->Actor;
    if (Model->Mesh)
        Actor->DetachComponent(Model->Mesh);
    *Model = FVorlMenuModel();
    if (UWorld* World = Actor->GetWorld())
    {
        World->DestroyActor(Actor);
        World->ForceGarbageCollection();
    }
}

AQuorMenuSkeletalMeshActor* MenuModel_GetActor(int32 Slot)
{
    const FVorlMenuModel* Model = _Model(Slot);
    return Model ? Model->Actor : nullptr;
}
