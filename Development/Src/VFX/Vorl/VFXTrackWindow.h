// The window track: two stored vector curves over its window and no
// behaviour of its own; its instance only takes part in the timeline's
// length and finish test.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

// The colour the timeline editor draws window tracks in (alpha, red, green, blue).
inline constexpr uint32 VORLWINDOW_EditorColour = 0xFFA04060u;

class UVFXTrackWindow : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackWindow, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Window; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FRawDistributionVector WindowCurveA;
    FRawDistributionVector WindowCurveB;
};

class UVFXTrackInstanceWindow : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceWindow, UVFXTrackInstance, CLASS_Transient, QuorGame)
};
