// The settings screen's system and graphics pages: cursor, group jumps,
// switches, stepped numbers, pull-down items and the display-mode item.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// Runs the system and graphics pages of the settings screen, taking at most one key action from
// the input on each update. The item number under the cursor is the key to everything: it indexes
// the label table and decides whether the item is a switch bit, a stepped number or a pull-down.
// Switches and numbers are edited in place in Working, while a pull-down item fills its list and
// asks for the pull-down state. An action that needs new guidance or a new picture sets bRedraw,
// which UpdateSettingPage serves at its end.
constexpr std::array<const TCHAR*, DAXSETTING_GRAPHICS_LAST + 1> ItemLabels = {
    nullptr,
    TEXT("sys_setting_reso"),
    TEXT("sys_setting_none_active"),
    TEXT("sys_setting_lang_text"),
    TEXT("sys_setting_lang_voice"),
    TEXT("conf_sound_surround"),
    TEXT("sys_setting_sound_ctrl"),
    TEXT("sys_setting_btl_voice_use"),
    TEXT("sys_setting_texture_chara"),
    TEXT("sys_setting_texture_world"),
    TEXT("sys_setting_texture_shadow"),
    TEXT("sys_setting_texture_etc"),
    TEXT("sys_setting_frame"),
    TEXT("sys_setting_btl_shadow"),
    TEXT("sys_setting_btl_vfx"),
    TEXT("sys_setting_btl_vfx_light"),
    TEXT("sys_setting_btl_chara_lod"),
    TEXT("sys_setting_btl_focus_use"),
    TEXT("sys_setting_fld_chara_lod"),
    TEXT("sys_setting_fld_chara_clip"),
    TEXT("sys_setting_fld_vfx_light"),
};

// The flag word and bit of a switch item; null for other items.
std::pair<uint32*, uint32> SwitchOf(FDaxSettingValues& R, int32 Item)
{
    // The returned pointer leads into R itself, so a caller that flips the bit edits the live
    // value. Items 4 to 7 share SoundFlags with one bit each, so callers must touch only the
    // returned bit.
    switch (Item)
    {
        case 2: return {&R.PauseFlags, 0x1u};
        case 4: return {&R.SoundFlags, 0x1u};
        case 5: return {&R.SoundFlags, 0x2u};
        case 6: return {&R.SoundFlags, 0x4u};
        case 7: return {&R.SoundFlags, 0x8u};
        case 15: return {&R.BattleFlags, 0x1u};
        case 16: return {&R.BattleFlags, 0x2u};
        case 17: return {&R.BattleFlags, 0x4u};
        case 20: return {&R.FieldFlags, 0x1u};
        default: return {nullptr, 0u};
    }
}

// The field and maximum of a stepped number; null for other items.
std::pair<int32*, int32> StepperOf(FDaxSettingValues& R, int32 Item)
{
    // The maximum is inclusive and the lower end is 0, which StepPageItem enforces: item 10 has
    // the seven values 0 to 6.
    switch (Item)
    {
        case 10: return {&R.ShadowTextureLevel, 6};
        case 18: return {&R.FieldCharDetailLevel, 9};
        case 19: return {&R.FieldCharClipLevel, 9};
        default: return {nullptr, 0};
    }
}
} // namespace

const TCHAR* UDaxMenuInfoSettingCtrl::PageItemLabel(int32 Item)
{
    // The range test keeps the index inside the table, whose last entry is
    // DAXSETTING_GRAPHICS_LAST. Item numbers outside the two pages give null.
    return Item >= DAXSETTING_SYSTEM_FIRST && Item <= DAXSETTING_GRAPHICS_LAST ? ItemLabels[size_t(Item)] : nullptr;
}

void UDaxMenuInfoSettingCtrl::UpdateSystemPage(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return;
    // The entering update shows only the guidance and reads no key. A cursor still below the first
    // item borrows that item's label here, and UpdateSettingPage corrects the cursor itself on a
    // later call.
    if (bEnter)
        ShowGuidance(PageItemLabel(std::max(SystemCursor, DAXSETTING_SYSTEM_FIRST)));
    else
        UpdateSettingPage(DAXSETTING_CATEGORY_SYSTEM, SystemCursor, DAXSETTING_SYSTEM_FIRST, DAXSETTING_SYSTEM_LAST);
}

void UDaxMenuInfoSettingCtrl::UpdateGraphicsPage(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return;
    // The clamp picks a valid label without writing GraphicsCursor, so the stored cursor stays as
    // it was until UpdateSettingPage runs.
    if (bEnter)
        ShowGuidance(PageItemLabel(std::clamp(GraphicsCursor, DAXSETTING_GRAPHICS_FIRST, DAXSETTING_GRAPHICS_LAST)));
    else
        UpdateSettingPage(DAXSETTING_CATEGORY_GRAPHICS, GraphicsCursor, DAXSETTING_GRAPHICS_FIRST,
                          DAXSETTING_GRAPHICS_LAST);
}

