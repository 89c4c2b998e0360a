// The menu models: 3D characters and weapons shown in menu screens. Each is
// a menu skeletal-mesh actor in a slot of the global effect actor's model
// list, known to the screens by its slot index. The actor is placed by its
// matrix in the layout's 1280 x 720 screen and drawn in the effects' canvas
// scene while shown. Windows remove the models they own through
// MenuModel_Remove / MenuModel_Remove2 (Script/MenuModels.h), which reach
// MenuModel_Destroy.
#pragma once

#include "Development/Src/QuorGame/Script/MenuModels.h"
#include "Platform/Core/CoreTypes.h"

#include <functional>

class AQuorMenuSkeletalMeshActor;

// The layout screen the models are placed on.
inline constexpr float MENUMODEL_ScreenWidth = 1280.0f;
inline constexpr float MENUMODEL_CentreX = 640.0f;
inline constexpr float MENUMODEL_CentreY = 360.0f;
// Model scale per pixel of the scaled screen width (1 / 1280).
inline constexpr float MENUMODEL_ScalePerPixel = 0.00078125f;
// The turn that stands a model up facing the screen (pitch, yaw, roll).
inline constexpr int32 MENUMODEL_BasePitch = -16384;
inline constexpr int32 MENUMODEL_BaseYaw = 16384;
inline constexpr int32 MENUMODEL_BaseRoll = 0;

// A character of a unit_characters row: its mesh, animation set and tree
// (the second set of names for the "MO2010" family), hidden, playing its
// menu motion, with the material colour variant. Answers the slot, or -1
// with a warning (no row, no mesh, no world).
int32 MenuModel_Create(int32 CharacterRow, int32 Variant);
// A weapon of an equipment_model row with its colour variation, hidden.
// Answers the slot, or -1 with a warning.
int32 MenuModel_CreateEquipment(int32 EquipmentModelRow, int32 Variation);
// Loading ahead is not needed here: the handle is 0 at once, and done (1).
int32 MenuModel_Preload(int32 EquipmentModelRow);
int32 MenuModel_IsPreloadDone(int32 Handle);
// What answers the two calls above in place of the answer at once, member
// by member (an empty member keeps it): a loader that takes time, or a test.
struct FMenuModelPreloadService
{
    std::function<int32(int32 EquipmentModelRow)> Preload;
    std::function<int32(int32 Handle)> IsPreloadDone;
};
FMenuModelPreloadService& MenuModel_GetPreloadService();

// Places the model so that it is seen at (X, Y) of the layout, Depth layout
// units behind the screen plane, turned by (Pitch, Yaw, Roll) and then by the
// base turn, at its draw scale times the scaled screen width / 1280.
void MenuModel_SetScreenPlacement(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll);
void MenuModel_Place(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll);
void MenuModel_Place2(int32 Slot, float X, float Y, float Depth, int32 Pitch, int32 Yaw, int32 Roll);

// Shown: the actor unhidden and its component attached (to the canvas
// scene when there is one); hidden: hidden and detached.
void MenuModel_SetShown(bool bShown, int32 Slot);
void MenuModel_Show(int32 Slot, bool bShown);

// Plays the model's motion "<motion model>_B0<Motion, three digits>" at Rate
// on its timeline blend node, looping.
void MenuModel_PlayMotion(int32 Slot, int32 Motion, float Rate);
// The bound effect ended, then the effect of a define_eqbind_effect row
// started on the model's own mesh as its weapon, with the weapon lengths of
// its equipment_model row.
void MenuModel_AttachEffect(int32 Slot, int32 EffectRow);

// Ends the effect, detaches and destroys the actor, frees the slot and asks
// for a garbage collection. A slot without a model is left alone.
void MenuModel_Destroy(int32 Slot);

// The actor of a slot, or null.
AQuorMenuSkeletalMeshActor* MenuModel_GetActor(int32 Slot);
