/*
 * Answers the keys of the world map: a decision copies one jump record into Result and starts the
 * fade-out, a cancel leaves the whole view or returns home, and the extra key toggles the whole
 * view. The camera's resting point is (CameraX, CameraY, CameraZ); entering the whole view moves
 * only the camera and leaves these three alone, so the way back needs no saved copy. Tick runs the
 * base first and then StepFades, which is how the fade-out that Decide begins arrives at the
 * result mode.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMapDecide.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellWorldMap)

using namespace PellMapBase;
using namespace PellMapDecide;

namespace
{
constexpr int32 SOUND_WholeViewOn = 276;
constexpr int32 SOUND_WholeViewOff = 277;

void SetLineFlags(int32 bOn)
{
    if (IDaxMenuField* Field = MenuField())
    {
        Field->SetMessageFlag(true, bOn != 0);
        Field->SetMessageFlag(false, bOn != 0);
    }
}

void SetMapUp(int32 Value)
{
    if (UPellMenuManager* M = Menus())
        M->SetMenuEnable(ENABLE_MapUp, Value);
}
} // namespace

void UPellWorldMap::Tick(float DeltaSeconds)
{
    UPellMapBase::Tick(DeltaSeconds);
    StepFades(*this);
}

void UPellWorldMap::Draw(FCanvas* Canvas)
{
    UPellMapBase::Draw(Canvas);
}

void UPellWorldMap::Decide()
{
    int32 First = -1;
    FPellMapLocation* Location = StartDecision(*this, First);
    if (!Location)
        return;
    // A non-null location guarantees that First is a valid index, so the table is read without
    // another check.
    const FPellMapJump& Jump = Jumps[size_t(First)];
    if (!Contains(Jump.Destination, CityMark))
    {
        Result.MapName = Jump.Destination;
        Result.Flags &= ~PMRF_ViaWorldJump;
        TakeJump(Result, Jump);
        SetTalkAllowed(true);
    }
    else if (const int32 Chosen = FindSelected(Jumps, First, GetMapSelectWork(Location->LocationId));
             Chosen >= 0)
    {
        const FPellMapJump& City = Jumps[size_t(Chosen)];
        // The record picked by the map-select work need not be a city itself; one without the mark
        // is taken like a plain destination.
        if (Contains(City.Destination, CityMark))
        {
            // Straight into the city by its entry name.
            Result.MapName = City.CityEntry;
            Result.StartName = City.CityEntry;
            // The Decided bit already stands from StartDecision. ViaWorldJump is the bit that
            // matters here, and the plain branches clear it so that none is left from before.
            Result.Flags |= PMRF_Decided | PMRF_ViaWorldJump;
            SetTalkAllowed(false);
        }
        else
        {
            Result.MapName = City.Destination;
            Result.Flags &= ~PMRF_ViaWorldJump;
            SetTalkAllowed(true);
        }
        TakeJump(Result, City);
    }
    SetMode(PMAPMODE_FadeOut);
}

void UPellWorldMap::Cancel()
{
    PlaySound(SOUND_Cancel);
    // Leaving the whole view uses up the key press; going home takes a second one.
    if (ViewFlags & PMAP_WholeView)
    {
        ViewFlags &= ~PMAP_WholeView;
        MoveCameraBack();
        if (Cursor)
            SetShown(Cursor->Effect, true);
        SetMapUp(1);
        return;
    }
    if (HomeLocation < 0 || HomeLocation >= int32(m_LocationInfo.size()))
        return;
    m_CurLocationNo = HomeLocation;
    const FPellMapLocation& Home = m_LocationInfo[size_t(HomeLocation)];
    // The resting point moves along with the selection, or a later return from the whole view
    // would start from an outdated place.
    const FVector Over = GetCameraPointOver(Home, CameraZ);
    CameraX = Over.X;
    CameraY = Over.Y;
    if (Camera)
        Camera->MoveTo(CameraX, CameraY, CameraZ, MoveRate, true, true, true);
    if (Cursor)
        Cursor->MoveTo(Home.X + Home.EffectOffsetX, Home.Y + Home.EffectOffsetY, Home.Z + Home.EffectOffsetZ,
                       CURSOR_RATE, true, true, false);
    ShowLocationText(Home);
    RestartMoveMessages(*this);
}

void UPellWorldMap::Extra()
{
    // The state to come, read before the flag is changed; everything below follows it.
    const bool bOn = (ViewFlags & PMAP_WholeView) == 0;
    if (bOn)
    {
        ViewFlags |= PMAP_WholeView;
        PlaySound(SOUND_WholeViewOn);
        if (Camera)
            Camera->MoveTo(0.0f, 0.0f, PELLWORLDMAP_WHOLE_VIEW_HEIGHT, MoveRate, true, true, true);
        if (Cursor)
            SetShown(Cursor->Effect, false);
    }
    else
    {
        ViewFlags &= ~PMAP_WholeView;
        PlaySound(SOUND_WholeViewOff);
        MoveCameraBack();
        if (Cursor)
        {
            SetShown(Cursor->Effect, true);
            RequestRestart(Cursor->Effect);
        }
    }
    SetMapUp(bOn ? 0 : 1);
    SetLineFlags(bOn ? 1 : 0);
    for (FPellMapLocation& L : m_LocationInfo)
        SetShown(L.m_NewPSC, !bOn);
}

void UPellWorldMap::MoveCameraBack()
{
    // Over the current location, at the resting height: the selection may
    // have moved since the camera rested at (CameraX, CameraY).
    if (const FPellMapLocation* Location = Current(*this))
    {
        const FVector Over = GetCameraPointOver(*Location, CameraZ);
        CameraX = Over.X;
        CameraY = Over.Y;
    }
    // Without a current location the stored resting point is used unchanged.
    if (Camera)
        Camera->MoveTo(CameraX, CameraY, CameraZ, MoveRate, true, true, true);
}
