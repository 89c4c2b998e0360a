// The member screen's row of free units.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"

#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelLeaderList)

namespace
{
// The plate's bright tint; the dim one is half of it.
constexpr float GPlateTint[3] = {0.3f, 0.5f, 1.5f};
// The cursor marker's factor on its colour.
const FLinearColor GMarkerFactor(0.25f, 2.0f, 3.0f, 1.0f);

// An index that yields no component is skipped, so Draw can call this every frame whether or not
// the effects have been created.
void HideEffect(UPellGeneralWindow& Window, int32 Index)
{
    if (UParticleSystemComponent* Component = DaxMenuInfo_GetWidgetEffect(Window, Index))
        Component->SetDisp2(false, false);
}
} // namespace

// The factors multiply. A barred unit under the cursor gets a face tint of 0.25 * 1 = 0.25, and
// away from it 0.25 * 0.5 = 0.125. An enabled unit gets 1 or 0.5. The plate is bright only when
// the unit is both enabled and under the cursor.
FDaxMemberPlateLook DaxPartyMemberLeaders_Look(bool bEnabled, bool bCursor, bool bActive, bool bPartyOut)
{
    FDaxMemberPlateLook Look;
    Look.PlateTint = bEnabled && bCursor ? 1.0f : 0.5f;
    Look.FaceTint = (bEnabled ? 1.0f : 0.25f) * (bCursor ? 1.0f : 0.5f);
    Look.PlateSaido = Look.FaceSaido = bEnabled ? 1.0f : 0.0f;
    Look.PlateAnim = bEnabled && bCursor && bActive ? 1.0f : 0.0f;
    // Fading needs all three conditions. In the dismissal nothing fades, so there only the tints
    // and "saido" tell barred units apart. A cursor unit keeps full alpha even while the row is
    // inactive behind a wait or a question.
    Look.Alpha = !bActive && !bCursor && !bPartyOut ? 0.3f : 1.0f;
    return Look;
}

// Moves the window only as far as the cursor forces it. With 6 visible of 10 and First 0, cursor 4
// keeps 0 and cursor 6 gives 6 - 6 + 1 = 1. Going back to cursor 3 then still keeps 1.
int32 DaxPartyMemberLeaders_Page(int32 First, int32 Cursor, int32 Length, int32 Visible)
{
    if (Cursor <= 0)
        return 0;
    // The last entry pins the window to the end: length 10 with 6 visible gives 4. The floor of 0
    // is for rows shorter than the window, where 3 - 6 would start at a negative index.
    if (Cursor >= Length - 1)
        return std::max(Length - Visible, 0);
    if (Cursor < First)
        return Cursor;
    if (Cursor > First + Visible - 1)
        return Cursor - Visible + 1;
    return First;
}

// Answers for the row's dimming. Outside the dismissal, and for a negative unit, the answer is yes
// before the guild is asked. In the dismissal a missing menu manager or guild menu counts as no.
bool DaxPartyMember_CanChooseToLeave(int32 Unit, bool bPartyOut)
{
    if (!bPartyOut || Unit < 0)
        return true;
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UDaxMenuGuild* Guild = Menus ? const_cast<UPellMenuManager*>(Menus)->GetMenuGuild() : nullptr;
    // Only while the guild lets units go does a unit it allows stay bright.
    if (!Guild || !(Guild->m_StateFlags & DAXGUILD_VISITED))
        return false;
    return GuildPartyOut_CanLeave(Unit) != 0;
}

// Content is tried here and again in AttachScene, because the scene may arrive before or after the
// opening. Whichever call first finds a scene builds it.
void UDaxMenuPartyMemberPanelLeaderList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    SetSkin(nullptr);
    MakeContent();
}

void UDaxMenuPartyMemberPanelLeaderList::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeContent();
}

void UDaxMenuPartyMemberPanelLeaderList::MakeContent()
{
    // Both conditions matter: without a scene the flag stays clear so that a later call can build,
    // and once built a second attach creates no second set of texts and effects.
    if (bContentMade || !UIScene)
        return;
    bContentMade = true;
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERLEADERS_TEXT_EMPTY, DAXMEMBERLEADERS_TEXT_KEYS[0],
                                 UPellUIText::StaticClass());
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERLEADERS_TEXT_CAPTION, DAXMEMBERLEADERS_TEXT_KEYS[1],
                                 UPellUIText::StaticClass());
    // Only the sort text is handed its codes here, looked up from the menu command labels. The
    // other two entries are created without a text argument.
    const FPellCodes Sort = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, TEXT("ks_sort_reserve"));
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERLEADERS_TEXT_SORT, DAXMEMBERLEADERS_TEXT_KEYS[2],
                                 UPellUITextBox::StaticClass(), &Sort);
    // The index given here is the one Draw uses to place or hide the effect, so the order of the
    // key table must match the meanings Draw gives to 0 to 3.
    for (int32 I = 0; I < DAXMEMBERLEADERS_EFFECTS; ++I)
        CreateWidgetEffect(I, DAXMEMBERLEADERS_EFFECT_KEYS[I]);
}

