// The class panel: the class and breed names followed through the sheets
// when the shown unit changes or the panel was invalidated.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

#include <cstddef>
#include <cstring>

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitClass)

namespace
{
constexpr int32 FIXED[] = {395, 396, 397};
constexpr int32 CAPTION_CLASS = 390, CAPTION_BREED = 391, CLASS_NAME = 392, BREED_NAME = 393;
constexpr int32 TEXT_CLASS = 2, TEXT_BREED = 3;

// The character row's links.
constexpr int32 CHARA_MESSAGE_AT = 2, CHARA_BREED_AT = 100;

// The row a signed 16-bit link at Offset of Row leads to in Sheet: null when
// the link is negative or at or past the sheet's rows.
const uint8* Follow(const uint8* Row, int32 Offset, int32 Sheet, int32 Bytes)
{
    return Row ? PellSheet_FindRow(Sheet, PellSheet_ReadShort(Row, Offset), Bytes) : nullptr;
}

// The text of a word or message row whose first field is the string id.
FPellCodes RowText(const uint8* Row)
{
    if (!Row)
        return PellMenuScreen_BlankText();
    int32 Id = 0;
    std::memcpy(&Id, Row, sizeof(Id));
    return Id < 0 ? PellMenuScreen_BlankText() : DaxBigPanel_TextOrBlank(PlanData_GetString(Id));
}

const uint8* CharaRow(int32 Unit)
{
    return reinterpret_cast<const uint8*>(PartyData_BaseCharaRow(Unit));
}
} // namespace

FPellCodes DaxBigUnit_ClassName(int32 Unit)
{
    const auto* Param = reinterpret_cast<const uint8*>(PartyData_Character(Unit));
    const uint8* Class = Follow(Param, offsetof(FUnitParamRow, km_class_id), QuorPlanSheet::unit_class, 2);
    return RowText(Follow(Class, 0, QuorPlanSheet::word_unit_class, 4));
}

FPellCodes DaxBigUnit_BreedName(int32 Unit)
{
    const uint8* Breed = Follow(CharaRow(Unit), CHARA_BREED_AT, QuorPlanSheet::unit_breed, 2);
    return RowText(Follow(Breed, 0, QuorPlanSheet::word_unit_breed, 4));
}

FPellCodes DaxBigUnit_CharaMessage(int32 Unit)
{
    return RowText(Follow(CharaRow(Unit), CHARA_MESSAGE_AT, QuorPlanSheet::msg_chara_message, 4));
}

void UDaxMenuPartyUnitInfoBigPanelUnitClass::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxBigPanel_MakeText(*this, 0, CAPTION_CLASS);
    DaxBigPanel_MakeText(*this, 1, CAPTION_BREED);
    DaxBigPanel_MakeText(*this, TEXT_CLASS, CLASS_NAME, TEXT("unknown"));
    DaxBigPanel_MakeText(*this, TEXT_BREED, BREED_NAME, TEXT("unknown"));
}

void UDaxMenuPartyUnitInfoBigPanelUnitClass::Draw(FCanvas* Canvas)
{
    if (!IsActive() || !Canvas)
        return;
    // Without a controller the texts built last stay.
    if (const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>())
    {
        const int32 Unit = Ctrl->GetPositionUnit();
        if (Unit != m_CachedUnitIndex)
        {
            m_CachedUnitIndex = Unit;
            DaxBigPanel_SetText(*this, TEXT_BREED, DaxBigUnit_BreedName(Unit));
            DaxBigPanel_SetText(*this, TEXT_CLASS, DaxBigUnit_ClassName(Unit));
        }
    }
    for (int32 Key : FIXED)
        DrawImageWidget(Canvas, Key);
    for (int32 Entry = 3; Entry >= 0; --Entry)
        DrawWidgetText(Canvas, Entry);
}
