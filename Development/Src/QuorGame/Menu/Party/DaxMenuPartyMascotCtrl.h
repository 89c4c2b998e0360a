// The controller of the mascot screen: its levels and skills.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"

#include <array>

// The mascot's three level tracks, in the order the screen keeps them.
enum EDaxMascotTrack : int32
{
    DAXMASCOT_TRACK_STR = 0,
    DAXMASCOT_TRACK_SEE = 1,
    DAXMASCOT_TRACK_ART = 2,
    DAXMASCOT_TRACK_COUNT = 3,
};

// The panel slots of the mascot screen.
enum EDaxMascotSlot : int32
{
    DAXMASCOT_SLOT_MODEL = 0,
    DAXMASCOT_SLOT_PARAM = 1,
    DAXMASCOT_SLOT_SKILL_LIST = 2,
    DAXMASCOT_SLOT_SKILL_HELP = 3,
    DAXMASCOT_SLOT_TITLE = 4,
    DAXMASCOT_SLOT_COUNT = 6, // the sixth stays empty
};

inline constexpr int32 DAXMASCOT_SCENE = 37;
inline constexpr int32 DAXMASCOT_MAX_LEVEL = 16;
inline constexpr int32 DAXMASCOT_SKILL_SLOTS = 7;
// Sounds of "se_list": a cursor move, the way back.
inline constexpr int32 DAXMASCOT_SE_MOVE = 228;
inline constexpr int32 DAXMASCOT_SE_CANCEL = 229;

// One level track: the level (1 to 16; 0 without the mascot's row), the
// experience within the level and the level's span (1 or more; 0 only where
// two levels share a threshold), and the level's name.
struct FDaxMascotTrack
{
    int32 Level = 0;
    int32 Progress = 0;
    int32 Span = 1;
    FPellCodes Name;
};

// One listed skill: its name and its help text.
struct FDaxMascotSkill
{
    FPellCodes Name;
    FPellCodes Help;
};

// The mascot's tracks and listed skills as the sheets give them: the work
// sheet's row 0, its levels against "mascot_level", its seven skill rows of
// "mascot_skill" that are available and have both texts.
struct FDaxMascotStatus
{
    std::array<FDaxMascotTrack, DAXMASCOT_TRACK_COUNT> Tracks;
    TArray<FDaxMascotSkill> Skills;
};
FDaxMascotStatus DaxMascot_ReadStatus();

class UDaxMenuPartyMascotCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyMascotCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's start, then the status read.
    void Init() override;
    // The frame's panels, then the menu manager's copy of the scene let go
    // (the screen keeps the one it took).
    void CreatePanels() override;

    int32 GetSceneNumber() const override { return DAXMASCOT_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXMASCOT_SLOT_COUNT; }
    UClass* GetPanelClass(int32 Slot) const override;
    // State 0 only; the skill help only while a skill is listed.
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;

    int32 GetSkillCount() const { return int32(Status.Skills.size()); }
    const FDaxMascotTrack& GetTrack(int32 Track) const { return Status.Tracks[size_t(Track)]; }
    // The listed skill at Index, null outside the list.
    const FDaxMascotSkill* GetSkill(int32 Index) const;

    int32 SkillCursor = 0;
    FDaxMascotStatus Status;

private:
    void UpdateBrowse();
};