// Everything is read afresh from the controller, and the calls run from back to front: back
// images, marker, units, scroll bar, frame, texts, then effects. The method also writes: it clamps
// the controller's free cursor and keeps the first shown index for the next frame.
void UDaxMenuPartyMemberPanelLeaderList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Member = FindControllerAs<UDaxMenuPartyMemberCtrl>();
    if (!Member)
        return;
    m_Flags &= ~DAXMEMBERLEADERS_REFRESH;
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXMEMBERLEADERS_KEY_LIST));
    // Window ids count as open from 0 upwards, hence the tests for below 0. The sort wait is left
    // out on purpose of this test: with the sort submenu open the row keeps its focus look, and
    // bSortOpen alone hides the sort text and the effects.
    const bool bIdle = !(Member->m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO) &&
                       Member->m_DismissDialogId < 0 && Member->m_LeaderDialogId < 0 &&
                       Member->m_MemberLeftId < 0;
    const int32 Length = int32(Member->m_FreeList.size());
    const bool bActive = Member->m_CursorArea == DAXPARTYMEMBER_AREA_FREE && bIdle;
    const bool bUnionWay = bActive && !Member->m_UnionList.empty();
    // Lit from the union area when there is something below to move to. Troopers count too, so an
    // empty free row does not by itself put the way down out.
    const bool bReserveWay = Member->m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS && bIdle &&
                             (Length > 0 || !Member->m_TrooperList.empty());
    const bool bPartyOut = Member->m_Mode == 1;
    const bool bSortOpen = (Member->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT) != 0;

    for (int32 Key : DAXMEMBERLEADERS_BACK_KEYS)
        DrawImageWidget(Canvas, Key);

    // Without the list widget this is 0, so the unit loop, which uses List untested, never runs.
    const int32 Visible = List ? std::max(List->m_ColumnCount, 0) : 0;
    int32 Gone = 0;
    if (Length == 0)
    {
        // The scroll position restarts at 0, so a row that fills again does not begin from an old
        // offset.
        m_FirstShown = 0;
        DrawWidgetText(Canvas, DAXMEMBERLEADERS_TEXT_EMPTY);
    }
    else
    {
        // The controller's own input sees a valid cursor next frame.
        Member->m_FreeCursor = std::clamp(Member->m_FreeCursor, 0, Length - 1);
        const int32 Cursor = Member->m_FreeCursor;
        // The previous first index goes in and the new one is stored, which is what lets the row
        // stay still while the cursor moves inside the window.
        m_FirstShown = DaxPartyMemberLeaders_Page(m_FirstShown, Cursor, Length, Visible);
        // Gone ends as the number of positions used, at most Visible. An entry that draws nothing
        // still counts, since its place in the row stays reserved.
        for (int32 I = 0; I < Visible && m_FirstShown + I < Length; ++I, ++Gone)
        {
            const int32 Index = m_FirstShown + I;
            const bool bCursor = Index == Cursor && Member->m_CursorArea == DAXPARTYMEMBER_AREA_FREE;
            const FVector2D Offset = List->GetCellShift(I, 0);
            if (bActive && bCursor)
            {
                // Drawn before the unit, so the plate and face of the same position lie over it.
                FPellMenuWidgetDraw Marker;
                if (PrepareWidget(DAXMEMBERLEADERS_KEY_MARKER, GetRootKey(), GMarkerFactor, Marker))
                {
                    Marker.X += Offset.X;
                    Marker.Y += Offset.Y;
                    DrawPreparedWidget(Canvas, Marker);
                }
            }
            DrawUnit(Canvas, I, Member->m_FreeList[size_t(Index)], bCursor, bActive, bPartyOut, Offset);
        }
    }

    if (List)
    {
        // The list's width serves as the pitch of one column: with a width of 80 and first index 3
        // the content offset is -240. The total is raised to at least Visible, so a short row
        // never reports less content than window.
        const float Pitch = List->Size.X;
        DrawHorizontalScrollBar(Canvas, DAXMEMBERLEADERS_KEY_ROOT, DAXMEMBERLEADERS_KEY_LIST,
                                std::max(Length, Visible), Visible, m_FirstShown,
                                -(Pitch * float(m_FirstShown)), 0.0f, 0.0f);
    }
    DrawImageWidget(Canvas, DAXMEMBERLEADERS_KEY_FRAME);
    // A row of one unit has no order to change, so the key is offered from two up.
    if (bActive && !bSortOpen && Length >= 2)
        DrawWidgetText(Canvas, DAXMEMBERLEADERS_TEXT_SORT);
    DrawWidgetText(Canvas, DAXMEMBERLEADERS_TEXT_CAPTION);
    DrawBitmapFontNumber(Canvas, DAXMEMBERLEADERS_KEY_COUNT, Length);

    const bool bOpen = GetState() == PELLWINDOW_OPEN && !bSortOpen;
    if (bOpen && bActive)
    {
        // The far end follows the last shown position.
        const FVector2D End =
            List ? List->GetCellShift(Gone, 0) - List->GetCellShift(DAXMEMBERLEADERS_END_COLUMN, 0)
                 : FVector2D(0.0f, 0.0f);
        // Effect 0 stays at its authored place. Effect 1 is moved by the distance from column 5 to
        // the column after the last used one: 3 units shift it two columns back, 5 leave it where
        // it is.
        PlaceWidgetEffect(0, DAXMEMBERLEADERS_EFFECT_KEYS[0]);
        PlaceWidgetEffect(1, DAXMEMBERLEADERS_EFFECT_KEYS[1], End.X, End.Y);
    }
    else
    {
        HideEffect(*this, 0);
        HideEffect(*this, 1);
    }
    if (bOpen && bUnionWay)
        PlaceWidgetEffect(2, DAXMEMBERLEADERS_EFFECT_KEYS[2]);
    else
        HideEffect(*this, 2);
    if (bOpen && bReserveWay)
        PlaceWidgetEffect(3, DAXMEMBERLEADERS_EFFECT_KEYS[3]);
    else
        HideEffect(*this, 3);
}

