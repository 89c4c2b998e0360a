// The union board's union card.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Keeps one union row's card in step with the board controller and paints it. SetUnion just stores
// the row; the next Draw sees that it differs from the row last built, rebuilds the name and
// command list, and writes the target values. Tick then walks the shown values toward those
// targets and moves the drawer and rise fractions, which the following Draw turns into vertical
// offsets. Texts and effects are made once, as soon as a scene is present, and are addressed
// afterwards by fixed entry numbers on which MakeContent and the drawing code must agree.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelUnionInfo)

namespace
{
constexpr const TCHAR* ARROW_PACKAGE = TEXT("MENU_9000_00_INTER");
constexpr const TCHAR* ARROW_DOWN = TEXT("ui_arrow_down_001");

// The colour table's rows by type slot (rows 0, 1 and 7).
constexpr int32 GTypeRows[3] = {0, 1, 7};

// Material copies by use.
enum : int32
{
    COPY_PLATE = 0,
    COPY_LIST_BACK = 1,
    COPY_VALUE_BACK = 2,
    COPY_VALUE_PART_1 = 4,
    COPY_VALUE_PART_2 = 5,
    COPY_VALUE_PART_3 = 6,
    COPY_TYPE_PLATE = 7,
    COPY_NO_MEMBERS = 8,  // 8 plate, 9 list back, 10 block under the list
    COPY_EMPTY_SLOT = 11, // 11 plate, 12 list back, 13 block under the list
};

// Indexed directly by command id, so the order here has to follow the DAXPARTYBOARD_CMD values.
const TCHAR* const GCommandLabels[] = {TEXT("cmd_make_union"), TEXT("cmd_check_union_member"),
                                       TEXT("cmd_change_formation"), TEXT("cmd_change_union_member"),
                                       TEXT("cmd_disband_union")};

// Turns a colour table row into an index for the three-entry type colour arrays: 0 gives 0, 1
// gives 1, and any other row, such as 7, gives 2. The result is in range whatever row comes in.
int32 TypeSlot(int32 Row)
{
    return Row == 0 ? 0 : Row == 1 ? 1 : 2;
}

// Tells a text with content from one that merely exists: a sequence whose first code is already an
// end mark counts as empty, as does one too short to read a code from. Callers put the blank text
// in its place.
bool HoldsCodes(const FPellCodes& Codes)
{
    if (Codes.size() < 2)
        return false;
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First != PELLCODE_StreamEnd && First != PELLCODE_MessageEnd;
}

// A range test, so it depends on the editing states being numbered without a break from FORMATION
// to SPECIAL_NOTICE; a state inserted between them becomes an edit mode here.
bool IsEditMode(uint8 Mode)
{
    return Mode >= DAXPARTYBOARD_STATE_FORMATION && Mode <= DAXPARTYBOARD_STATE_SPECIAL_NOTICE;
}

// Moves linearly and clamps to 0 and 1, so a long frame cannot overshoot. At the card's rate of 8
// a second a full travel takes 0.125 seconds.
void MoveToward(float& Value, bool bUp, float Step)
{
    Value = bUp ? std::min(1.0f, Value + Step) : std::max(0.0f, Value - Step);
}
} // namespace

EDaxBoardCard DaxPartyBoardInfo_CardOf(int32 UnionRow)
{
    // The range is checked before the row is fetched, so -1, the card's starting row, ends here as
    // an empty slot.
    if (UnionRow < 0 || UnionRow >= PartyData_RowCount(PLANDTID_t_union_param))
        return EDaxBoardCard::EmptySlot;
    const FUnionParamRow* U = PartyData_Union(UnionRow);
    if (!U || U->km_enable == 0)
        return EDaxBoardCard::EmptySlot;
    // An enabled row whose first character id is negative has no leader, which makes it NoMembers
    // and not an empty slot. Formed therefore guarantees a non-null row, and Draw relies on that.
    return U->km_charcter_id0 >= 0 ? EDaxBoardCard::Formed : EDaxBoardCard::NoMembers;
}

const TCHAR* DaxPartyBoardInfo_CommandLabel(int32 Command)
{
    return Command >= 0 && Command < int32(std::size(GCommandLabels)) ? GCommandLabels[Command] : nullptr;
}

