// The mascot screen's controller: the mascot's three level tracks and its
// listed skills read once when the screen opens, and a cursor over the
// skills until cancel goes back to the top.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelModelDisp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelParam.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelTitle.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Math.h"

// Reads the mascot's status from the plan sheets once and then serves it from memory to the
// panels, which find this controller and ask it for tracks, skills and the cursor. Init fills
// Status through DaxMascot_ReadStatus, which joins the work row to the level, skill and text
// sheets. After that UpdateState passes input to UpdateBrowse, which moves SkillCursor or goes
// back. SkillCursor indexes the filtered Status.Skills, not the seven skill columns.
IMPLEMENT_CLASS(UDaxMenuPartyMascotCtrl)

namespace
{
using FWorkRow = FQuorPlanDatat_mascot_workSt;
using FLevelRow = FQuorPlanDatamascot_levelSt;
using FSkillRow = FQuorPlanDatamascot_skillSt;
using FWordRow = FQuorPlanDataword_mascot_skillSt;
using FHelpRow = FQuorPlanDatamsg_mascot_skillSt;

// Per track: its level and experience in the work row, its threshold and
// name in a level row.
struct FTrackColumns
{
    s_char FWorkRow::*Level;
    s_int FWorkRow::*Experience;
    s_int FLevelRow::*Threshold;
    u_short FLevelRow::*Name;
};
// Indexed by track number, so the rows must stay in the order of EDaxMascotTrack.
constexpr FTrackColumns TrackColumns[DAXMASCOT_TRACK_COUNT] = {
    {&FWorkRow::km_str_level, &FWorkRow::km_str_exp, &FLevelRow::km_str_exp, &FLevelRow::km_str_name},
    {&FWorkRow::km_see_level, &FWorkRow::km_see_exp, &FLevelRow::km_see_exp, &FLevelRow::km_see_name},
    {&FWorkRow::km_art_level, &FWorkRow::km_art_exp, &FLevelRow::km_art_exp, &FLevelRow::km_art_name},
};

// The order here is the order in which the skills are listed.
constexpr s_short FWorkRow::*SkillColumns[DAXMASCOT_SKILL_SLOTS] = {
    &FWorkRow::km_saisyu_loop_id,       &FWorkRow::km_normal_count_add_id, &FWorkRow::km_rare_appear_add_id,
    &FWorkRow::km_rare_count_add_id,    &FWorkRow::km_treasure_rank_add_id, &FWorkRow::km_treasure_count_add_id,
    &FWorkRow::km_money_add_id,
};

// The first level row of that level, null when none.
const FLevelRow* FindLevelRow(int32 Level)
{
    // Has no row count of its own: the scan ends at the first index for which the sheet gives no
    // row.
    for (int32 Row = 0;; ++Row)
    {
        const FLevelRow* R = BattleRecord_FindRow<const FLevelRow>(PLANDTID_mascot_level, Row);
        if (!R)
            return nullptr;
        if (int32(R->km_level) == Level)
            return R;
    }
}

// The text of a row of a message or word sheet; false without the row.
template <class TRow> bool RowText(int32 Sheet, int32 Row, FPellCodes& Out)
{
    // Cleared first, so a failed lookup leaves an empty text. A row whose string is empty still
    // counts as found.
    Out.clear();
    const TRow* R = BattleRecord_FindRow<const TRow>(Sheet, Row);
    if (!R)
        return false;
    Out = PlanData_GetString(R->km_StrNo_text);
    return true;
}
} // namespace

FDaxMascotStatus DaxMascot_ReadStatus()
{
    FDaxMascotStatus Status;
    const FWorkRow* Work = BattleRecord_FindRow<const FWorkRow>(PLANDTID_t_mascot_work, 0);
    // Without the work row the tracks keep level 0 with a span of 1 and no skill is listed.
    if (!Work)
        return Status;
    for (int32 T = 0; T < DAXMASCOT_TRACK_COUNT; ++T)
    {
        const FTrackColumns& C = TrackColumns[T];
        FDaxMascotTrack& Track = Status.Tracks[size_t(T)];
        // Held to 1 to 16 before it is used as a search key: a stored 0 is looked up as level 1, a
        // stored 20 as level 16.
        Track.Level = Clamp(int32(Work->*C.Level), 1, DAXMASCOT_MAX_LEVEL);
        const int32 Experience = Work->*C.Experience;
        Track.Progress = Experience;
        Track.Span = 1;
        const FLevelRow* This = FindLevelRow(Track.Level);
        if (!This)
            continue;
        RowText<FWordRow>(PLANDTID_word_mascot_skill, int32(This->*C.Name), Track.Name);
        // The sheet holds total experience, so the level's own threshold is taken off. With 130
        // experience and thresholds of 100 for this level and 180 for the next, Progress is 30 and
        // Span 80.
        if (const FLevelRow* Next = FindLevelRow(Track.Level + 1))
        {
            // Wrapped as the 32-bit values they are; equal thresholds give a span of 0.
            Track.Progress = int32(uint32(Experience) - uint32(This->*C.Threshold));
            Track.Span = int32(uint32(Next->*C.Threshold) - uint32(This->*C.Threshold));
        }
        else
        {
            // No next level row means the last level: 1 of 1 makes the gauge full whatever the
            // experience.
            Track.Progress = 1;
            Track.Span = 1;
        }
    }
    for (s_short FWorkRow::*Column : SkillColumns)
    {
        // Each column holds a row number of the skill sheet. Skipped skills leave no gap: if only
        // the first and fourth columns pass, they become entries 0 and 3 - 2 = 1.
        const FSkillRow* Skill = BattleRecord_FindRow<const FSkillRow>(PLANDTID_mascot_skill, int32(Work->*Column));
        if (!Skill || Skill->km_skill_level == 0)
            continue;
        FDaxMascotSkill Entry;
        if (RowText<FWordRow>(PLANDTID_word_mascot_skill, int32(Skill->km_name_id), Entry.Name) &&
            RowText<FHelpRow>(PLANDTID_msg_mascot_skill, int32(Skill->km_help_id), Entry.Help))
            Status.Skills.push_back(std::move(Entry));
    }
    return Status;
}

void UDaxMenuPartyMascotCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    // The only place Status is filled, so later changes to the sheets do not reach an open screen.
    Status = DaxMascot_ReadStatus();
    SkillCursor = 0;
}

void UDaxMenuPartyMascotCtrl::CreatePanels()
{
    // The base call comes first, so the menu manager still holds the scene while the panels are
    // made.
    UDaxMenuPartyScreenCtrl::CreatePanels();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->Resources.ForgetUIScene(DAXMASCOT_SCENE);
}

UClass* UDaxMenuPartyMascotCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
    case DAXMASCOT_SLOT_MODEL:
        return UDaxMenuPartyMascotPanelModelDisp::StaticClass();
    case DAXMASCOT_SLOT_PARAM:
        return UDaxMenuPartyMascotPanelParam::StaticClass();
    case DAXMASCOT_SLOT_SKILL_LIST:
        return UDaxMenuPartyMascotPanelSkillList::StaticClass();
    case DAXMASCOT_SLOT_SKILL_HELP:
        return UDaxMenuPartyMascotPanelSkillHelp::StaticClass();
    case DAXMASCOT_SLOT_TITLE:
        return UDaxMenuPartyMascotPanelTitle::StaticClass();
    // Slot 5 ends here: it is within the slot count but has no panel.
    default:
        return nullptr;
    }
}

bool UDaxMenuPartyMascotCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    if (S != 0)
        return false;
    // Only the help depends on there being skills. The skill list stays shown even when empty, and
    // UpdateState needs it open before cancel can be read.
    if (Slot == DAXMASCOT_SLOT_SKILL_HELP)
        return GetSkillCount() > 0;
    return Slot >= DAXMASCOT_SLOT_MODEL && Slot <= DAXMASCOT_SLOT_TITLE;
}

const FDaxMascotSkill* UDaxMenuPartyMascotCtrl::GetSkill(int32 Index) const
{
    // The pointer leads into Status.Skills, so it holds only as long as that array is unchanged.
    return Index >= 0 && Index < GetSkillCount() ? &Status.Skills[size_t(Index)] : nullptr;
}

bool UDaxMenuPartyMascotCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    // No input is read while the state is being left or in a state other than 0.
    if (bLeave || S != 0)
        return true;
    if (bEnter)
    {
        // Each entry starts at the first skill, and the entering frame reads no keys.
        SkillCursor = 0;
        return true;
    }
    // Input waits for the skill list to be open; the refresh stays asked.
    const UPellWindow* List = Cast<UDaxMenuPartyMascotPanelSkillList>(FindPanelWindow(DAXMASCOT_SLOT_SKILL_LIST));
    if (!List || List->GetState() != PELLWINDOW_OPEN)
        return false;
    UpdateBrowse();
    return true;
}

void UDaxMenuPartyMascotCtrl::UpdateBrowse()
{
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        // Cancel is handled before the cursor and returns, so a direction key held in the same
        // frame moves nothing and plays no move sound.
        PlaySystemSound(DAXMASCOT_SE_CANCEL);
        if (UDaxMenuParty* Party = DaxMenuParty_Get())
            Party->SwitchToMascot(0);
        return;
    }
    const int32 Count = GetSkillCount();
    // Up is tested first: with both keys down only up acts.
    if (IsVKeyRpt(PELLKEY_UP))
    {
        // With no skill or a single one there is nowhere to go, so the key is silent.
        if (Count <= 1)
            return;
        // Key repeat stops at the top and only a fresh press wraps. With three skills, holding up
        // from 2 goes to 1 and 0 and stays there; pressing up again goes to 2. The early return
        // keeps the move sound for real moves.
        if (SkillCursor > 0)
            --SkillCursor;
        else if (IsVKeyTrg(PELLKEY_UP))
            SkillCursor = Count - 1;
        else
            return;
        PlaySystemSound(DAXMASCOT_SE_MOVE);
    }
    else if (IsVKeyRpt(PELLKEY_DOWN))
    {
        if (Count <= 1)
            return;
        // The mirror of up: with three skills a held key stops at 2, and a fresh press goes on to
        // 0.
        if (SkillCursor < Count - 1)
            ++SkillCursor;
        else if (IsVKeyTrg(PELLKEY_DOWN))
            SkillCursor = 0;
        else
            return;
        PlaySystemSound(DAXMASCOT_SE_MOVE);
    }
}