bool UDaxMenuInfoSettingCtrl::IsPageLive(int32 PageCategory)
{
    if (!IsMainPanelOpen())
        return false;
    // When the category no longer matches the page being updated, control goes back to the
    // category state and the page handles no input in this call.
    if (Category != PageCategory)
    {
        RequestState(DAXSETTING_STATE_CATEGORY);
        return false;
    }
    return true;
}

void UDaxMenuInfoSettingCtrl::UpdateSettingPage(int32 PageCategory, int32& Cursor, int32 First, int32 Last)
{
    if (!IsPageLive(PageCategory))
        return;
    // Cursor 0 means no item chosen yet. This must come before the key handling, which steps by
    // one and compares with First and Last, and before the item number reaches the edit methods.
    Cursor = Cursor == 0 ? First : std::clamp(Cursor, First, Last);
    // The branches form one chain, so an earlier key wins over a later one held at the same time,
    // and leaving the page comes before everything else.
    if (StepPageLeave())
    {
        // left for the category row or closing
    }
    else if (IsVKeyTrg(DAXSETTING_KEY_DEFAULT))
    {
        PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
        DefaultPageItem(Cursor);
        bRedraw = true;
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_PREV_CATEGORY) || IsVKeyRpt(DAXSETTING_KEY_NEXT_CATEGORY))
    {
        const uint8 Key = IsVKeyRpt(DAXSETTING_KEY_PREV_CATEGORY) ? DAXSETTING_KEY_PREV_CATEGORY
                                                                  : DAXSETTING_KEY_NEXT_CATEGORY;
        // A refused move returns at once, with no sound and no state request.
        if (!MoveCategory(Key, Key == DAXSETTING_KEY_PREV_CATEGORY ? -1 : 1))
            return;
        PlaySystemSound(DAXSETTING_SOUND_CATEGORY);
        // Page states are numbered one above their category, so category 2 asks for state 3.
        // Category is read after MoveCategory has run.
        RequestState(uint8(Category + 1));
        bRedraw = true;
    }
    else if (IsPageJumpUp())
        JumpGroup(PageCategory, Cursor, false);
    else if (IsPageJumpDown())
        JumpGroup(PageCategory, Cursor, true);
    else if (IsVKeyRpt(DAXSETTING_KEY_UP))
    {
        // A held key walks up to the first item and stops there silently. Only a fresh press on
        // the first item leaves for the category state, so a long hold cannot run out of the page.
        if (Cursor > First)
            --Cursor;
        else if (IsVKeyTrg(DAXSETTING_KEY_UP))
        {
            // The flag records which way the page was left: cleared when leaving past the top, set
            // when leaving past the bottom.
            ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
            RequestState(DAXSETTING_STATE_CATEGORY);
        }
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_CURSOR);
        bRedraw = true;
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_DOWN))
    {
        // Mirror of the up key: repeats stop at Last, and a fresh press there leaves downwards.
        if (Cursor < Last)
            ++Cursor;
        else if (IsVKeyTrg(DAXSETTING_KEY_DOWN))
        {
            ControlFlags |= DAXSETTING_FLAG_ON_OK;
            RequestState(DAXSETTING_STATE_CATEGORY);
        }
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_CURSOR);
        bRedraw = true;
    }
    else if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
    {
        DecidePageItem(Cursor);
        bRedraw = true;
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_LEFT))
    {
        StepPageItem(Cursor, -1);
        bRedraw = true;
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_RIGHT))
    {
        StepPageItem(Cursor, 1);
        bRedraw = true;
    }
    // The flag is a member, so JumpGroup can raise it too. It is cleared before the two calls, so
    // a request raised during them is kept for the next update.
    if (bRedraw)
    {
        bRedraw = false;
        ShowGuidance(PageItemLabel(Cursor));
        RefreshMainPanel();
    }
}

void UDaxMenuInfoSettingCtrl::JumpGroup(int32 PageCategory, int32& Cursor, bool bDown)
{
    int32 To = Cursor;
    if (PageCategory == DAXSETTING_CATEGORY_SYSTEM)
    {
        // The system items fall into the groups 1-2, 3-4 and 5 onwards. Up lands on the last item
        // of the group before and down on the first item of the next: from 6, up goes to 4, then
        // 2, then stays; from 1, down goes to 3, then 5, then stays.
        if (!bDown)
            To = Cursor >= 5 ? 4 : Cursor >= 3 ? 2 : Cursor;
        else
            To = Cursor <= 2 ? 3 : Cursor <= 4 ? 5 : Cursor;
    }
    else if (!bDown)
        To = Cursor >= 17 ? 16 : Cursor >= 13 ? 12 : Cursor == 12 ? 11 : Cursor;
    else
        To = Cursor <= 11 ? 12 : Cursor == 12 ? 13 : Cursor <= 16 ? 18 : Cursor;
    // With no group left in that direction the jump makes no sound and asks for no redraw.
    if (To == Cursor)
        return;
    Cursor = To;
    PlaySystemSound(DAXSETTING_SOUND_JUMP);
    bRedraw = true;
}

