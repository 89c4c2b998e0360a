// The menus' end-to-end runs: the headless player side drawing into a
// viewport of half the 1280 x 720 layout, takes of key input for the pad
// replay, the links the game's installers fill kept to be put back, and
// pictures compared with their fixtures.
#pragma once

#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Tests/Support/HeadlessPlayerTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// A frame of a take: the keys that change in it.
inline FKeyInfoFrame TakeFrame(std::initializer_list<std::pair<const char*, EInputEvent>> Keys = {})
{
    FKeyInfoFrame Frame;
    Frame.Time = 1.0f / 30.0f;
    for (const auto& [Key, Event] : Keys)
        Frame.Events.push_back({FName(FString::FromUtf8(Key)), uint8(Event), 1.0f});
    return Frame;
}

// The links the game's installers fill, kept to be put back.
struct FSavedMenuLinks
{
    FQuorFieldLinks Field = GetFieldLinks();
    FQuorPlayerLinks Player = GetPlayerLinks();
    FPellWindowManagerLinks Windows = PellWindowManager_GetLinks();
    FPellMessageLinks Messages = PellMessage_GetLinks();
    FPellSystemDataLinks SystemData = PellMenu_GetSystemDataLinks();
    FQuorFootstepLinks Footsteps = GetFootstepLinks();
    FPellSubtitleWindowLinks Subtitles = PellSubtitle_GetLinks();
    FPellMenuManagerLinks Menus = PellMenuManager_GetLinks();
    FPellMenuFieldLinks MenuField = PellMenu_GetFieldLinks();
    FPellCommonWindowLinks Common = PellCommonWindow_GetLinks();

    void Restore() const
    {
        GetFieldLinks() = Field;
        GetPlayerLinks() = Player;
        PellWindowManager_GetLinks() = Windows;
        PellMessage_GetLinks() = Messages;
        PellMenu_GetSystemDataLinks() = SystemData;
        GetFootstepLinks() = Footsteps;
        PellSubtitle_GetLinks() = Subtitles;
        PellMenuManager_GetLinks() = Menus;
        PellMenu_GetFieldLinks() = MenuField;
        PellCommonWindow_GetLinks() = Common;
    }
};

class FMenuEndToEndTest : public FHeadlessPlayerTest
{
protected:
    static constexpr float Frame = 1.0f / 30.0f;
    // The viewport: half the 1280 x 720 layout.
    static constexpr int32 ViewX = 640;
    static constexpr int32 ViewY = 360;

    // The picture compared with its fixture and written beside the test's
    // output for a person to look at.
    void CheckPicture(const FImageTestContext& Context, const char* Name)
    {
        const FImage Picture = Context.ReadBack();
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((Saved / Name).string()), Picture, Error)) << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Picture, Name)) << Name;
    }

    FSavedMenuLinks Links;
    FViewport Viewport{ViewX, ViewY};
};
