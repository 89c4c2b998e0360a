// The character move track: a battle pawn (caster or target) turned to the
// rotation point and walked on the ground toward the location point each
// frame through the battle host's swept unit move, until the battle places
// the pawn itself; its motion stops at the end.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AActor;

// UVFXTrackInstanceChara::CharaState bits.
inline constexpr uint32 VORLCHARA_Reset = 0x1;

class UVFXTrackChara : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackChara, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Chara; }
    void ResetInstance(UVFXTrackInstance* Instance) override;
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    int32 AddKeyframe(float /*Time*/) override { return -1; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 Role = 0; // 0 caster, 1 target
};

class UVFXTrackInstanceChara : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceChara, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    AActor* Pawn = nullptr;
    uint8 PlacementStamp = 0; // the pawn's placement counter at the start
    uint32 CharaState = 0;
};
