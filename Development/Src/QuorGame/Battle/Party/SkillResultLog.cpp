// The skill lines of the battle growth log: a sorted scratch list of the
// character's skill events, then one line per shown event, long runs of arts
// or item skills folded into one summary line.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"

namespace
{
using FTempRow = FQuorPlanDatat_unit_battle_temp_new_skillSt;
using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;

// Marks a temp entry that stands for no action yet. It differs from -1, which marks an empty row
// and so ends the list.
constexpr int32 Placeholder = -2;
// The placeholder has no action row to take a sub category from, so it sorts by the log order of
// this one.
constexpr int32 PlaceholderSub = 8;
// Both flags are bits of km_log_flags. The code here sets and clears just these two and leaves the
// other bits of the field alone.
constexpr uint32 FlagShown = 1;
constexpr uint32 FlagRunEnd = 2;

// Rows of define_battle_sys_gr_message by event.
enum EMessageRow : int32
{
    MSG_NEW_ARTS = 1,
    MSG_NEW_MAGIC = 2,
    MSG_NEW_ITEM = 3,
    MSG_ARTS_DIR = 4,
    MSG_ARTS_LV = 5,
    MSG_MAGIC_LV = 6,
    MSG_ITEM_LV = 7,
    // When this row has km_gr_disp 1, the last entry of each run is shown with this message in
    // place of its own event message, even if that event is switched off.
    MSG_RUN_END = 8,
    // The fold rows also carry km_gr_fold_count, the number of shown entries from which a kind is
    // folded.
    MSG_FOLD_ARTS = 9,
    MSG_FOLD_ITEM = 10,
};

const FMessageRow* _Message(int32 Row)
{
    return BattleRecord_FindRow<const FMessageRow>(PLANDTID_define_battle_sys_gr_message, Row);
}
// A missing message row reads as 0, so its event is not shown.
int32 _Disp(int32 Row)
{
    const FMessageRow* M = _Message(Row);
    return M ? M->km_gr_disp : 0;
}
int32 _MessageId(int32 Row)
{
    const FMessageRow* M = _Message(Row);
    return M ? M->km_gr_message_id : -1;
}
int32 _TempCount()
{
    return PartyData_RowCount(PLANDTID_t_unit_battle_temp_new_skill);
}
FTempRow* _Temp(int32 Row)
{
    return BattleRecord_FindRow<FTempRow>(PLANDTID_t_unit_battle_temp_new_skill, Row);
}
// An unknown sub category gives -1, which sorts ahead of the orders from 0 up.
int32 _LogOrder(int32 Sub)
{
    const auto* S = BattleRecord_FindRow<const FQuorPlanDatabattle_act_category_subSt>(
        PLANDTID_battle_act_category_sub, Sub);
    return S ? S->km_log_order : -1;
}

// The message row of an event by kind (0 art, 1 magic, 2 item skill) and
// growth category; -1 for a magic or item event that has none.
int32 _EventRow(int32 Kind, int32 Category)
{
    switch (Kind)
    {
        case 1:
            return Category == 1 ? MSG_NEW_MAGIC : Category == 0 ? MSG_MAGIC_LV : -1;
        case 2:
            return Category == 1 ? MSG_NEW_ITEM : Category == 0 ? MSG_ITEM_LV : -1;
        // Kinds other than 1 and 2 are treated as arts. An art has a row for each category: 1
        // gives MSG_NEW_ARTS, 0 gives MSG_ARTS_LV and the rest MSG_ARTS_DIR, so -1 cannot come
        // from here.
        default:
            return Category == 1 ? MSG_NEW_ARTS : Category == 0 ? MSG_ARTS_LV : MSG_ARTS_DIR;
    }
}
} // namespace

