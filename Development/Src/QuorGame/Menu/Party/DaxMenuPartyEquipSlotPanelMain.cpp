// The equipment-slot panel: the slots read from the unit's t_unit_param row
// and rebuilt only when they change, the rows moved and faded toward their
// targets, and drawn with the cursor's row last.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Keeps a drawn copy of one unit's equipment in step with its table row. Init creates the texts,
// loads the skill icons and measures how far each row may slide. Tick reads the controller's lock
// and cursor itself and eases the offsets and alphas that DrawRow later uses. Draw copies the
// controller's settings, reads the slots again and has RebuildRows renew texts and icons when they
// differ from the stored contents, then draws the rows. The widget keys and byte offsets below
// must match the scene and the sheets.
IMPLEMENT_CLASS(UDaxMenuPartyEquipSlotPanelMain)

namespace
{
const TCHAR* const IconPackage = TEXT("MENU_9100_00_INTER");
// Indexed by style id, and the order is not the numeric order of the names: style 3 shows icon06a,
// while styles 7 and 8 show icon04a and icon05a.
const TCHAR* const SkillIconNames[DAXPARTYSLOT_SKILL_ICONS] = {
    TEXT("me1x_skill_icon01a"), TEXT("me1x_skill_icon02a"), TEXT("me1x_skill_icon03a"),
    TEXT("me1x_skill_icon06a"), TEXT("me1x_skill_icon07a"), TEXT("me1x_skill_icon08a"),
    TEXT("me1x_skill_icon09a"), TEXT("me1x_skill_icon04a"), TEXT("me1x_skill_icon05a")};

constexpr int32 ROOT = 386, REFERENCE = 460, SHIFT_REFERENCE = 0;
// The skill icon's material copy sits at 7, clear of 0 to 4, which DrawRow uses for the item
// icons. Sharing a slot would put two textures into one copy.
constexpr int32 SKILL_ICON = 428, SKILL_ICON_SLOT = 7;

// The widgets of a row: its animation panel, frames 1-3, highlight, item
// icon, frame 4, and its text widget.
struct FRowWidgets
{
    int32 Panel;
    int32 Frames[3];
    int32 Highlight;
    int32 Icon;
    int32 LastFrame;
    int32 Text;
};
// In slot order, so the slot cursor indexes this table directly, as do the per-row arrays of the
// panel.
constexpr FRowWidgets Rows[DAXPARTYSLOT_ROWS] = {
    {372, {375, 374, 373}, 462, 377, 378, 376}, {418, {421, 420, 419}, 465, 423, 424, 422},
    {411, {414, 413, 412}, 468, 416, 417, 415}, {404, {407, 406, 405}, 471, 409, 410, 408},
    {444, {448, 447, 446}, 474, 450, 451, 449},
};
constexpr int32 NOTE_TEXT = 427;

// t_unit_param: the weapon rows, the accessory and special keys, the style.
constexpr int32 UNIT_MAIN_AT = 162, UNIT_SUB_AT = 164;
// One four-byte key each for rows 2, 3 and 4; unlike the weapons they are stored in the unit row
// itself.
constexpr int32 UNIT_KEY_AT[3] = {168, 172, 176};
// The size is the last field read plus its one byte, 180 + 1; it must grow if a later field is
// read.
constexpr int32 UNIT_STYLE_AT = 180, UNIT_BYTES = 181;
// t_unit_equipment_weapon: the item key and the signed level.
constexpr int32 WEAPON_KEY_AT = 0, WEAPON_LEVEL_AT = 8, WEAPON_BYTES = 9;

// Offsets and alphas: at least Floor units a second, else 3.3333333 times
// the distance; at the target once nearer than Snap or past it.
constexpr float PACE = 3.3333333f;
// For offsets (floor 800) a distance of 300 gives 1000 units a second, 16 in a 0.016 second frame;
// below 240 the floor takes over, so the end of the move does not crawl. For alphas (floor 5) the
// distance is at most 1, so the floor rules and a full fade takes 0.2 seconds.
float Approach(float Value, float Target, float Floor, float Snap, float DeltaSeconds)
{
    const float Distance = std::fabs(Target - Value);
    const float Step = std::max(Floor, PACE * Distance) * DeltaSeconds;
    // The second test stops a long frame from carrying the value past the target and making it
    // swing back.
    if (Distance < Snap || Step >= Distance)
        return Target;
    return Value + (Target > Value ? Step : -Step);
}

// Where an item's sheet keeps its name, icon number and placeholder flag.
struct FItemSheet
{
    int32 Sheet;
    int32 WordSheet;
    int32 IconAt;
    int32 PlaceholderAt;
};
constexpr FItemSheet ItemSheets[] = {
    {QuorPlanSheet::equipment_data, QuorPlanSheet::word_equipment, 16, 34},
    {QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji, 8, 21},
    {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu, 6, 21},
    {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material, 6, 22},
    {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons, 6, 21},
};

// Null for a sheet that holds no equippable item known here; RebuildRows then has neither name nor
// icon for the key.
const FItemSheet* FindItemSheet(int32 Sheet)
{
    for (const FItemSheet& S : ItemSheets)
        if (S.Sheet == Sheet)
            return &S;
    return nullptr;
}

// The texture of the "icon_item" row whose column 1 is Number; null when no
// row names one or it does not load.
UTexture2D* LoadItemIcon(int32 Number)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UPellMenuData* Table = Menus ? Menus->Resources.GetMenuTable(EPellMenuTable::IconItem) : nullptr;
    if (!Table)
        return nullptr;
    // The first matching row decides: if its name is empty the result is null and later rows are
    // not tried.
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        if (std::atoi(Table->GetCell(Row, 1).ToUtf8().c_str()) == Number)
        {
            const FString Name = Table->GetCell(Row, 3);
            return Name.IsEmpty() ? nullptr : LoadTexture2D(IconPackage, Name);
        }
    return nullptr;
}