// Gives one flag per command in list order, so a flag can be looked up by its drawer row. With one
// formation and three reserve units, the list make, change formation gives 1, 0, since changing
// needs a second formation.
TArray<int32> DaxPartyBoardInfo_HighlightFlags(const TArray<uint8>& Commands, int32 Formations, int32 Reserve)
{
    TArray<int32> Flags;
    Flags.reserve(5);
    for (uint8 Command : Commands)
    {
        if (Command == DAXPARTYBOARD_CMD_MAKE)
            Flags.push_back(Formations > 0 && Reserve > 0 ? 1 : 0);
        else if (Command == DAXPARTYBOARD_CMD_FORMATION)
            Flags.push_back(Formations > 1 ? 1 : 0);
        else
            Flags.push_back(1);
    }
    return Flags;
}

void DaxPartyBoardInfo_StepValue(float& Shown, float Target, float DeltaSeconds)
{
    const float Distance = Target - Shown;
    // The speed falls with the distance, and the floor of 20 a second takes over below a distance
    // of 2.5, so the tail does not crawl. From 0 to 1000 with ticks of 0.1 seconds the value goes
    // 800, 960, 992, 998.4, and then lands, because the last step of 2 exceeds the remaining 1.6.
    const float Step = std::max(20.0f, 8.0f * std::fabs(Distance)) * DeltaSeconds;
    if (Step >= std::fabs(Distance))
        Shown = Target;
    else
        Shown += Distance > 0.0f ? Step : -Step;
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::Init()
{
    // Once the window carries the initialised flag, a further call leaves values and content as
    // they are.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    m_TargetValues.fill(0.0f);
    m_ShownValues.fill(0.0f);
    m_CommandEnabled.clear();
    m_CommandEnabled.shrink_to_fit();
    const UPellMenuData* Types =
        UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix(), TEXT("union_type"));
    // Columns 0 and 2 of the colour table are kept: the first tints the type plate, the second the
    // number plate.
    for (size_t I = 0; I < std::size(GTypeRows); ++I)
    {
        TypeColours1[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 0);
        TypeColours3[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 2);
    }
    // Does nothing if no scene is attached yet; AttachScene then makes the content.
    MakeContent();
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeContent();
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::MakeContent()
{
    // Init and AttachScene both come through here. Leaving without a scene keeps the flag false so
    // that the later call can still do the work, while the flag set below stops texts and effects
    // from being made twice.
    if (bContentMade || !UIScene)
        return;
    bContentMade = true;
    // The command texts, made with a command's text and then blanked.
    const FPellCodes Blank = PellMenuScreen_BlankText();
    const FPellCodes Make = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, GCommandLabels[0]);
    for (int32 I = 0; I < DAXBOARDINFO_COMMAND_TEXTS; ++I)
        if (DaxPartyTopInfo_CreateTextAt(*this, I, DAXBOARDINFO_KEY_COMMAND_TEXT, UPellUITextBox::StaticClass(),
                                         &Make) >= 0)
            SetText(I, Blank);
    // Entry 4 stays empty.
    const FPellCodes Empty = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("empty_slot_text"));
    // The name and the creating text share one widget and therefore one place on the card; Draw
    // shows one or the other. Both start with the empty slot text.
    DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDINFO_TEXT_NAME, DAXBOARDINFO_KEY_NAME,
                                 UPellUITextBox::StaticClass(), &Empty);
    DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDINFO_TEXT_CREATING, DAXBOARDINFO_KEY_NAME,
                                 UPellUITextBox::StaticClass(), &Empty);
    FPellCodes Creating;
    // If the sheet has no such entry, the empty slot text set above stays. An entry that is found
    // but holds no codes is shown as blank.
    if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("creating_union"), Creating))
        SetText(DAXBOARDINFO_TEXT_CREATING, HoldsCodes(Creating) ? Creating : Blank);
    for (size_t I = 0; I < std::size(DAXBOARDINFO_LABEL_KEYS); ++I)
        DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDINFO_TEXT_SLOT_LABEL + int32(I), DAXBOARDINFO_LABEL_KEYS[I],
                                     UPellUIText::StaticClass());
    // Effect pairs: the widget's own effect rises, the down arrow falls.
    for (int32 K = 0; K < DAXPARTYBOARD_VALUES; ++K)
    {
        // Value K owns effect entries 2K and 2K + 1, for example 6 and 7 for value 3. DrawMarkers
        // picks by the same formula, so the two must change together.
        CreateWidgetEffect(2 * K, DAXBOARDINFO_EFFECT_KEYS[K]);
        MakeDownArrow(2 * K + 1);
    }
    // The height of the drawer's background decides how far the value block travels in Draw; the
    // default stands in when the scene lacks that widget.
    m_CommandListHeight = DAXBOARDINFO_DEFAULT_LIST_HEIGHT;
    if (const UUIObject* Back = FindChildWidget(DAXBOARDINFO_KEY_LIST_BACK))
        m_CommandListHeight = Back->Size.Y;
}

