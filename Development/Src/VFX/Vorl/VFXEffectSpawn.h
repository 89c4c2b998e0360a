// Putting particle effects into the world: the one spawn operation, its
// fixed-name wrappers, the typed loaders of timeline assets and the two
// timeline starters with fixed names.
#pragma once

#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

class AActor;
class AEmitter;
class UAudioComponent;
class UParticleSystemComponent;
class USoundCue;
class UVFXParticleSystem;
class UVFXVorl;
class UVFXVorlComponent;

// Loaders of "Package.Object" paths through the resident-aware lookup.
// The timeline loader writes the path into the loaded asset.
UVFXParticleSystem* LoadParticleSystem(const FString& Path, bool bNoLoad);
UVFXVorl* LoadVorl(const FString& Path, bool bNoLoad);
// As LoadVorl, but an empty path or "-1" (any case) looks nothing up.
UVFXVorl* LoadVorlChecked(const FString& Path, bool bNoLoad);
UVFXVorl* LoadVorlByParts(const FString& Package, const FString& Object, bool bNoLoad);
USoundCue* LoadTimelineSoundCue(const FString& Path, bool bNoLoad);

// A component playing Template, placed at Location / Rotation: on Bone of
// the owner's mesh, on the owner, or (no owner) on its own. A bone the mesh
// lacks is reported once per call and leaves the effect unattached and
// stopped, so that it never shows at a wrong place. Null for no template.
UParticleSystemComponent* SpawnEffect(UVFXParticleSystem* Template, AActor* Owner, FName Bone,
                                      const FVector& Location, const FRotator& Rotation, int32 SortBias,
                                      bool bActivate);
UParticleSystemComponent* SpawnEffectAt(UVFXParticleSystem* Template, const FVector& Location,
                                        const FRotator& Rotation);

// An effect actor in the current world playing Template, gone once the
// effect has finished; null for no template or a failed spawn.
AEmitter* SpawnEmitterActor(UVFXParticleSystem* Template, const FVector& Location, const FRotator& Rotation);
// A playing sound of Cue at Location for the first player, kept by the
// caller (it is not destroyed when it finishes); null for no cue or sound.
UAudioComponent* CreateSoundComponent(USoundCue* Cue, const FVector& Location);

// The effects of fixed name patterns (the number formatted in).
FString MakeSystemEffectName(int32 N);
FString MakeBattleMenuEffectName(int32 N);
FString MakeCursorEffectName(int32 N);
FString MakeEventVorlName(int32 N);
FString MakeMovieVorlName(int32 N);

UParticleSystemComponent* SpawnSystemEffect(int32 N, AActor* Owner, FName Bone, const FVector& Location,
                                            const FRotator& Rotation);
UParticleSystemComponent* SpawnSystemEffectAt(int32 N);
UParticleSystemComponent* SpawnBattleMenuEffect(int32 N);
// On the actor's "plan_trans" bone, lifted by 2.2 times its collision
// height along the second axis (plus Offset when given).
UParticleSystemComponent* SpawnCursorEffect(AActor* Actor, int32 N, int32 UserValue, const FVector* Offset);
UParticleSystemComponent* SpawnTurnIcon(bool bSecond);

// The event timeline N with Request, and the movie timeline N with an
// all-zero request; null when the asset is missing.
UVFXVorlComponent* PlayEventVorl(int32 N, const FVorlPlayParam& Request);
UVFXVorlComponent* PlayMovieVorl(int32 N);
// A request with every number 0, no bone and no name.
FVorlPlayParam MakeZeroedPlayParam();
