// Tracks that act on a unit's equipment and animation speed: an animation
// played on one equipment mesh through its timeline blend node, the body
// mesh's animation rate from a curve, and a mesh held in a hand socket for
// the length of the track.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AActor;
class AQuorPawnBase;
class UAnimSet;
class UAnimTree;
class USkeletalMesh;
class USkeletalMeshComponent;

// UVFXTrackAnimEquip::EquipAnimFlags bits.
inline constexpr uint32 EQUIPANIM_Loop = 0x01; // the applied position wraps at the sequence length
inline constexpr uint32 EQUIPANIM_Hold = 0x02; // updates past the end while the sequence runs

class UVFXTrackAnimEquip : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackAnimEquip, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_AnimEquip; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    bool UpdatesPastEnd() const override { return (EquipAnimFlags & EQUIPANIM_Hold) != 0; }
    // The length of the sequence the live instance plays (else of
    // EquipAnimName); 0 when the component has none.
    float GetDuration(UVFXVorlComponent* Component) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 EquipAnimUnit = 0;
    uint8 EquipSlot = 0;
    FName EquipAnimName;
    uint32 EquipAnimFlags = 0;
    float EquipBlendInTime = 0.0f;
    float EquipBlendOutTime = 0.0f;
    float EquipSubBlendTime = 0.0f;
};

class UVFXTrackInstanceAnimEquip : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceAnimEquip, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // With Hold, not before the sequence has played out on the local time.
    bool IsFinished() const override;

    AActor* Unit = nullptr;
    FName AnimName;
    float PlayTime = 0.0f; // grows without wrapping
};

// RateUnit value that names no unit: the curve runs, no mesh is touched.
inline constexpr uint8 ANIMRATE_NoUnit = 2;

class UVFXTrackAnimRate : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackAnimRate, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_AnimRate; }
    // The unit's mesh goes back to rate 1.
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 RateUnit = 0;
    FRawDistributionFloat RateCurve; // over the track's own time
};

class UVFXTrackInstanceAnimRate : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceAnimRate, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    float CurrentRate = 1.0f;
};

// UVFXTrackEquip::EquipFlags bits: the socket the mesh goes to.
inline constexpr uint32 EQUIP_RightHand = 0x01;    // "R", else "L"
inline constexpr uint32 EQUIP_Shield = 0x02;       // "Shield", else "Wep"
inline constexpr uint32 EQUIP_SecondSocket = 0x04; // suffix "2"

class UVFXTrackEquip : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackEquip, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Equip; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // Puts back what EquipSlot held before, when it held a mesh.
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 EquipUnit = 0;
    uint8 EquipSlot = 0; // the slot saved and restored; the flags pick the slot attached to
    USkeletalMesh* EquipMesh = nullptr;
    UAnimTree* EquipAnimTree = nullptr;
    TArray<UAnimSet*> EquipAnimSets;
    uint32 EquipFlags = 0;
};

class UVFXTrackInstanceEquip : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceEquip, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    USkeletalMesh* SavedMesh = nullptr;
    UAnimTree* SavedTree = nullptr;
    TArray<UAnimSet*> AddedSets; // the sets this instance put on the slot component
};