// Draws one unit as plate, then face, both moved by the same offset from their authored place.
// Position is the place on screen, not the index in the free list, so the material slots are
// reused as the row scrolls.
void UDaxMenuPartyMemberPanelLeaderList::DrawUnit(FCanvas* Canvas, int32 Position, int32 Unit, bool bCursor,
                                                  bool bActive, bool bPartyOut, const FVector2D& Offset)
{
    // An entry naming no row draws nothing at its place.
    const FUnitParamRow* Row =
        Unit >= 0 && Unit < PartyData_RowCount(PLANDTID_t_unit_param) ? PartyData_Character(Unit) : nullptr;
    if (!Row)
        return;
    const bool bEnabled = DaxPartyMember_CanChooseToLeave(Unit, bPartyOut);
    const FDaxMemberPlateLook Look = DaxPartyMemberLeaders_Look(bEnabled, bCursor, bActive, bPartyOut);

    FPellMenuWidgetDraw Plate;
    const FLinearColor PlateFactor(GPlateTint[0] * Look.PlateTint, GPlateTint[1] * Look.PlateTint,
                                   GPlateTint[2] * Look.PlateTint, Look.Alpha);
    if (PrepareWidget(DAXMEMBERLEADERS_KEY_PLATE, GetRootKey(), PlateFactor, Plate))
    {
        Plate.X += Offset.X;
        Plate.Y += Offset.Y;
        // Plates take the even slots and faces the odd ones, so position 2 uses 4 and 5. Sharing a
        // slot would let one unit's "saido" or face overwrite another's.
        const int32 Slot = 2 * Position;
        if (auto* Material = Cast<UMaterialInstanceConstant>(Plate.Surface))
        {
            UMaterialInstanceConstant* Copy = GetMaterialCopy(Slot, Material);
            Copy->SetScalarParameterValue(FName(TEXT("saido")), Look.PlateSaido);
            Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), Look.PlateAnim);
        }
        DrawPreparedWidget(Canvas, Plate, Slot);
    }

    FPellMenuWidgetDraw Face;
    const FLinearColor FaceFactor(Look.FaceTint, Look.FaceTint, Look.FaceTint, Look.Alpha);
    if (PrepareWidget(DAXMEMBERLEADERS_KEY_FACE, GetRootKey(), FaceFactor, Face))
    {
        Face.X += Offset.X;
        Face.Y += Offset.Y;
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        // The picture may be null here. The material branch passes it on as it is, while the
        // texture branch keeps the authored surface instead.
        UTexture2D* Picture = Menus ? Menus->GetFaceTexture(int32(Row->km_btl_pc_id)) : nullptr;
        const int32 Slot = 2 * Position + 1;
        if (auto* Material = Cast<UMaterialInstanceConstant>(Face.Surface))
        {
            UMaterialInstanceConstant* Copy = GetMaterialCopy(Slot, Material);
            Copy->SetTextureParameterValue(FName(TEXT("Face")), Picture);
            Copy->SetScalarParameterValue(FName(TEXT("saido")), Look.FaceSaido);
            Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), 0.0f);
        }
        else if (Picture)
            Face.Surface = Picture; // a texture widget shows the face itself
        DrawPreparedWidget(Canvas, Face, Slot);
    }
}
