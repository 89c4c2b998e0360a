/*
 * Shows the battle status messages of the active union one at a time, with a face, a name, a
 * number and a text. While the battle menu takes command input, Tick has RebuildMessages read the
 * union's rows of t_battle_status_info into m_Messages when the active union changes, then has
 * CycleMessages time the message shown. The window state carries the step from one message to the
 * next: when the time is up the window goes into hiding, and once it is hidden the position moves
 * on and the window shows again. Draw takes the message at that position, m_CurrentPos, which
 * counts from 1.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleStatusInfo)

namespace
{
// Widgets of scene 61.
constexpr int32 W_START = 61;
constexpr int32 W_MAIN = 50; // the origin of every widget below
constexpr int32 W_END = 60;
constexpr int32 W_TEXT = 55;
constexpr int32 W_NAME = 56;
constexpr int32 W_FACE = 0;
constexpr int32 W_PLATE = 54;
constexpr int32 W_TYPE_PLATE = 209;
constexpr int32 W_NUMBER = 210;
constexpr int32 W_DECOR_A = 59;
constexpr int32 W_DECOR_B = 58;

// "t_battle_status_info" fields (byte offsets of the row).
constexpr int32 S_UNION = 0; // s8, -1 for an empty row
constexpr int32 S_UNIT = 1;  // s8, -1 for the whole union
constexpr int32 S_ODR = 2;   // s16
constexpr int32 S_MES = 4;   // s32, a row of msg_battle_status
constexpr int32 S_FLG = 8;   // u8, bit 0 one-shot
// The bytes a row must have: the offset of the last field read plus its size, here 8 + 1 = 9.
// Reading a field further on means raising it.
constexpr int32 S_ROW_BYTES = S_FLG + 1;
// "t_union_battle" fields.
constexpr int32 U_TYPE = 2;      // s16
// A key of 196613, for example, is sheet 3 and row 5, as 3 << 16 is 196608.
constexpr int32 U_NAME_KEY = 4;  // s32: sheet << 16 | row
constexpr int32 U_NAME_TYPE = 8; // s32: a row of word_union_suffix
constexpr int32 U_UNIT_ID0 = 14; // s16
constexpr int32 U_SORT_ID = 664; // s16
constexpr int32 U_ROW_BYTES = U_SORT_ID + 2;
// "t_unit_battle", "t_unit_param", "unit_battle_pc", "unit_characters" fields.
constexpr int32 UNIT_ID_PC = 10;     // s16: a row of t_unit_param
constexpr int32 PARAM_BTL_PC_ID = 6; // u16: a row of unit_battle_pc
constexpr int32 PC_CHARA_ID = 0;     // s16: a row of unit_characters
constexpr int32 CHARA_NAME_ID = 0;   // u16: a row of word_character
// The type-plate colour in "union_type": alpha, then red, green and blue.
constexpr int32 TYPE_ALPHA_COLUMN = 12;
constexpr int32 TYPE_RED_COLUMN = 13;

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

int32 _ReadSigned8(const uint8* Row, int32 Offset)
{
    // The cast through int8 lets the byte 255 read as -1, the mark for an empty row or the whole
    // union.
    return int32(int8(Row[Offset]));
}

// The battle character (unit_battle_pc row) of a unit, -1 when none.
int32 _BattleCharacterOf(int32 Unit)
{
    // Two steps: the unit's row names a parameter row, and that one names the battle character; a
    // missing row at either step gives -1.
    const uint8* UnitRow = PellSheet_FindRow(QuorPlanSheet::t_unit_battle, Unit, UNIT_ID_PC + 2);
    const uint8* Param = UnitRow ? PellSheet_FindRow(QuorPlanSheet::t_unit_param,
                                                     PellSheet_ReadShort(UnitRow, UNIT_ID_PC), PARAM_BTL_PC_ID + 2)
                                 : nullptr;
    return Param ? PellSheet_ReadUShort(Param, PARAM_BTL_PC_ID) : -1;
}

UTexture2D* _FaceOf(int32 Unit)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const int32 Character = _BattleCharacterOf(Unit);
    return Menus && Character >= 0 ? Menus->GetFaceTexture(Character) : nullptr;
}

// The character's name: unit_battle_pc, then unit_characters, then word_character.
FPellCodes _CharacterNameOf(int32 Unit)
{
    const uint8* Pc = PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, _BattleCharacterOf(Unit), PC_CHARA_ID + 2);
    const uint8* Chara = Pc ? PellSheet_FindRow(QuorPlanSheet::unit_characters, PellSheet_ReadShort(Pc, PC_CHARA_ID),
                                                CHARA_NAME_ID + 2)
                            : nullptr;
    return Chara ? PellBattle_WordText(QuorPlanSheet::word_character, PellSheet_ReadUShort(Chara, CHARA_NAME_ID))
                 : FPellCodes{};
}

bool _IsTinted(const UUIObject* Widget)
{
    const auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent && Image->ImageComponent->IsColorOverridden();
}

int32 _ActiveUnion()
{
    int32 Union = -1;
    // A failed call counts as no active union, whatever was written to Union.
    if (!BattleFunction_Call("BattleMain_GetActiveUnionCaster", nullptr, 0, Union))
        return -1;
    return Union;
}
} // namespace

void PellBattle_DrawTextBox(FCanvas* Canvas, UUIObject* Widget, float X, float Y, const FPellCodes& Text,
                            const FLinearColor& Tint)
{
    auto* Box = Cast<UPellUITextBox>(Widget);
    if (!Canvas || !Box || Text.empty())
        return;
    const FLinearColor C = Box->GetColor() * Tint;
    PellMessageManager::Get().DrawTextImmediate(Canvas, X, Y, Text, PellFontManager::GetFont(Box->m_FontNo), C.R, C.G,
                                                C.B, C.A, Box->m_FontScale[0], Box->m_FontScale[1],
                                                float(Box->m_CharSpacing), float(Box->m_LineSpacing), Box->Size.X,
                                                Box->Size.Y, 0, 0);
}

void UPellBattleStatusInfo::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // The messages hold plain pointers to the face textures, so each one has to be reported here
    // or the garbage collector may free it while it is still shown.
    for (const FStatusInfoMessage& Message : m_Messages)
        if (Message.m_Face)
            Out.push_back(Message.m_Face);
}

void UPellBattleStatusInfo::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = PELLSTATUSINFO_FRAME_STYLE;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        SetSkin(Menus->GetWindowSkin(PELLSTATUSINFO_SKIN));
        UIScene = Menus->GetUIScene(PELLSTATUSINFO_SCENE);
    }
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

void UPellBattleStatusInfo::FreeMessages()
{
    // The swap gives the memory back, which clear would not; it also drops the face pointers held.
    std::vector<FStatusInfoMessage>().swap(m_Messages);
    m_MessageCount = 0;
}

void UPellBattleStatusInfo::StartMessages()
{
    FreeMessages();
    // With -1 here the union test in RebuildMessages lets the same union be read again.
    m_Union = -1;
    RebuildMessages();
    // Comes after the rebuild, as that may have set PELLWINDOW_SHOWING, which the opening state
    // has to replace; an empty list then goes straight on to hiding.
    SetState(PELLWINDOW_OPENING);
    if (m_Messages.empty())
        SetState(PELLWINDOW_HIDING);
}

void UPellBattleStatusInfo::ClearMessages()
{
    FreeMessages();
    m_Union = -1;
}

FStatusInfoMessage UPellBattleStatusInfo::MakeMessage(int32 Row, const uint8* Data, const uint8* UnionRow) const
{
    FStatusInfoMessage Message;
    Message.m_Order = PellSheet_ReadShort(Data, S_ODR);
    Message.m_Flags = (Data[S_FLG] & 1u) ? PELLSTATUSINFO_ONE_SHOT : 0u;
    Message.m_Row = Row;
    Message.m_Text = PellBattle_WordText(QuorPlanSheet::msg_battle_status, _ReadInt(Data, S_MES));
    // Without a union row the message keeps its text, order and flags, and the rest stays at its
    // defaults.
    if (!UnionRow)
        return Message;
    Message.m_SortId = PellSheet_ReadShort(UnionRow, U_SORT_ID);
    const UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    const int32 Type = PellSheet_ReadShort(UnionRow, U_TYPE);
    if (const UPellMenuData* Types = Menu ? Menu->m_UnionTypeTable : nullptr;
        Types && Type >= 0 && Type < Types->GetRowCount())
        Message.m_Color = PellBattle_UnionTypeColour(*Types, Type, TYPE_ALPHA_COLUMN, TYPE_RED_COLUMN);
    const int32 Unit = _ReadSigned8(Data, S_UNIT);
    if (Unit == -1)
    {
        // The whole union: its first unit's face, its name and suffix.
        Message.m_Flags |= PELLSTATUSINFO_UNION_FORM;
        Message.m_Face = _FaceOf(PellSheet_ReadShort(UnionRow, U_UNIT_ID0));
        Message.m_Name = PellBattle_UnionName(_ReadInt(UnionRow, U_NAME_KEY));
        Message.m_Suffix = PellBattle_WordText(QuorPlanSheet::word_union_suffix, _ReadInt(UnionRow, U_NAME_TYPE));
    }
    else
    {
        Message.m_Face = _FaceOf(Unit);
        Message.m_Name = _CharacterNameOf(Unit);
    }
    return Message;
}

void UPellBattleStatusInfo::RebuildMessages()
{
    const int32 Active = _ActiveUnion();
    // An unchanged union keeps its list, position and time; rows added to the sheet meanwhile are
    // read only after a change of union or a fresh start.
    if (Active == m_Union)
        return;
    if (!m_Messages.empty())
    {
        // The panel closes before it shows another union; a moving panel waits.
        if (State == PELLWINDOW_OPEN)
            SetState(PELLWINDOW_HIDING);
        else if (State != PELLWINDOW_HIDDEN)
            return;
    }
    m_Union = Active;
    FreeMessages();
    m_DisplayTime = 0.0f;
    m_CurrentPos = 1;
    if (m_Union == -1)
        return;
    const uint8* UnionRow = PellSheet_FindRow(QuorPlanSheet::t_union_battle, m_Union, U_ROW_BYTES);
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_battle_status_info);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const uint8* Data = PellSheet_FindRow(QuorPlanSheet::t_battle_status_info, Row, S_ROW_BYTES);
        if (!Data)
            continue;
        const int32 Union = _ReadSigned8(Data, S_UNION);
        if (Union == -1 || Union != m_Union)
            continue;
        FStatusInfoMessage Message = MakeMessage(Row, Data, UnionRow);
        // Before the first of a greater order: equal orders keep row order.
        const auto At = std::find_if(m_Messages.begin(), m_Messages.end(), [&](const FStatusInfoMessage& Held)
                                     { return Held.m_Order > Message.m_Order; });
        // Rows with orders 5, 3, 5 end as 3, 5, 5, the first row of order 5 ahead of the later
        // one.
        m_Messages.insert(At, std::move(Message));
    }
    m_MessageCount = int32(m_Messages.size());
    if (m_MessageCount > 0)
        SetState(PELLWINDOW_SHOWING);
}

void UPellBattleStatusInfo::CycleMessages(float DeltaSeconds)
{
    // Time counts only while the panel is fully open, so its showing and hiding do not shorten a
    // message.
    if (State == PELLWINDOW_OPEN)
        m_DisplayTime += DeltaSeconds;
    if (m_Messages.empty())
        return;
    // A lone message that isn't one-shot has nothing to give way to and stays up; a lone one-shot
    // still has to go so that its row gets cleared.
    if (m_DisplayTime >= PELLSTATUSINFO_SECONDS && State == PELLWINDOW_OPEN &&
        (m_Messages.size() > 1 || m_Messages.front().IsOneShot()))
        SetState(PELLWINDOW_HIDING);
    if (State != PELLWINDOW_HIDDEN)
        return;
    m_DisplayTime = 0.0f;
    m_CurrentPos = std::clamp(m_CurrentPos, 1, int32(m_Messages.size()));
    const FStatusInfoMessage& Shown = m_Messages[size_t(m_CurrentPos - 1)];
    if (Shown.IsOneShot())
    {
        // Its row is cleared; the next message slides into its place.
        int32 Row = Shown.m_Row;
        int32 Ignored = 0;
        // If the call fails the message still leaves this list, but its sheet row stays and would
        // be read again by a later rebuild for the union.
        if (!BattleFunction_Call("StatusControl_InitMessageWorkOne", &Row, 1, Ignored))
            GLog->Logf(NAME_Warning, TEXT("The status info window cannot clear row %d: no battle function "
                                          "StatusControl_InitMessageWorkOne"),
                       Row);
        // Shown refers into the list and must not be used after this line; the row number needed
        // for the call is already a copy.
        m_Messages.erase(m_Messages.begin() + (m_CurrentPos - 1));
        --m_MessageCount;
    }
    else
        ++m_CurrentPos;
    // Wraps to the start: with three messages, position 3 moves to 4 and then to 1. Erasing the
    // last entry ends here as well.
    if (m_CurrentPos > int32(m_Messages.size()))
        m_CurrentPos = 1;
    if (!m_Messages.empty())
        SetState(PELLWINDOW_SHOWING);
}

void UPellBattleStatusInfo::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
    const UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    // Outside command input neither the union nor the timer is looked at, so a message shown then
    // stays put and its time stands still.
    if (IsOpen() && Menu && Menu->IsCommandInput())
    {
        RebuildMessages();
        CycleMessages(DeltaSeconds);
    }
}

// The pointer leads into m_Messages and holds only until the list next changes; it is null for an
// empty list or a position out of range.
const FStatusInfoMessage* UPellBattleStatusInfo::GetCurrentMessage() const
{
    if (m_CurrentPos < 1 || m_CurrentPos > int32(m_Messages.size()))
        return nullptr;
    return &m_Messages[size_t(m_CurrentPos - 1)];
}

void UPellBattleStatusInfo::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    const FStatusInfoMessage* Message = GetCurrentMessage();
    if (!IsActive() || !Message)
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    const FLinearColor W = Color;
    // Widget positions are summed up to W_MAIN and added to the window's own: a window at 100, 50
    // and a widget 20, 5 from there draw at 120, 55.
    auto At = [&](const UUIObject* Widget) { return FVector2D(X, Y) + Widget->GetPositionSumTo(Main); };
    auto Plate = [&](int32 Id, const FLinearColor& Tint)
    {
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Tint, nullptr, _IsTinted(Widget));
        }
    };
    auto Text = [&](int32 Id, const FPellCodes& String)
    {
        if (UUIObject* Box = FindChildWidget(Id))
        {
            const FVector2D P = At(Box);
            PellBattle_DrawTextBox(Canvas, Box, P.X, P.Y, String, W);
        }
    };

    Text(W_TEXT, Message->m_Text);
    if (Message->IsUnionForm())
    {
        // The suffix's text expands the union name tag.
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("union_name")); Slot >= 0)
                Menus->NameSlots[size_t(Slot)] = Message->m_Name;
        // The name slot has to be filled before this, since the text reads it while it is drawn;
        // the slots are shared, so it is written anew on each draw.
        Text(W_NAME, Message->m_Suffix);
    }
    else
        Text(W_NAME, Message->m_Name);
    if (auto* Face = Cast<UPellUIImage>(FindChildWidget(W_FACE)))
    {
        Face->SetImage(Message->m_Face);
        Plate(W_FACE, W);
    }
    Plate(W_PLATE, W);
    // The type colour is multiplied by the window's colour, so the plate fades along with the
    // other widgets.
    Plate(W_TYPE_PLATE, Message->m_Color * W);
    if (auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(W_NUMBER)))
    {
        const FVector2D P = At(Number);
        // Sort ids count from 0 and the number shown from 1, so id 0 appears as 1.
        PellBattle_DrawWidgetNumber(Canvas, Number, P.X, P.Y, Message->m_SortId + 1, W);
    }
    Plate(W_DECOR_A, W);
    Plate(W_DECOR_B, W);
}

void UPellBattleStatusInfo::OnRemove()
{
    // A window that was not initialised has no scene to close.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    FreeMessages();
    PellWindow_CloseScene(UIScene);
}