void UDaxMenuInfoSettingCtrl::DecidePageItem(int32 Item)
{
    // The flip changes one bit and the sound follows the new state. With SoundFlags 0x5, item 5
    // (bit 0x2) gives 0x7 and the on sound; a second press gives 0x5 and the off sound.
    if (auto [Word, Bit] = SwitchOf(Working, Item); Word)
    {
        *Word ^= Bit;
        PlaySystemSound((*Word & Bit) ? DAXSETTING_SOUND_ON : DAXSETTING_SOUND_OFF);
        return;
    }
    // Static storage also keeps alive the array behind the initializer list, which four of the
    // pull-downs below share.
    static const std::initializer_list<const TCHAR*> Levels = {
        TEXT("sys_setting_qua_high"), TEXT("sys_setting_qua_med"), TEXT("sys_setting_qua_low")};
    switch (Item)
    {
        case DAXSETTING_ITEM_DISPLAY_MODE:
        {
            // The search below compares against the ModeBefore size and the fullscreen flag and
            // walks Resolutions, so this call and the list filling must come before it.
            TakeModeBeforeChange();
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownDisplayModes();
            const bool bWasFullscreen = (ControlFlags & DAXSETTING_FLAG_WAS_FULLSCREEN) != 0;
            // Size alone is not enough: bit 0 of Flags must agree with the fullscreen flag, so a
            // windowed and a fullscreen entry of one size stay apart. Without a match the list
            // opens on entry 0.
            const auto Found = std::find_if(Resolutions.begin(), Resolutions.end(),
                                            [&](const FDaxResolutionEntry& E)
                                            {
                                                return E.Width == ModeBeforeWidth && E.Height == ModeBeforeHeight &&
                                                       ((E.Flags & 1u) != 0) == bWasFullscreen;
                                            });
            PulldownCursor = Found == Resolutions.end() ? 0 : int32(Found - Resolutions.begin());
            break;
        }
        case DAXSETTING_ITEM_TEXT_LANGUAGE:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords({TEXT("sys_setting_lang_ja"), TEXT("sys_setting_lang_us"), TEXT("sys_setting_lang_fr"),
                               TEXT("sys_setting_lang_de"), TEXT("sys_setting_lang_it"), TEXT("sys_setting_lang_sp")},
                              Working.TextLanguage);
            break;
        case 8:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords(Levels, Working.CharTextureLevel);
            break;
        case 9:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords(Levels, Working.WorldTextureLevel);
            break;
        case 11:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords(Levels, Working.OtherTextureLevel);
            break;
        case 12:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords({TEXT("sys_setting_qua_none"), TEXT("sys_setting_frame_60"), TEXT("sys_setting_frame_30")},
                              Working.FrameRateLimit);
            break;
        // This item has a fourth word for none, so it cannot use Levels.
        case 13:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords({TEXT("sys_setting_qua_high"), TEXT("sys_setting_qua_med"), TEXT("sys_setting_qua_low"),
                               TEXT("sys_setting_qua_none")},
                              Working.BattleShadowLevel);
            break;
        case 14:
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            FillPulldownWords(Levels, Working.BattleEffectLevel);
            break;
        default:
            // Stepped numbers: decide does nothing.
            return;
    }
    // Reached only by items that have just filled the pull-down list; switches and stepped numbers
    // have returned before.
    RequestState(DAXSETTING_STATE_PULLDOWN);
}

void UDaxMenuInfoSettingCtrl::StepPageItem(int32 Item, int32 Direction)
{
    if (auto [Word, Bit] = SwitchOf(Working, Item); Word)
    {
        const bool bOn = (*Word & Bit) != 0;
        // Right means on and left means off, whatever the state was. A switch already on returns
        // silently for Direction 1, so the flip below can only lead to the wanted state.
        if (bOn == (Direction > 0))
            return;
        *Word ^= Bit;
        PlaySystemSound(Direction > 0 ? DAXSETTING_SOUND_ON : DAXSETTING_SOUND_OFF);
        return;
    }
    if (auto [Field, Max] = StepperOf(Working, Item); Field)
    {
        // A step past either end is refused, not wrapped: item 10 at 6 would become 7, above its
        // maximum, and stays at 6 with no sound. Pull-down items match neither lookup and ignore
        // left and right.
        const int32 Next = *Field + Direction;
        if (Next < 0 || Next > Max)
            return;
        *Field = Next;
        PlaySystemSound(Direction > 0 ? DAXSETTING_SOUND_UP : DAXSETTING_SOUND_DOWN);
    }
}

void UDaxMenuInfoSettingCtrl::DefaultPageItem(int32 Item)
{
    if (Item != DAXSETTING_ITEM_DISPLAY_MODE)
    {
        // The default has to be in Working before Apply is called for the item. Both calls name
        // this one item, not the whole page.
        Working.SetDefault(Item);
        Working.Apply(Item);
        return;
    }
    // The first list entry (windowed 1280 x 720), asked like a choice in the
    // pull-down; nothing more while the viewport shows it.
    TakeModeBeforeChange();
    // Keeps the list cursor on the same entry that is tried in the next line.
    PulldownCursor = 0;
    TryDisplayMode(0, false);
}