// Copied byte by byte because an offset into a packed row need not be aligned for an int32.
int32 ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// Looked up afresh on each call and not stored, since the screen can close before the panel is
// gone. Callers must accept null.
UDaxMenuPartyEquipSlotCtrl* SlotCtrl()
{
    UDaxMenuParty* Party = DaxMenuParty_Get();
    return Party && Party->IsEquipSlotOpen() ? Party->GetEquipSlotCtrl() : nullptr;
}

// The y of animation panel Key of the scene, parents included.
float PlaceY(UDaxMenuPartyEquipSlotPanelMain& Panel, int32 Key, bool& bFound)
{
    // A widget that is missing or is not an animation panel gives 0, which is also a valid y, so
    // callers have to check bFound before using the result.
    const UUIObject* Widget = Cast<UPellUIAnimPanel>(Panel.FindChildWidget(Key));
    bFound = Widget != nullptr;
    return Widget ? Panel.GetWidgetPlace(Widget, 0).Y : 0.0f;
}
} // namespace

const TCHAR* DaxPartySlot_StyleIconName(int32 Style)
{
    return Style >= 0 && Style < DAXPARTYSLOT_SKILL_ICONS ? SkillIconNames[Style] : nullptr;
}

UTexture2D* DaxPartyPanel_LoadItemIcon(int32 Number)
{
    return LoadItemIcon(Number);
}

// Both failures return before anything is written, so Out and OutStyle are then unchanged. An
// empty weapon slot is not a failure: it yields key -1 and level 0.
bool DaxPartySlot_ReadContents(int32 Unit, std::array<FDaxPartySlotContent, 5>& Out, int32& OutStyle)
{
    if (Unit < 0 || Unit >= PellSheet_RowCount(QuorPlanSheet::t_unit_param))
        return false;
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, UNIT_BYTES);
    if (!Row)
        return false;
    for (int32 Weapon = 0; Weapon < 2; ++Weapon)
    {
        FDaxPartySlotContent& Slot = Out[size_t(Weapon)];
        Slot = {};
        // The unit row holds only an index into the weapon sheet, where the key and level are. A
        // negative index means no weapon.
        const int32 Index = PellSheet_ReadShort(Row, Weapon == 0 ? UNIT_MAIN_AT : UNIT_SUB_AT);
        const uint8* Record =
            Index < 0 ? nullptr : PellSheet_FindRow(QuorPlanSheet::t_unit_equipment_weapon, Index, WEAPON_BYTES);
        if (!Record)
            continue;
        Slot.Key = ReadInt(Record, WEAPON_KEY_AT);
        // The cast makes the byte signed: 0xFF reads as -1, not 255.
        Slot.Level = int8(Record[WEAPON_LEVEL_AT]);
    }
    // The level is fixed at 0 for these rows, so only a changed key can make them compare as
    // different.
    for (int32 K = 0; K < 3; ++K)
        Out[size_t(2 + K)] = {ReadInt(Row, UNIT_KEY_AT[K]), 0};
    OutStyle = Row[UNIT_STYLE_AT];
    return true;
}

