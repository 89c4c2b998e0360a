// The game's changes to the engine's animation code: the pose update feeds
// node values into the mesh's expression asset and applies it, the
// crossfader's natives refuse the reserved animation name, and a static mesh
// component's attach drops override colours that do not fit their LOD.
#pragma once

#include "Platform/Core/FName.h"

class UAnimNodeCrossfader;
class USkeletalMeshComponent;
class UStaticMeshComponent;

// The animation the crossfader natives never play.
extern const FName NAME_QuorAnmBld;

// The pose update's expression step: with an expression asset, and
// expressions enabled or the editor running without a game, writes every
// node's bound values into the asset's channels and applies it to the
// component's local atoms (not additive).
void Anim_ApplyPoseExpressions(USkeletalMeshComponent& Component);

// Parameter blocks of the crossfader natives, in the script's order.
struct FCrossfaderPlayOneShotParms
{
    FName AnimName;
    float BlendInTime = 0.0f;
    float BlendOutTime = 0.0f;
    uint32 bDontBlendOut = 0;
    float Rate = 1.0f;
};
struct FCrossfaderBlendToLoopingParms
{
    FName AnimName;
    float BlendInTime = 0.0f;
    float Rate = 1.0f;
};
// Whether the crossfader may play AnimName: exactly two children with
// nodes, a component, not "QuorAnmBld", and the mesh's sets have it.
bool Anim_CrossfaderAccepts(const UAnimNodeCrossfader& Node, FName AnimName);
// The natives "PlayOneShotAnim" and "BlendToLoopingAnim" of UAnimNodeCrossfader.
void Anim_RegisterCrossfaderNatives();

// A static mesh component's attach: an LOD entry whose override colours do
// not match its LOD's vertex count is reported (a warning; a message box
// too in the editor with a display and someone to answer) and loses them.
void Anim_CheckStaticMeshLODData(UStaticMeshComponent& Component);

// Installs the pose and attach steps and the crossfader natives.
void Anim_InstallEngineHooks();