// Builds the falling arrow by hand, because its particle system comes from a fixed package and not
// from the widget. The component is left in OwnedEffects, where PlaceWidgetEffect can reach it by
// entry number.
void UDaxMenuPartyUnionBoardPanelUnionInfo::MakeDownArrow(int32 Index)
{
    // The list has to grow before the reference to the entry is taken, since a resize may move the
    // elements and leave the reference dangling.
    if (OwnedEffects.size() <= size_t(Index))
        OwnedEffects.resize(size_t(Index) + 1);
    AActor* Actor = PellUI_GetEffectActor();
    FOwnedEffect& Entry = OwnedEffects[size_t(Index)];
    // An earlier component in this entry is detached from its actor and released first, so that
    // replacing it does not leave the old one attached.
    if (Entry.Component)
    {
        if (AActor* Holder = Entry.Component->GetOwner())
            Holder->DetachComponent(Entry.Component);
        Entry.Component->ReleaseVFX();
        Entry = {};
    }
    UParticleSystem* System = LoadObject<UParticleSystem>(ARROW_PACKAGE, ARROW_DOWN);
    if (!System)
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UVFXParticleSystem)"), ARROW_DOWN);
    // Without an actor to hold the component the entry stays empty.
    if (!Actor)
        return;
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return;
    // Auto activation is turned off before the component is attached; otherwise attaching could
    // start the arrow at once, although no value has changed.
    Component->bAutoActivate = false;
    Component->SetTemplate(System);
    Component->VFXFlags |= PSCFLAG_TreatAsCanvasEffect;
    Component->SetDisp2(false, false);
    Actor->AttachComponent(Component);
    Entry.Component = Component;
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::SetUnion(int32 Union, int32 Force)
{
    m_Union = Union;
    // A forced rebuild works by making the shown row differ from the wanted one. Forcing row 5
    // stores -1; forcing row -1 has to store -2, since -1 would compare equal in Draw and nothing
    // would be rebuilt.
    if (Force)
        m_ShownUnion = Union == -1 ? -2 : -1;
}

bool UDaxMenuPartyUnionBoardPanelUnionInfo::HasText(int32 Index) const
{
    return DaxPartyTopInfo_HasText(*this, Index);
}