// The icons are held by plain pointers, so the collector learns of them only here; an icon left
// out could be freed while a row still draws it.
void UDaxMenuPartyEquipSlotPanelMain::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyPanel::AddReferencedObjects(Out);
    for (UTexture2D* Icon : ItemIcons)
        if (Icon)
            Out.push_back(Icon);
    for (UTexture2D* Icon : SkillIcons)
        if (Icon)
            Out.push_back(Icon);
}

void UDaxMenuPartyEquipSlotPanelMain::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    Switches = {1, 1, 1, 1, 1};
    UDaxMenuPartyPanel::Init();
    if (UDaxMenuPartyEquipSlotCtrl* Ctrl = SlotCtrl())
        UIScene = Ctrl->GetUIScene();

    // Entries 0 to 4 and the note at 6 are filled below; entry 5 stays -1.
    Texts.fill(-1);
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
        Texts[size_t(Row)] = CreateWidgetLabelText(Rows[Row].Text, 2, TEXT("dummy"));
    Texts[DAXPARTYSLOT_NOTE_ENTRY] = CreateWidgetText(NOTE_TEXT);

    for (int32 I = 0; I < DAXPARTYSLOT_SKILL_ICONS; ++I)
        SkillIcons[size_t(I)] = LoadTexture2D(IconPackage, SkillIconNames[I]);

    bool bReference = false, bRow = false;
    const float ReferenceY = PlaceY(*this, REFERENCE, bReference);
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
    {
        const float RowY = PlaceY(*this, Rows[Row].Panel, bRow);
        // With the reference at y 100 and the row at 180 the slide is -80, which moves the row up
        // onto the reference. If either panel is missing the slide is 0 and the row stays in
        // place.
        SlideOffsets[size_t(Row)] = bReference && bRow ? ReferenceY - RowY : 0.0f;
    }
    bool bShift = false, bRoot = false;
    const float ShiftY = PlaceY(*this, SHIFT_REFERENCE, bShift);
    const float RootY = PlaceY(*this, ROOT, bRoot);
    HighlightShift = bShift && bRoot ? ShiftY - RootY : 0.0f;
}

void UDaxMenuPartyEquipSlotPanelMain::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const UDaxMenuPartyEquipSlotCtrl* Ctrl = SlotCtrl();
    if (!Ctrl)
        return;
    // The cursor is tested for being negative first, so the remainder below is a valid row; a
    // cursor of 7 chooses row 2.
    const bool bLockedOnSlot = (Ctrl->Flags & DAXPARTYSLOT_LOCKED) && Ctrl->SlotCursor >= 0;
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
    {
        const size_t R = size_t(Row);
        if (bLockedOnSlot)
        {
            const bool bChosen = Row == Ctrl->SlotCursor % DAXPARTYSLOT_ROWS;
            OffsetTargets[R] = bChosen ? SlideOffsets[R] : 0.0f;
            AlphaTargets[R] = bChosen ? 1.0f : 0.0f;
        }
        else
        {
            // Once the lock or the cursor is gone, every row eases back to its own place and full
            // alpha; nothing jumps.
            OffsetTargets[R] = 0.0f;
            AlphaTargets[R] = 1.0f;
        }
        Offsets[R] = Approach(Offsets[R], OffsetTargets[R], 800.0f, 1.0f, DeltaSeconds);
        Alphas[R] = Approach(Alphas[R], AlphaTargets[R], 5.0f, 0.05f, DeltaSeconds);
    }
}

