// The face animation tracks: one named face animation, or one drawn at
// random from two parallel lists, played on a unit's face nodes. A new
// face track moves what the face showed onto the first face node and
// cross-fades to its own animation on the second; the newest running face
// track of a pawn drives the face, an older one takes over again when the
// newer stops.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AQuorPawnBase;
class UVFXTrackInstanceFaceFX;

// FaceFlags bits of the tracks.
inline constexpr uint32 VORLFACE_Loop = 0x01;
inline constexpr uint32 VORLFACE_WaitForEnd = 0x02; // named face track only

// UVFXTrackInstanceFaceFX::FaceState bits.
inline constexpr uint32 VORLFACESTATE_Suspended = 0x01;

// The choice of a random face track that plays nothing.
inline constexpr uint8 VORLFACE_NoChoice = 255;

// What the two kinds share: the unit, the blend times, the tree template and
// the set-up, update and stop of the face.
class UVFXTrackFaceBase : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackFaceBase, UVFXTrack, CLASS_Abstract, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    FString& GetEdHelperClassName(FString& Out) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    int32 AddKeyframe(float Time) override;

    // The group and animation the instance plays; false for none.
    virtual bool GetFace(const UVFXTrackInstanceFaceFX* Instance, FName& OutGroup, FName& OutAnim) const = 0;
    // Puts the instance's face on the pawn: what the face showed moves onto
    // the first node, the new animation fades in on the second.
    void SetUpFace(UVFXTrackInstanceFaceFX* Instance) const;
    // Takes the pawn's next face ticket and joins its face instances.
    static void TakeTicket(UVFXTrackInstanceFaceFX* Instance, AQuorPawnBase* Pawn);

    uint8 FaceUnit = 0;
    uint32 FaceFlags = 0;
    UObject* FaceTreeTemplate = nullptr;
    float FaceBlendInTime = 0.0f;
    float FaceBlendOutTime = 0.0f;
    float FaceCrossFadeTime = 0.0f;
};

class UVFXTrackFaceFX : public UVFXTrackFaceBase
{
    DECLARE_CLASS(UVFXTrackFaceFX, UVFXTrackFaceBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_FaceFX; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // A track that waits for its clip's end keeps playing the clip past its end time.
    bool UpdatesPastEnd() const override { return (FaceFlags & VORLFACE_WaitForEnd) != 0; }
    bool GetFace(const UVFXTrackInstanceFaceFX* Instance, FName& OutGroup, FName& OutAnim) const override;

    FName FaceGroup;
    FName FaceAnim;
};

class UVFXTrackFaceFXrand : public UVFXTrackFaceBase
{
    DECLARE_CLASS(UVFXTrackFaceFXrand, UVFXTrackFaceBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_FaceFXrand; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    bool GetFace(const UVFXTrackInstanceFaceFX* Instance, FName& OutGroup, FName& OutAnim) const override;

    TArray<FName> FaceGroups;
    TArray<FName> FaceAnims;
};

class UVFXTrackInstanceFaceFX : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceFaceFX, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool IsFinished() const override;

    AActor* FaceActor = nullptr;
    float FaceTime = 0.0f;
    uint8 Ticket = 0;
    uint8 Choice = VORLFACE_NoChoice;
    uint32 FaceState = 0;
};

// Whether the face ticket Other was taken after Mine, both read against the
// pawn's counter (8-bit distances, so the order holds across the wrap).
inline bool IsNewerFaceTicket(uint8 Other, uint8 Mine, uint8 Counter)
{
    return uint8(Counter - Other) < uint8(Counter - Mine);
}
