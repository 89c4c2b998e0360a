/*
 * Drives two track kinds through the start, update and stop calls of their instances. A light
 * track spawns a light actor at start, rewrites its colour, shape and place on each update and
 * destroys it at stop, with the instance holding the actor in between. A material status track
 * keeps nothing of its own: each update evaluates its curves once and sends the result to the
 * chosen meshes, whose per-frame flag tells the effect manager whether a send is the frame's
 * first. It can also aim at the actor of another track, found through that instance's reflected
 * properties.
 */
#include "Development/Src/VFX/Vorl/VFXTrackLight.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UVFXTrackLight)
IMPLEMENT_CLASS(UVFXTrackInstanceLight)
IMPLEMENT_CLASS(UVFXTrackMatStat)
IMPLEMENT_CLASS(UVFXTrackInstanceMatStat)

// ---- Light ----

void UVFXTrackLight::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackLight, LightData, CPF_Edit);
}

void UVFXTrackInstanceLight::StaticRegisterProperties(UClass*)
{
    // GetInstanceActor reads an instance's first own property, so LightActor has to stay first for
    // a status track to reach the light by track name.
    VDK_PROPERTY(UVFXTrackInstanceLight, LightActor, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackLight::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceLight>(this, Outer);
}

void UVFXTrackLight::AddCurvesToEditor(TArray<UObject*>& OutCurves)
{
    if (LightData)
        GetRawDistributionObjects(LightData, OutCurves);
    Super::AddCurvesToEditor(OutCurves);
}

void UVFXTrackLight::ShiftCurveKeys(float Offset)
{
    Super::ShiftCurveKeys(Offset);
    if (LightData)
        FVFXUtility::ShiftObjectCurveKeys(LightData, Offset);
}

void UVFXTrackLight::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceLight>(Instance);
    if (!Inst)
        return;
    // Cleared before the early returns, so a start that spawns nothing leaves no actor from an
    // earlier run for update or stop to touch.
    Inst->LightActor = nullptr;
    if (!LightData || !GWorld)
        return;
    // Every kind other than point gets a spot light.
    UClass* Class =
        LightData->LightKind != VFXLIGHT_Point ? AVFXSpotLight::StaticClass() : AVFXPointLight::StaticClass();
    auto* Light = Cast<ALight>(GWorld->SpawnActor(Class, NAME_None, FVector(), FRotator()));
    Inst->LightActor = Light;
    if (!Light)
        return;
    Light->SetFlags(RF_Transient);
    if (UPointLightComponent* Component = GetPointLightComponent(Light))
    {
        // The settings go in before the component joins the scene, so it is attached already
        // configured.
        ApplyLightDataSettings(Component, *LightData);
        Component->AttachToScene(GWorld->Scene);
    }
}

void UVFXTrackLight::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    auto* Inst = Cast<UVFXTrackInstanceLight>(Instance);
    auto* Light = Inst ? Cast<ALight>(Inst->LightActor) : nullptr;
    UPointLightComponent* Component = Light ? GetPointLightComponent(Light) : nullptr;
    if (!Component || !LightData)
        return;
    // The curves run on the track's time, with the owning component passed to each evaluation.
    const float T = Inst->GetTrackTime();
    Component->LightColor = MakeColor(LightData->LightColour.Evaluate(T, Inst->Owner), 255.0f).ToColor();
    Component->Brightness = LightData->Brightness.Evaluate(T, Inst->Owner);
    // Radius is refreshed only on a point light and the cone angles only on a spot light; a spot
    // light's radius is not touched after the start.
    if (Cast<AVFXPointLight>(Light))
        Component->Radius = LightData->Radius.Evaluate(T, Inst->Owner);
    else if (auto* Spot = Cast<USpotLightComponent>(Component))
    {
        Spot->InnerConeAngle = LightData->InnerConeAngle.Evaluate(T, Inst->Owner);
        Spot->OuterConeAngle = LightData->OuterConeAngle.Evaluate(T, Inst->Owner);
    }
    // Order matters here: the actor is moved first, the component's matrix is then built from its
    // new rotation and location, and only then is the scene told. Building the matrix earlier
    // would leave the light one update behind.
    Inst->ApplyToActor(Light, false);
    Component->LightToWorld = FRotationTranslationMatrix(Light->Rotation, Light->Location);
    Component->UpdateScene();
}

void UVFXTrackLight::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceLight>(Instance);
    if (!Inst || !Inst->LightActor)
        return;
    // The component leaves the scene before its actor is destroyed.
    if (UPointLightComponent* Component = GetPointLightComponent(Cast<ALight>(Inst->LightActor)))
        Component->DetachFromScene();
    if (UWorld* World = Inst->LightActor->GetWorld())
        World->DestroyActor(Inst->LightActor);
    // With the pointer cleared, a second stop returns early and a late update finds no light.
    Inst->LightActor = nullptr;
}

// ---- Material status ----

void UVFXTrackMatStat::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackMatStat, StatusUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusMesh, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusTrackName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusColourA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusColourB, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusColourC, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusValueD, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusValueE, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMatStat, StatusDesaturation, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackMatStat::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceMatStat>(this, Outer);
}