// Expects Contents to be set and the placeholder bit cleared by Draw, since this method only ever
// sets that bit. The two-handed bit it sets or clears itself.
void UDaxMenuPartyEquipSlotPanelMain::RebuildRows(int32 Unit)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    // Every row starts from this label; empty slots and placeholder items keep it.
    const FPellCodes Empty = DaxPartyPanel_LabelText(2, TEXT("not_equip_text"));
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
    {
        const size_t R = size_t(Row);
        const int32 Entry = Texts[R];
        const int32 Handle = Entry >= 0 ? OwnedTexts[size_t(Entry)].Handle : 0;
        FPellCodes Text = Empty;
        // Each row loads its own icon or has none.
        ItemIcons[R] = nullptr;
        const FDaxPartySlotContent& Slot = Contents[R];
        // The high 16 bits of a key are the sheet and the low 16 the row: 0x00120005 is row 5 of
        // sheet 18.
        const FItemSheet* Sheet = Slot.Key < 0 ? nullptr : FindItemSheet(int32(uint32(Slot.Key) >> 16));
        // The size asked for reaches the placeholder byte, which lies behind the name and icon
        // fields in each of the listed sheets, so it covers all three reads.
        const uint8* Item =
            Sheet ? PellSheet_FindRow(Sheet->Sheet, Slot.Key & 0xFFFF, Sheet->PlaceholderAt + 1) : nullptr;
        if (Slot.Key >= 0 && Item && Item[Sheet->PlaceholderAt] != 0)
        {
            if (Row == 0)
                Flags |= DAXPARTYSLOT_PLACEHOLDER;
        }
        else if (Slot.Key >= 0)
        {
            // A key whose sheet or row is not found still counts as equipped: it shows the blank
            // text without an icon, not the not-equipped label.
            FPellCodes Name;
            if (Item)
                Name = PellBattle_WordText(Sheet->WordSheet, PellSheet_ReadShort(Item, 0));
            if (Name.empty())
                Name = PellMenuScreen_BlankText();
            // Only the two weapon rows carry a level. If its label is not found the name stands
            // alone.
            if (Row < 2)
            {
                FPellCodes Level;
                if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, DaxPartyItem_LevelLabel(Slot.Level),
                                             Level))
                    Name = PellMessage_AppendText(Name, Level);
            }
            Text = Name;
            if (Item)
                ItemIcons[R] = LoadItemIcon(PellSheet_ReadUShort(Item, Sheet->IconAt));
        }
        if (Handle > 0)
            Messages.SetTextString(Handle, Text);
    }
    if (Unit >= 0 && Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(Unit) == 1)
        Flags |= DAXPARTYSLOT_TWO_HANDED;
    else
        Flags &= ~DAXPARTYSLOT_TWO_HANDED;
}

bool DaxPartyPanel_DrawIconWidget(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, int32 Key, float OffsetY,
                                  const FLinearColor& Factor, int32 Slot, const TCHAR* Parameter, UTexture2D* Icon)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !Panel.PrepareWidget(Key, Panel.GetRootKey(), Factor, Draw))
        return false;
    Draw.Y += OffsetY;
    if (Parameter)
    {
        // The icon goes into the panel's own copy of the material, so other users of that material
        // keep their texture. Without a slot there is no copy, and the widget is drawn with its
        // own surface.
        if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface); Material && Slot >= 0)
        {
            if (UMaterialInstanceConstant* Copy = Panel.GetMaterialCopy(Slot, Material))
                Copy->SetTextureParameterValue(FName(Parameter), Icon);
            return Panel.DrawPreparedWidget(Canvas, Draw, Slot);
        }
        // A null icon leaves the widget's own texture in place.
        if (Icon && Cast<UTexture2D>(Draw.Surface))
            Draw.Surface = Icon;
    }
    return Panel.DrawPreparedWidget(Canvas, Draw);
}

// The call order is the layering: three frames, highlight, skill icon and note, text, item icon,
// and the last frame on top. All share one offset and alpha, so the row moves and fades as a
// whole.
void UDaxMenuPartyEquipSlotPanelMain::DrawRow(FCanvas* Canvas, int32 Row, float ShiftY)
{
    const size_t R = size_t(Row);
    const FRowWidgets& W = Rows[Row];
    const float OffsetY = Offsets[R] + ShiftY;
    const FLinearColor Fade(1.0f, 1.0f, 1.0f, Alphas[R]);
    for (int32 Frame : W.Frames)
        DaxPartyPanel_DrawIconWidget(*this, Canvas, Frame, OffsetY, Fade);
    const bool bLockedStyle = (Flags & DAXPARTYSLOT_LOCKED) && (Flags & DAXPARTYSLOT_STYLE_VIEW);
    // A row whose switch is 0 gets its highlight at half brightness but the same alpha, so it
    // still fades with the row.
    if (Row == SlotCursor && !bLockedStyle)
        DaxPartyPanel_DrawIconWidget(*this, Canvas, W.Highlight, OffsetY,
                     Switches[R] == 0 ? FLinearColor(0.5f, 0.5f, 0.5f, Alphas[R]) : Fade);
    if (Row == 0 && !(Flags & DAXPARTYSLOT_PLACEHOLDER))
    {
        // Style comes from an unsigned byte, so only the upper end needs a limit: 12 shows the
        // icon of style 8.
        UTexture2D* Skill = SkillIcons[size_t(std::min(Style, DAXPARTYSLOT_SKILL_ICONS - 1))];
        DaxPartyPanel_DrawIconWidget(*this, Canvas, SKILL_ICON, OffsetY, Fade, SKILL_ICON_SLOT, TEXT("help_Icon"), Skill);
        if (Flags & DAXPARTYSLOT_TWO_HANDED)
            DrawWidgetText(Canvas, Texts[DAXPARTYSLOT_NOTE_ENTRY], 0.0f, OffsetY, Fade);
    }
    DrawWidgetText(Canvas, Texts[R], 0.0f, OffsetY, Fade);
    if (ItemIcons[R])
        DaxPartyPanel_DrawIconWidget(*this, Canvas, W.Icon, OffsetY, Fade, Row, TEXT("item_Icon"), ItemIcons[R]);
    DaxPartyPanel_DrawIconWidget(*this, Canvas, W.LastFrame, OffsetY, Fade);
}