// Has to run before entries are added: the insert search takes the first row with action -1 as the
// end of the list, so rows left from an earlier character would be sorted in with the new ones.
int32 SkillGrowth_SetResultLog_InitTemp()
{
    for (int32 R = 0; R < _TempCount(); ++R)
    {
        FTempRow* T = _Temp(R);
        T->km_temp_action = -1;
        T->km_order_key = -1;
        T->km_order_index = -1;
        T->km_temp_category = 0;
        T->km_log_flags &= ~(FlagShown | FlagRunEnd);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_InitTemp, 0)

int32 SkillGrowth_SetResultLog_MakeTemp_FindSetIndex(int32 Key, int32 Index)
{
    for (int32 R = 0; R < _TempCount(); ++R)
    {
        const FTempRow* T = _Temp(R);
        // Entries are ordered by key, then by index, and an equal pair goes behind those already
        // there. With (2,10), (2,30), (5,0) in the list, a new (2,30) gets row 2, the place of
        // (5,0).
        if (T->km_temp_action == -1 || T->km_order_key > Key ||
            (T->km_order_key == Key && T->km_order_index > Index))
            return R;
    }
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeTemp_FindSetIndex, 2)

int32 SkillGrowth_SetResultLog_MakeTemp_SortTemp(int32 Row)
{
    // Entries move one row down; the flags stay where they are.
    for (int32 R = _TempCount() - 1; R > Row; --R)
    {
        // Copying runs from the bottom up so that each row is read before it is overwritten. With
        // five rows and Row 2, row 3 goes to row 4, then row 2 to row 3. What the last row held is
        // dropped.
        FTempRow* To = _Temp(R);
        const FTempRow* From = _Temp(R - 1);
        To->km_temp_action = From->km_temp_action;
        To->km_order_key = From->km_order_key;
        To->km_order_index = From->km_order_index;
        To->km_temp_category = From->km_temp_category;
    }
    // The opened row is left empty until SkillGrowth_SetResultLog_MakeTemp_AddAction_Raw fills it.
    if (FTempRow* T = _Temp(Row))
    {
        T->km_temp_action = -1;
        T->km_order_key = -1;
        T->km_order_index = -1;
        T->km_temp_category = 0;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeTemp_SortTemp, 1)

int32 SkillGrowth_SetResultLog_MakeTemp_AddAction_Raw(int32 Row, int32 Action, int32 Key, int32 Index,
                                                      int32 Category)
{
    if (FTempRow* T = _Temp(Row))
    {
        // Action and key are narrowed to s_short and the category to u_char, while the index is
        // stored without a cast.
        T->km_temp_action = s_short(Action);
        T->km_order_key = s_short(Key);
        T->km_order_index = Index;
        T->km_temp_category = u_char(Category);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeTemp_AddAction_Raw, 5)

namespace
{
// Keeps the list sorted at each insert. The order of the steps matters: the row is searched in the
// unshifted list, and the shift must come before the write or the entry at that row would be lost.
void _Insert(int32 Action, int32 Key, int32 Index, int32 Category)
{
    if (_TempCount() == 0)
        return;
    const int32 Row = SkillGrowth_SetResultLog_MakeTemp_FindSetIndex(Key, Index);
    SkillGrowth_SetResultLog_MakeTemp_SortTemp(Row);
    SkillGrowth_SetResultLog_MakeTemp_AddAction_Raw(Row, Action, Key, Index, Category);
}
} // namespace

int32 SkillGrowth_SetResultLog_MakeTemp_AddAction(int32 Action, int32 Category)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // The key is the log order of the action's sub category and the index its own sort index, so
    // actions of one sub category stay together. An unknown action adds nothing.
    if (A)
        _Insert(Action, _LogOrder(A->km_category_sub), A->km_sort_index, Category);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeTemp_AddAction, 2)

int32 SkillGrowth_SetResultLog_MakeTemp(int32 Character)
{
    // Only character 0 gets the placeholder, and only while its chance flag is on. Its line is
    // later written without message or name, but flagged as magic so that
    // SkillGrowth_SetResultLog_MagicChance can find a line to fill.
    if (const FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character);
        Character == 0 && F && F->km_chance_on == 1)
        _Insert(Placeholder, _LogOrder(PlaceholderSub), 0, 0);
    // The action list ends at the first -1 or at NEW_SKILL_COUNT. Action and growth category are
    // parallel arrays, read at the same slot.
    if (const FNewSkillRow* W = SkillData_NewSkillRow(SkillGetSlabel_t_unit_battle_new_skill(Character)))
        for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
            SkillGrowth_SetResultLog_MakeTemp_AddAction(W->km_action[S], W->km_growth_category[S]);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeTemp, 1)

int32 SkillGrowth_SetResultLog_MakeResultLog_GetDisp(int32 Kind, int32 Category)
{
    const int32 Row = _EventRow(Kind, Category);
    return Row == -1 ? 0 : _Disp(Row);
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeResultLog_GetDisp, 2)

int32 SkillGrowth_SetResultLog_MakeResultLog_GetMessageId(int32 Row)
{
    // Reads the run end flag, so the result is right only after the marking pass of
    // SkillGrowth_SetResultLog_MakeResultLog.
    const FTempRow* T = _Temp(Row);
    if (!T || T->km_temp_action == Placeholder)
        return -1;
    // The run end message takes precedence over the entry's own event message.
    if ((T->km_log_flags & FlagRunEnd) != 0 && _Disp(MSG_RUN_END) == 1)
        return _MessageId(MSG_RUN_END);
    const int32 Event = _EventRow(SkillGetData_GetSkillType(T->km_temp_action), T->km_temp_category);
    return Event == -1 ? -1 : _MessageId(Event);
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeResultLog_GetMessageId, 1)

int32 SkillGrowth_SetResultLog_MakeResultLog_Raw(int32 Character, int32 Message, int32 Name, int32 Flag,
                                                 int32 Row)
{
    if (FLogRow* L = BattleRecord_FindRow<FLogRow>(PLANDTID_t_unit_battle_growth_log, Row))
    {
        L->km_log_unit = s_short(Character);
        L->km_log_message = s_short(Message);
        L->km_log_name = Name;
        // SkillGrowth_SetResultLog_MagicChance_GetWriteIndex searches by this flag together with
        // the unit.
        L->km_log_is_magic = u_char(Flag);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeResultLog_Raw, 5)

int32 SkillGrowth_SetResultLog_MakeResultLog(int32 Character)
{
    // Inserting keeps used rows without gaps from row 0, so the first -1 gives the length of the
    // list.
    int32 End = 0;
    while (End < _TempCount() && _Temp(End)->km_temp_action != -1)
        ++End;
    // Marking: what is shown and where a run of one unique id ends.
    int32 Arts = 0;
    int32 Items = 0;
    for (int32 R = 0; R < End; ++R)
    {
        FTempRow* T = _Temp(R);
        if (T->km_temp_action == Placeholder)
        {
            // The placeholder is a run of its own, is shown whatever the message table says, and
            // counts toward neither fold.
            T->km_log_flags |= FlagShown | FlagRunEnd;
            continue;
        }
        const int32 Kind = SkillGetData_GetSkillType(T->km_temp_action);
        int32 Disp = SkillGrowth_SetResultLog_MakeResultLog_GetDisp(Kind, T->km_temp_category);
        // -1 stands for "no next entry", so the last entry closes its run.
        const int32 Next = R + 1 < End ? _Temp(R + 1)->km_temp_action : -1;
        // Only the direct neighbour is compared. For unique ids 7, 7, 9 the entries at rows 1 and
        // 2 end a run, and the one at row 0 does not.
        if (Next == -1 || Next == Placeholder ||
            SkillGetData_GetUniqueId(Next) != SkillGetData_GetUniqueId(T->km_temp_action))
        {
            T->km_log_flags |= FlagRunEnd;
            if (_Disp(MSG_RUN_END) == 1)
                Disp = 1;
        }
        T->km_log_flags = (T->km_log_flags & ~FlagShown) | (Disp != 0 ? FlagShown : 0);
        // Hidden entries do not count toward the fold limits.
        if (Disp != 0)
        {
            Arts += Kind == 0 ? 1 : 0;
            Items += Kind == 2 ? 1 : 0;
        }
    }
    // Writing, from the first free log row on.
    const FMessageRow* FoldArts = _Message(MSG_FOLD_ARTS);
    const FMessageRow* FoldItems = _Message(MSG_FOLD_ITEM);
    // The limit is inclusive: with a fold count of 3, three shown arts are folded and two are
    // still listed one by one.
    const bool bFoldArts = FoldArts && Arts >= FoldArts->km_gr_fold_count;
    const bool bFoldItems = FoldItems && Items >= FoldItems->km_gr_fold_count;
    bool bArtsSummary = false;
    bool bItemSummary = false;
    // Takes a fresh free log row for each line. When none is left, the line is dropped and the
    // loop goes on.
    auto Write = [&](int32 Message, int32 Name, int32 Flag)
    {
        const int32 Row = UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork();
        if (Row != -1)
            SkillGrowth_SetResultLog_MakeResultLog_Raw(Character, Message, Name, Flag, Row);
    };
    // A second pass is needed because folding depends on the totals of the whole list, known only
    // once marking is done.
    for (int32 R = 0; R < End; ++R)
    {
        const FTempRow* T = _Temp(R);
        const int32 Action = T->km_temp_action;
        // Kind -1 keeps the placeholder out of both folds and avoids asking for the skill type of
        // an id that is no action.
        const int32 Kind = Action == Placeholder ? -1 : SkillGetData_GetSkillType(Action);
        const bool bFolded = (Kind == 0 && bFoldArts) || (Kind == 2 && bFoldItems);
        // The summary takes the place of the first art in sorted order. It counts as done even if
        // its message is switched off, and the folded arts then leave no line at all.
        if (Kind == 0 && bFoldArts && !bArtsSummary)
        {
            bArtsSummary = true;
            if (FoldArts->km_gr_disp == 1)
                Write(FoldArts->km_gr_message_id, -1, 0);
        }
        // Item skills fold on their own, independent of arts. Magic has no fold, so its lines keep
        // their place.
        if (Kind == 2 && bFoldItems && !bItemSummary)
        {
            bItemSummary = true;
            if (FoldItems->km_gr_disp == 1)
                Write(FoldItems->km_gr_message_id, -1, 0);
        }
        if (bFolded || (T->km_log_flags & FlagShown) == 0)
            continue;
        // The placeholder carries the magic flag although its action is not known yet.
        const bool bMagicLine =
            Action == Placeholder || (Kind == 1 && SkillGetData_GetNeedActCategory(Action) != SKILL_KINKI);
        Write(SkillGrowth_SetResultLog_MakeResultLog_GetMessageId(R),
              Action == Placeholder ? -1 : SkillGetData_GetActionNameGlobalkey(Action), bMagicLine ? 1 : 0);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MakeResultLog, 1)

int32 SkillGrowth_SetResultLog(int32 Character)
{
    // The three steps share the temp table: it is emptied, filled in sorted order, then marked and
    // written out.
    SkillGrowth_SetResultLog_InitTemp();
    SkillGrowth_SetResultLog_MakeTemp(Character);
    return SkillGrowth_SetResultLog_MakeResultLog(Character);
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog, 1)

int32 SkillGrowth_SetResultLog_MagicChance_GetWriteIndex()
{
    // Returns the first line in table order that belongs to unit 0 and has the magic flag, or -1
    // when there is none.
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_unit_battle_growth_log); ++R)
        if (const FLogRow* L = BattleRecord_FindRow<const FLogRow>(PLANDTID_t_unit_battle_growth_log, R);
            L->km_log_unit == 0 && L->km_log_is_magic == 1)
            return R;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MagicChance_GetWriteIndex, 0)

int32 SkillGrowth_SetResultLog_MagicChance(int32 Action)
{
    const int32 Row = SkillGrowth_SetResultLog_MagicChance_GetWriteIndex();
    const FSkillActionRow* A = SkillData_Action(Action);
    if (Row == -1 || !A)
        return -1;
    // The action's level picks the event: level 1 uses MSG_NEW_MAGIC, level 2 and up MSG_MAGIC_LV.
    const int32 Chosen = A->km_skill_lv > 1 ? MSG_MAGIC_LV : MSG_NEW_MAGIC;
    const bool bRunEnd = _Disp(MSG_RUN_END) == 1;
    // With neither the event nor the run end message switched on, the line stays as it was.
    if (_Disp(Chosen) != 1 && !bRunEnd)
        return -1;
    FLogRow* L = BattleRecord_FindRow<FLogRow>(PLANDTID_t_unit_battle_growth_log, Row);
    // Only message and name change. Unit and magic flag stay, so a further call still finds this
    // line and overwrites it.
    L->km_log_message = s_short(_MessageId(bRunEnd ? MSG_RUN_END : Chosen));
    L->km_log_name = SkillGetData_GetActionNameGlobalkey(Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SetResultLog_MagicChance, 1)