AActor* GetInstanceActor(UVFXTrackInstance* Instance)
{
    if (!Instance)
        return nullptr;
    // Only properties declared by the instance's own class count, not inherited ones. A class
    // without any, such as the material status instance, gives null, and so does one whose first
    // is no object, such as the rumble instance with its float countdown.
    const auto& Own = Instance->GetClass()->GetOwnProperties();
    if (Own.empty() || Own[0]->Type != EPropertyType::Object)
        return nullptr;
    const FProperty& First = *Own[0];
    return Cast<AActor>(
        First.GetObject(First.ContainerPtrToValuePtr(FProperty::ContainerOf(First, Instance))));
}

namespace
{
// One frame's values of a material status track, sent mesh by mesh.
struct FMatStatSender
{
    CVFXManager* Hook;
    int32 Mode;
    float Colours[9];
    float Values[3];
    float Desaturation;

    // The first send of a frame to a mesh starts its accumulation.
    void Send(USkeletalMeshComponent* Mesh) const
    {
        if (!Mesh)
            return;
        // If two tracks tint the same mesh in one frame, the first send passes 1 and sets the
        // flag, and the second passes 0 and so adds to the first. Setting the flag before this
        // line would lose the start of the accumulation.
        const int32 bFirst = Mesh->VFXStatus.bAccumulatedThisFrame ? 0 : 1;
        Hook->AccumulateComponentScreenParams(Mesh, Mode, Colours, Values, Desaturation, bFirst);
        Mesh->VFXStatus.bAccumulatedThisFrame = 1;
    }
    void SendWeapons(AActor* Actor, const FVorlPlayParam& Request) const
    {
        // A slot without a mesh gives null, which Send skips.
        for (int32 Slot = 0; Slot < WEAPON_SLOT_COUNT; ++Slot)
            Send(GetUnitMesh(Actor, Slot, Request));
    }
};
} // namespace

void UVFXTrackMatStat::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    CVFXManager* Hook = GetVFXManager();
    UVFXVorlComponent* Owner = Instance ? Instance->Owner : nullptr;
    if (!Hook || !Owner)
        return;
    const float T = Instance->GetTrackTime();
    const FVector A = StatusColourA.Evaluate(T, Owner);
    const FVector B = StatusColourB.Evaluate(T, Owner);
    const FVector C = StatusColourC.Evaluate(T, Owner);
    // Evaluated once, so all meshes of this update get the same values. The third entry of Values
    // has no curve and is fixed at 0.
    const FMatStatSender Sender{Hook,
                                (StatusFlags & MATSTAT_Mode) ? 1 : 0,
                                {A.X, A.Y, A.Z, B.X, B.Y, B.Z, C.X, C.Y, C.Z},
                                {StatusValueD.Evaluate(T, Owner), StatusValueE.Evaluate(T, Owner), 0.0f},
                                StatusDesaturation.Evaluate(T, Owner)};
    const FVorlPlayParam& Request = Owner->GetPlayParam();

    AActor* Actor = nullptr;
    // The constants double as unit indices for GetUnit: 0 is the caster and 1 the target.
    if (StatusUnit == MATSTAT_Caster || StatusUnit == MATSTAT_Target)
        Actor = Owner->GetUnit(StatusUnit);
    else if (StatusUnit == MATSTAT_TrackActor)
    {
        // Only a missing instance leads to the all-units branch. A named track that exists but
        // holds no actor leaves Actor null, and nothing is sent.
        if (UVFXTrackInstance* Named = Owner->FindPointInstance(StatusTrackName))
            Actor = GetInstanceActor(Named);
        else
        {
            // No such track: every battle unit but those excluded, on all five meshes.
            const AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
            // This mode needs at least one exclude bit: flags 0x04 alone send nothing, 0x01
            // reaches all unit pawns but the caster, and 0x03 leaves out both caster and target.
            if (!(StatusFlags & (MATSTAT_ExcludeCaster | MATSTAT_ExcludeTarget)) || !Battle)
                return;
            for (int32 Unit = 0; Unit < QUOR_UNIT_PAWN_SLOTS; ++Unit)
            {
                AQuorPawnBase* Pawn = Battle->GetUnitPawn(Unit);
                if (!Pawn || ((StatusFlags & MATSTAT_ExcludeCaster) && Pawn == Request.Caster) ||
                    ((StatusFlags & MATSTAT_ExcludeTarget) && Pawn == Request.Target))
                    continue;
                Sender.Send(GetSkeletalComponent(Pawn));
                Sender.SendWeapons(Pawn, Request);
            }
            // StatusMesh plays no part in this mode, so the switch below is skipped.
            return;
        }
    }
    if (!Actor)
        return;
    switch (StatusMesh)
    {
        case MATSTAT_MainMesh:
            Sender.Send(GetSkeletalComponent(Actor));
            break;
        case MATSTAT_AllWeapons:
            Sender.SendWeapons(Actor, Request);
            break;
        case MATSTAT_RequestWeapon:
            Sender.Send(GetUnitMesh(Actor, Request.CasterEquipSlot, Request));
            break;
        default:
            // Values 1 to 4 pick weapon slots 0 to 3.
            Sender.Send(GetUnitMesh(Actor, StatusMesh - 1, Request));
            break;
    }
}