void UDaxMenuPartyEquipSlotPanelMain::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsVisible() || !IsActive())
        return;
    // Without a controller the panel goes on drawing from the values it copied last.
    UDaxMenuPartyEquipSlotCtrl* Ctrl = SlotCtrl();
    if (Ctrl)
    {
        SlotCursor = Ctrl->SlotCursor;
        // The two bits kept are the panel's own, found only when the rows are rebuilt; taking the
        // controller's flags whole would lose them on every draw between rebuilds.
        Flags = (Flags & (DAXPARTYSLOT_TWO_HANDED | DAXPARTYSLOT_PLACEHOLDER)) |
                (Ctrl->Flags & (DAXPARTYSLOT_LOCKED | DAXPARTYSLOT_HIGHLIGHT | DAXPARTYSLOT_STYLE_VIEW));
        for (int32 I = 0; I < DAXPARTYSLOT_SWITCHES; ++I)
            Switches[size_t(I)] = Ctrl->Switches[I];
        // The controller has four switches for five rows; whether it holds an object serves as the
        // fifth.
        Switches[4] = Ctrl->SwitchObject ? 1 : 0;
    }
    if (Ctrl && Ctrl->Unit >= 0)
    {
        std::array<FDaxPartySlotContent, 5> Read{};
        int32 ReadStyle = 0;
        if (DaxPartySlot_ReadContents(Ctrl->Unit, Read, ReadStyle))
        {
            // Style is not part of the comparison below, so it is taken on every successful read
            // and a change of style alone shows without a rebuild.
            Style = ReadStyle;
            if (!bHaveContents || Read != Contents)
            {
                bHaveContents = true;
                Flags &= ~DAXPARTYSLOT_PLACEHOLDER;
                Contents = Read;
                RebuildRows(Ctrl->Unit);
            }
        }
    }

    const float ShiftY = (Flags & DAXPARTYSLOT_HIGHLIGHT) ? HighlightShift : 0.0f;
    const auto Skipped = [this](int32 Row)
    {
        // Style view leaves only the weapon rows. The last row disappears when its key is -1,
        // where other empty rows show their label. Rows faded to nothing are not drawn at all.
        return ((Flags & DAXPARTYSLOT_STYLE_VIEW) && Row >= 2) || (Row == 4 && Contents[4].Key == -1) ||
               Alphas[size_t(Row)] <= 0.0f || (Row == 1 && (Flags & DAXPARTYSLOT_TWO_HANDED));
    };
    // The cursor's row is held back so that it lies over the rows it slides across. A cursor
    // outside 0 to 4 matches no row, and all of them are drawn here.
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
        if (Row != SlotCursor && !Skipped(Row))
            DrawRow(Canvas, Row, ShiftY);
    if (SlotCursor >= 0 && SlotCursor < DAXPARTYSLOT_ROWS && !Skipped(SlotCursor))
        DrawRow(Canvas, SlotCursor, ShiftY);

    if (GetState() != PELLWINDOW_OPEN || SlotCursor < 0 || SlotCursor >= DAXPARTYSLOT_ROWS ||
        (Flags & (DAXPARTYSLOT_LOCKED | DAXPARTYSLOT_STYLE_VIEW)))
        return;
    // Prepared only to learn the widget's place; nothing is drawn from it. A highlight at y 200
    // with height 40 and no shift puts the cursor at y 220, 15 units left of its edge.
    FPellMenuWidgetDraw Highlight;
    if (!PrepareWidget(Rows[SlotCursor].Highlight, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Highlight))
        return;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->ShowCursorAt(Highlight.X - 15.0f, Highlight.Y + Highlight.Height * 0.5f + ShiftY);
}