// A text entry that was not made is skipped silently, so callers need no check of their own.
void UDaxMenuPartyUnionBoardPanelUnionInfo::SetText(int32 Index, const FPellCodes& Codes)
{
    if (HasText(Index))
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle, Codes);
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    // While the window is closed or has no controller, the values, the drawer and the rise stay
    // where they are.
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    const uint8 Mode = Ctrl->CurrentState;
    for (int32 K = 0; K < DAXPARTYBOARD_VALUES; ++K)
    {
        // While unions are being browsed or the command menu is up, the numbers jump straight to
        // the selected union's values; in the other states they count. The targets are the ones
        // the last Draw wrote.
        if (Mode == DAXPARTYBOARD_STATE_UNIONS || Mode == DAXPARTYBOARD_STATE_COMMANDS)
            m_ShownValues[size_t(K)] = m_TargetValues[size_t(K)];
        else
            DaxPartyBoardInfo_StepValue(m_ShownValues[size_t(K)], m_TargetValues[size_t(K)], DeltaSeconds);
    }
    const int32 Flags = Ctrl->m_BoardFlags;
    const bool bBrowsing = (Flags & DAXPARTYBOARD_BROWSING) != 0;
    // Browsing or an open sort closes the drawer whatever the state is. Member check and disband
    // keep it open, so the command list stays visible behind those steps.
    const bool bOpen = !bBrowsing && !(Flags & DAXPARTYBOARD_SORT_OPEN) &&
                       (Mode == DAXPARTYBOARD_STATE_COMMANDS || Mode == DAXPARTYBOARD_STATE_MEMBER_CHECK ||
                        Mode == DAXPARTYBOARD_STATE_DISBAND);
    MoveToward(m_CommandOpen, bOpen, DAXBOARDINFO_OPEN_RATE * DeltaSeconds);
    // Browsing both closes the drawer and raises the card, and the two fractions run at the same
    // rate.
    const bool bLift = Mode == DAXPARTYBOARD_STATE_FORMATION || Mode == DAXPARTYBOARD_STATE_PLACEMENT || bBrowsing;
    MoveToward(m_Lift, bLift, DAXBOARDINFO_OPEN_RATE * DeltaSeconds);
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::Rebuild(UDaxMenuPartyUnionBoardCtrl& Ctrl)
{
    // Stored first, because the lines below build from the shown row and Draw takes the difference
    // between the two rows as its signal to rebuild.
    m_ShownUnion = m_Union;
    if (DaxPartyBoardInfo_CardOf(m_ShownUnion) == EDaxBoardCard::Formed)
    {
        // The top screen's rule: the leader's name into the "union_name" tag,
        // then the suffix pattern expanded with it.
        const FPellCodes Name = DaxPartyTopUnion_Name(m_ShownUnion);
        SetText(DAXBOARDINFO_TEXT_NAME, HoldsCodes(Name) ? Name : PellMenuScreen_BlankText());
    }
    else
        SetText(DAXBOARDINFO_TEXT_NAME, DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("empty_slot_text")));
    // The controller's list has to be rebuilt before the flags are derived from it, or they would
    // belong to the previous union's commands. The flags also freeze the formation and reserve
    // counts of this moment; SetUnion with Force refreshes them.
    Ctrl.RebuildCommandList();
    m_CommandEnabled = DaxPartyBoardInfo_HighlightFlags(Ctrl.m_CommandList, int32(Ctrl.m_FormationList.size()),
                                                        int32(Ctrl.m_ReserveList.size()));
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::SetCommandTexts(const UDaxMenuPartyUnionBoardCtrl& Ctrl)
{
    const int32 Count = int32(Ctrl.m_CommandList.size());
    // Runs on each draw and not just on a rebuild, so the texts follow the controller's present
    // list. Entries past its end, or with an unknown command id, are blanked so that no old label
    // remains.
    for (int32 I = 0; I <= DAXBOARDINFO_COMMAND_TEXTS; ++I)
    {
        if (!HasText(I))
            continue;
        const TCHAR* Label = I < Count ? DaxPartyBoardInfo_CommandLabel(Ctrl.m_CommandList[size_t(I)]) : nullptr;
        SetText(I, Label ? DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, Label) : PellMenuScreen_BlankText());
    }
}

