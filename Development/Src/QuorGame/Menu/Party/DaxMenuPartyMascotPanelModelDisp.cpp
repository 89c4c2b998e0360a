// The mascot model panel: the model made once from the mascot's character
// row, shown and animated while the panel is active, and the menu lights in
// the screen's colours until the panel has closed.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelModelDisp.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

// Owns one menu model and drives it together with the three shared menu lights. Init sets the
// screen's light colours, removes a model left from before, then makes, scales and places the new
// one and gives it its animation tree. Tick shows and animates it or hides it, and puts the menu's
// own colours back once the window is closed. The model lives in the first entry of OwnedModels,
// whose handle is -1 while there is none.
IMPLEMENT_CLASS(UDaxMenuPartyMascotPanelModelDisp)

namespace
{
// The position in the table is the menu light's number.
constexpr FDaxMascotLight Lights[3] = {
    {26432, 11456, 0, {1.0f, 1.0f, 1.0f, 1.0f}, {0.7019608f, 0.7019608f, 0.7019608f, 1.0f}},
    {2880, 59584, 0, {1.0f, 1.0f, 1.0f, 1.0f}, {0.48235294f, 0.48235294f, 0.48235294f, 1.0f}},
    {3904, 17600, 0, {0.43529412f, 0.41960785f, 0.41960785f, 1.0f}, {0.38431373f, 0.3882353f, 0.3882353f, 1.0f}},
};

// Null for a negative handle, a handle without an actor, or an actor without a mesh component.
USkeletalMeshComponent* ModelBody(int32 Model)
{
    AQuorMenuSkeletalMeshActor* Actor = Model >= 0 ? MenuModel_GetActor(Model) : nullptr;
    return Actor ? Actor->SkeletalMeshComponent : nullptr;
}
} // namespace

const FDaxMascotLight& DaxMascot_Light(int32 Index)
{
    // An index outside the table is held to its ends: -1 gives light 0 and 7 gives light 2.
    return Lights[Index < 0 ? 0 : Index > 2 ? 2 : Index];
}

void UDaxMenuPartyMascotPanelModelDisp::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyPanel::AddReferencedObjects(Out);
    // Reported to the garbage collector, so the loaded tree stays alive as long as this panel
    // refers to it.
    if (TreeTemplate)
        Out.push_back(TreeTemplate);
}

void UDaxMenuPartyMascotPanelModelDisp::SetLights(bool bScreen)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus)
        return;
    // The turns are the same either way; only the colours depend on bScreen.
    for (int32 I = 0; I < 3; ++I)
        Menus->SetMenuLightRotation(I, Lights[I].Pitch, Lights[I].Yaw, Lights[I].Roll);
    for (int32 I = 0; I < 3; ++I)
        Menus->SetMenuLightColor(I, bScreen ? Lights[I].Screen : Lights[I].Default);
}

int32 UDaxMenuPartyMascotPanelModelDisp::GetModel() const
{
    return OwnedModels.empty() ? -1 : OwnedModels[0].Handle;
}

void UDaxMenuPartyMascotPanelModelDisp::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    PlaceX = DAXMASCOT_MODEL_X;
    PlaceY = DAXMASCOT_MODEL_Y;
    PlaceDepth = 0.0f;
    Pitch = Yaw = Roll = 0;
    SetLights(true);

    // The entry is made before any model exists, so the later early returns still leave a valid
    // slot with handle -1.
    if (OwnedModels.empty())
        OwnedModels.push_back({-1, 0});
    FOwnedModel& Entry = OwnedModels[0];
    if (Entry.Handle >= 0)
    {
        // Bit 0 of Kind picks the removal call; it is the bit set below for models made by
        // MenuModel_Create.
        if (Entry.Kind & 1)
            MenuModel_Remove2(Entry.Handle);
        else
            MenuModel_Remove(Entry.Handle);
        Entry.Handle = -1;
    }
    // Without the mascot's row no model is made: the rest of the screen draws.
    const int32 Row = GQuorPlanData ? PlanSheet_FindRowIndex_unit_characters(FName(DAXMASCOT_CHARACTER_LABEL), 0) : -1;
    // Also reached when the plan data itself is not there, with the same warning.
    if (Row < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("DaxMenuPartyMascotPanelModelDisp: unit_characters has no row %s"),
                   DAXMASCOT_CHARACTER_LABEL);
        return;
    }
    Entry.Handle = MenuModel_Create(int32(uint16(Row)), 0);
    Entry.Kind |= 1;
    if (Entry.Handle < 0)
        return;
    MenuModel_Place2(Entry.Handle, PlaceX, PlaceY, PlaceDepth, Pitch, Yaw, Roll);
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Entry.Handle);
    if (!Actor)
        return;
    // Three times the menu scale, kept by every later placing.
    Actor->DrawScale3D = FVector(DAXMASCOT_MODEL_SCALE, DAXMASCOT_MODEL_SCALE, DAXMASCOT_MODEL_SCALE);
    // Placed a second time because the first call ran before the scale was set.
    MenuModel_Place2(Entry.Handle, PlaceX, PlaceY, PlaceDepth, Pitch, Yaw, Roll);
    TreeTemplate = LoadObject<UAnimTree>(DAXMASCOT_TREE_PACKAGE, DAXMASCOT_TREE_NAME);
    // A tree that cannot be loaded leaves the model the one it was made with.
    if (USkeletalMeshComponent* Body = Actor->SkeletalMeshComponent; Body && TreeTemplate)
        Body->SetAnimTreeTemplate(TreeTemplate);
}

void UDaxMenuPartyMascotPanelModelDisp::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    const uint8 S = GetState();
    if (S == PELLWINDOW_CLOSED)
    {
        // Comes before the model check, so the lights are restored even when no model was made.
        SetLights(false);
        return;
    }
    const int32 Model = GetModel();
    if (Model < 0 || (OwnedModels[0].Kind & 1) == 0)
        return;
    if (IsActive() && S != PELLWINDOW_CLOSING)
    {
        MenuModel_Show(Model, true);
        // Placed again every shown frame, so a change to the place or turn fields takes effect on
        // the next tick.
        MenuModel_Place2(Model, PlaceX, PlaceY, PlaceDepth, Pitch, Yaw, Roll);
        if (USkeletalMeshComponent* Body = ModelBody(Model))
        {
            // The order matters: the nodes advance first, the pose is built from them, and the
            // transforms follow the pose.
            Body->TickAnimNodes(DeltaSeconds);
            Body->UpdateSkeletonPose();
            Body->UpdateTransforms();
        }
    }
    else
        MenuModel_Show(Model, false);
}