bool UDaxMenuPartyUnionBoardPanelUnionInfo::DrawImage(FCanvas* Canvas, int32 Key, int32 Slot,
                                                      const FLinearColor& Factor, float ShiftY, float HeightScale,
                                                      float Saido)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !PrepareWidget(Key, GetRootKey(), Factor, Draw))
        return false;
    // The shift is added after the widget has been prepared, and the height is scaled without
    // touching Y, so a partly open list background keeps its Y position.
    Draw.Y += ShiftY;
    Draw.Height *= HeightScale;
    auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface);
    // The parameter goes to the slot's own copy of the material. The default of -1 for Saido
    // leaves it untouched, and a surface that is no such material instance is drawn without a copy
    // slot.
    if (Material && Slot >= 0 && Saido >= 0.0f)
        if (UMaterialInstanceConstant* Copy = GetMaterialCopy(Slot, Material))
            Copy->SetScalarParameterValue(FName(TEXT("saido")), Saido);
    return DrawPreparedWidget(Canvas, Draw, Material ? Slot : -1);
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::Draw(FCanvas* Canvas)
{
    // Comes before the early returns, so markers placed by an earlier draw go away even when the
    // panel is no longer active. DrawMarkers switches on again just those that are needed.
    HideWidgetEffects();
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    if (m_Union != m_ShownUnion)
        Rebuild(*Ctrl);
    SetCommandTexts(*Ctrl);
    m_CommandCount = int32(Ctrl->m_CommandList.size());

    const EDaxBoardCard Card = DaxPartyBoardInfo_CardOf(m_ShownUnion);
    // Clearing first makes an empty slot count down to zero instead of keeping the previous
    // union's targets. A union without members still gets its computed values.
    m_TargetValues.fill(0.0f);
    if (Card != EDaxBoardCard::EmptySlot)
    {
        const auto Values = DaxPartyBoard_UnionValues(m_ShownUnion);
        for (size_t K = 0; K < Values.size(); ++K)
            m_TargetValues[K] = float(Values[K]);
    }

    const uint8 Mode = Ctrl->CurrentState;
    // The scene is laid out for a drawer of four rows, each worth a quarter. Four commands fully
    // open give 1 and no shift; two give 0.5 and, at the default height of 128, pull the value
    // block up by 64; a closed drawer pulls it up by the whole 128.
    const float Open = float(m_CommandCount) * m_CommandOpen * 0.25f;
    const float Shift = (Open - 1.0f) * m_CommandListHeight;
    const float Lift = -DAXBOARDINFO_LIFT * m_Lift;
    const FUnionParamRow* U = Card == EDaxBoardCard::Formed ? PartyData_Union(m_ShownUnion) : nullptr;
    // The stored menu position counts from 0 and is shown from 1. The value -1 stands for no
    // number, which also applies while a slot that was not enabled in the snapshot is being
    // edited.
    int32 Number = U ? int32(U->km_menu_sort_id) + 1 : -1;
    if (IsEditMode(Mode) && Ctrl->m_Snapshot.Enable == 0)
        Number = -1;

    if (Card == EDaxBoardCard::Formed)
    {
        const float* T = U->km_union_type == 1 ? DAXBOARDINFO_GUEST_TINT : DAXBOARDINFO_NORMAL_TINT;
        const FLinearColor Tint(T[0], T[1], T[2], 1.0f);
        const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
        // Both the present and the requested state must be edit modes, so the comparison ends as
        // soon as the board asks to leave editing. DrawMarkers is called under the same condition.
        const bool bCompare = IsEditMode(Mode) && IsEditMode(Ctrl->RequestedState) && Ctrl->m_Snapshot.Enable == 1;
        auto Value = [&](int32 K)
        {
            const int32 Shown = int32(m_ShownValues[size_t(K)]);
            const int32 Target = int32(m_TargetValues[size_t(K)]);
            const int32 Saved = Ctrl->m_Snapshot.Values[size_t(K)];
            // The tint compares the target with the saved value, not the number still counting.
            // With 100 saved, a target of 120 and 110.6 shown, 110 is drawn and is already in the
            // blue of a gain; a loss is drawn in red.
            FLinearColor Factor = White;
            if (bCompare && Target > Saved)
                Factor = FLinearColor(0.5f, 1.0f, 3.0f, 1.0f);
            else if (bCompare && Target < Saved)
                Factor = FLinearColor(3.0f, 0.5f, 0.5f, 1.0f);
            DrawBitmapFontNumber(Canvas, DAXBOARDINFO_VALUE_KEYS[K], Shown, Factor, 0.0f, Shift + Lift);
        };
        auto Text = [&](int32 Index, float Y) { DrawWidgetText(Canvas, Index, 0.0f, Y); };
        const int32 Type = TypeSlot(DaxPartyTopUnion_TypeRow(m_ShownUnion));

        // The calls run from back to front, so their order decides what covers what. The plate,
        // name and number move with the rise alone, while the value block also follows the drawer
        // through Shift.
        DrawImage(Canvas, DAXBOARDINFO_KEY_PLATE, COPY_PLATE, Tint, Lift, 1.0f, 1.0f);
        if (Open > 0.0f)
            DrawImage(Canvas, DAXBOARDINFO_KEY_LIST_BACK, COPY_LIST_BACK, Tint, Lift, Open, 1.0f);
        DrawImage(Canvas, DAXBOARDINFO_KEY_VALUE_BACK, COPY_VALUE_BACK, Tint, Shift + Lift, 1.0f, 1.0f);
        for (int32 Key : {15, 14, 13})
            DrawImage(Canvas, Key, -1, White, Shift + Lift);
        // Values are drawn in three stages between their background pieces; texts 10, 9 and 8 are
        // the labels of values 2, 1 and 0.
        for (int32 K = 3; K < DAXPARTYBOARD_VALUES; ++K)
            Value(K);
        DrawImage(Canvas, 257, COPY_VALUE_PART_1, White, Shift + Lift);
        DrawImage(Canvas, 258, COPY_VALUE_PART_2, White, Shift + Lift);
        for (int32 Index : {14, 13, 12, 11})
            Text(Index, Shift + Lift);
        DrawImage(Canvas, 267, COPY_VALUE_PART_3, White, Shift + Lift);
        Value(2);
        Text(10, Shift + Lift);
        Value(1);
        Text(9, Shift + Lift);
        DrawImage(Canvas, DAXBOARDINFO_KEY_TYPE_PLATE, COPY_TYPE_PLATE, TypeColours1[size_t(Type)], Shift + Lift);
        Value(0);
        Text(8, Shift + Lift);
        Text(Mode == DAXPARTYBOARD_STATE_FORMATION ? DAXBOARDINFO_TEXT_CREATING : DAXBOARDINFO_TEXT_NAME, Lift);
        if (Number != -1)
        {
            DrawImage(Canvas, DAXBOARDINFO_KEY_NUMBER_PLATE, -1, TypeColours3[size_t(Type)], Lift);
            DrawBitmapFontNumber(Canvas, DAXBOARDINFO_KEY_NUMBER, Number, White, 0.0f, Lift);
        }
    }
    else
    {
        const bool bEmpty = Card == EDaxBoardCard::EmptySlot;
        // The two cards without a leader use the same three widgets but separate runs of material
        // copies: 8 to 10 without members, 11 to 13 for an empty slot.
        const int32 Base = bEmpty ? COPY_EMPTY_SLOT : COPY_NO_MEMBERS;
        const float* T = DAXBOARDINFO_NORMAL_TINT;
        const FLinearColor Tint = bEmpty ? FLinearColor(1.0f, 1.0f, 1.0f, 1.0f) : FLinearColor(T[0], T[1], T[2], 1.0f);
        const float Saido = bEmpty ? 0.0f : 1.0f;
        DrawImage(Canvas, DAXBOARDINFO_KEY_PLATE, Base, Tint, Lift, 1.0f, Saido);
        if (Open > 0.0f)
            DrawImage(Canvas, DAXBOARDINFO_KEY_LIST_BACK, Base + 1, Tint, Lift, Open, Saido);
        DrawImage(Canvas, DAXBOARDINFO_KEY_UNDER_LIST, Base + 2, Tint, Shift + Lift, 1.0f, Saido);
        // An empty slot shows the creating text through all of the editing; a union without
        // members shows it just while the formation is chosen.
        const bool bCreating = bEmpty ? IsEditMode(Mode) : Mode == DAXPARTYBOARD_STATE_FORMATION;
        DrawWidgetText(Canvas, bCreating ? DAXBOARDINFO_TEXT_CREATING : DAXBOARDINFO_TEXT_SLOT_LABEL, 0.0f, Lift);
    }

    DrawCommandRows(Canvas, *Ctrl, Lift);
    DrawMenuCursor(*Ctrl, Lift);
    if (Card == EDaxBoardCard::Formed && IsEditMode(Mode) && IsEditMode(Ctrl->RequestedState) &&
        Ctrl->m_Snapshot.Enable == 1)
        DrawMarkers(Shift, Lift, *Ctrl);
}

void UDaxMenuPartyUnionBoardPanelUnionInfo::DrawMarkers(float Shift, float Lift, const UDaxMenuPartyUnionBoardCtrl& Ctrl)
{
    for (int32 K = 0; K < DAXPARTYBOARD_VALUES; ++K)
    {
        const int32 Target = int32(m_TargetValues[size_t(K)]);
        const int32 Saved = Ctrl.m_Snapshot.Values[size_t(K)];
        if (Target == Saved)
            continue;
        // Only the marker of the change is switched on (all were hidden first).
        const int32 Entry = Target > Saved ? 2 * K : 2 * K + 1;
        PlaceWidgetEffect(Entry, DAXBOARDINFO_EFFECT_KEYS[K], 0.0f, Shift + Lift);
    }
}
