/*
 * Shows what units gained in battle, line by line, in a stack of windows with one window for each
 * run of log rows of the same unit. The controller turns the growth log into lists, opens a window
 * for the current list, and moves on when that window's GetProgress gives 1. Each window steps its
 * own lines by time or key, adding a row for a new line until the rows are full and then
 * scrolling. List K and window K belong together, and a list's screen effects pass to its window
 * once that has started. Init must come before Start in both classes, because the row height and
 * effect template are read from the scene's widgets.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleGrowthWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <array>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleGrowth)
IMPLEMENT_CLASS(UPellBattleGrowthController)

namespace
{
// Widgets of the results scene.
constexpr int32 W_START = 27;
constexpr int32 W_MAIN = 82; // also the container every position is summed to
constexpr int32 W_END = 26;
constexpr int32 W_LIST = 4;
constexpr int32 W_FACE = 13;
constexpr int32 W_NAME = 12;
constexpr int32 W_PLATE = 86;
constexpr int32 W_ROW_TEXT = 87;
constexpr int32 W_ROW_EFFECT = 25;

constexpr uint8 GROWTH_LAYER = 4;
constexpr uint8 GROWTH_FRAME_STYLE = 2;
// Shown at once: past any opening animation.
constexpr float GROWTH_OPENED_TIMER = 100000.0f;

// "t_unit_battle_growth_log": unit (-1 free), message row, gained key, flags.
constexpr int32 LOG_UNIT = 0;
constexpr int32 LOG_MESSAGE = 2;
constexpr int32 LOG_KEY = 4;
constexpr int32 LOG_FLAGS = 8;
// The flags byte sits at offset 8, so a row must hold 9 bytes before all four fields can be read.
constexpr int32 LOG_ROW_BYTES = 9;
constexpr uint8 LOG_SPECIAL = 0x1;
// "t_unit_param": the unit's battle character (16-bit).
constexpr int32 UNIT_BATTLE_CHARACTER = 6;

// The sheets a gained key may name.
constexpr std::array<int32, 5> GAINED_WORD_SHEETS = {
    QuorPlanSheet::word_battle_action, QuorPlanSheet::word_equipment, QuorPlanSheet::word_phrase,
    QuorPlanSheet::word_unit_class, QuorPlanSheet::word_unit_unique_parameter};

constexpr std::array<int32, 3> LAYER_TYPES = {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN,
                                              PELLWINDOW_LAYER_END};

FBattleFunctionRef GGetMagicChanceSkill{"Script_SkillGrowth_MagicChance_GetSkill", 1};

// Without a menu manager this gives 0, so a plain line's time and the last window's end wait are
// both over at the first check.
float _DefineSeconds(int32 Row)
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(Row) : 0.0f;
}

// A negative battle character plays nothing; BuildLists stores -1 for a unit that has no parameter
// row.
void _PlayVoice(int32 Kind, int32 BattleCharacter)
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance(); Menus && BattleCharacter >= 0)
        Menus->PlayVoice(Kind, BattleCharacter);
}

void _SetEffectShown(UParticleSystemComponent* Effect, bool bShown)
{
    if (Effect)
        Effect->SetDisp2(bShown, true);
}

void _BindLayers(UPellGeneralWindow& Window)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_START)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_MAIN)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_END)));
}

void _TakeScene(UPellGeneralWindow& Window)
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(PELLGROWTH_SCENE);
}

// The entries themselves stay in the list, so callers clear the list afterwards to leave no entry
// behind with a released effect.
void _ReleaseEffects(FPellGrowthList& List)
{
    for (FPellGrowthEntry& Line : List)
        PellBattle_ReleaseScreenEffect(Line.m_Effect);
}

// Leaves m_Effect alone: effects have to be released separately.
void _ClearTexts(FPellGrowthList& List)
{
    for (FPellGrowthEntry& Line : List)
    {
        Line.m_Face = nullptr;
        Line.m_Name.clear();
        Line.m_Message.clear();
    }
}

// Entries hold plain pointers, so both classes report faces and effects here to keep the garbage
// collector from taking them while a list still uses them.
void _AddReferences(const FPellGrowthList& List, TArray<UObject*>& Out)
{
    for (const FPellGrowthEntry& Line : List)
    {
        if (Line.m_Face)
            Out.push_back(Line.m_Face);
        if (Line.m_Effect)
            Out.push_back(Line.m_Effect);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Growth window

void UPellBattleGrowth::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Init stores a null template when the scene has no effect widget, hence the test.
    for (UParticleSystem* Template : m_EffectTemplates)
        if (Template)
            Out.push_back(Template);
    _AddReferences(m_Entries, Out);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
}

void UPellBattleGrowth::FinishDestroy()
{
    // Covers a window destroyed without passing through OnRemove; after OnRemove the list is
    // already empty and nothing is released twice.
    _ReleaseEffects(m_Entries);
    m_Entries.clear();
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleGrowth::Init()
{
    // A second Init would otherwise add another template to m_EffectTemplates.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetLayer(GROWTH_LAYER);
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = GROWTH_FRAME_STYLE;
    _TakeScene(*this);
    _BindLayers(*this);
    const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(W_ROW_EFFECT));
    m_EffectTemplates.push_back(Vfx ? Vfx->m_Template : nullptr);
}

// A missing list widget gives 0, and then the moves of the bottom edges have no effect.
float UPellBattleGrowth::GetRowHeight()
{
    const UUIObject* List = FindChildWidget(W_LIST);
    return List ? List->Size.Y : 0.0f;
}

int32 UPellBattleGrowth::GetShownRows() const
{
    return m_Entries.empty() ? 0 : m_Current - m_FirstRow + 1;
}

// A positive amount makes the window taller, a negative one shorter. All three layers move
// together so that the opening, main and closing shapes keep the same height.
void UPellBattleGrowth::MoveBottomEdges(float Amount)
{
    for (int32 Type : LAYER_TYPES)
        MoveLayerEdge(Type, PELLWINDOW_EDGE_BOTTOM, Amount);
}

// Releases each effect before its entry is erased, since the entry holds the pointer. m_Current
// and m_FirstRow are not adjusted here; that is left to the caller.
void UPellBattleGrowth::RemoveLines(int32 Count)
{
    Count = std::clamp(Count, 0, int32(m_Entries.size()));
    for (int32 I = 0; I < Count; ++I)
        PellBattle_ReleaseScreenEffect(m_Entries[size_t(I)].m_Effect);
    m_Entries.erase(m_Entries.begin(), m_Entries.begin() + Count);
}

// Takes a copy of the list, effect pointers included, so the giver has to drop its own pointers
// afterwards. The edge move is relative and counts on the edges standing at the full height of
// PELLGROWTH_ROWS rows.
void UPellBattleGrowth::SetEntries(const FPellGrowthList& List)
{
    m_Current = 0;
    m_FirstRow = 0;
    m_Character = -1;
    RemoveLines(int32(m_Entries.size()));
    m_Flags &= ~(PELLGROWTH_ADVANCE | PELLGROWTH_AT_END | PELLGROWTH_DONE);
    m_EndTime = 0.0f;
    // One row shows; each new line adds one.
    MoveBottomEdges(-float(PELLGROWTH_ROWS - 1) * GetRowHeight());
    m_Entries = List;
    if (m_Entries.empty())
        m_Flags |= PELLGROWTH_DONE;
    else
        m_Character = m_Entries.front().m_Character;
}

void UPellBattleGrowth::Start(const FPellGrowthList& List, bool bLast)
{
    SetEntries(List);
    // An empty list is finished already: the window is not opened, and the front entry read below
    // is sure to exist.
    if (m_Flags & PELLGROWTH_DONE)
        return;
    SetState(PELLWINDOW_OPENING);
    m_PlayerInput = PellWindow_FindInput();
    PellWindow_PlaySound(PELLGROWTH_SOUND_OPEN);
    _PlayVoice(PELLGROWTH_VOICE_OPEN, m_Entries.front().m_BattleCharacter);
    // Only the last window of the stack holds its final line for the end wait; the others finish
    // as soon as their end is noticed.
    m_Flags = bLast ? (m_Flags | PELLGROWTH_LAST) : (m_Flags & ~PELLGROWTH_LAST);
}

// Takes one row off the top and gives 1, or gives 0 when fewer than two rows show, so the current
// line is never dropped. With m_FirstRow 2 and m_Current 5, three entries go, m_Current becomes 2,
// and four rows become three.
int32 UPellBattleGrowth::DropOldestEntry()
{
    if (GetShownRows() < 2)
        return 0;
    // The lines scrolled out above the rows go with the oldest shown one.
    const int32 Count = m_FirstRow + 1;
    RemoveLines(Count);
    m_Current -= Count;
    m_FirstRow = 0;
    MoveBottomEdges(-GetRowHeight());
    return 1;
}

// 0 while lines are still running, 1 when finished with entries, 2 when finished without any. The
// controller moves on only at 1.
int32 UPellBattleGrowth::GetProgress() const
{
    if (!(m_Flags & PELLGROWTH_DONE))
        return 0;
    return m_Entries.empty() ? 2 : 1;
}

// Tick calls this on each tick spent in the closed state, so its steps must stand being repeated.
void UPellBattleGrowth::OnRemove()
{
    _ClearTexts(m_Entries);
    RemoveLines(int32(m_Entries.size()));
    m_EffectTemplates.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellBattleGrowth::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsActive() && !(m_Flags & PELLGROWTH_DONE))
    {
        // Keys count only once the window is fully open, while the line timers below also run in
        // other active states.
        if (State == PELLWINDOW_OPEN)
        {
            if (PellWindow_IsVKeyTrg(m_PlayerInput, PELLKEY_DECIDE) ||
                PellWindow_IsVKeyRpt(m_PlayerInput, PELLKEY_CANCEL))
                m_Flags |= (m_Flags & PELLGROWTH_AT_END) ? PELLGROWTH_DONE : PELLGROWTH_ADVANCE;
            // With an end wait of 2.0 seconds and ticks of 0.5, the fourth tick here finishes the
            // last window, unless a key does so earlier.
            if (m_Flags & PELLGROWTH_AT_END)
            {
                if (!(m_Flags & PELLGROWTH_LAST))
                    m_Flags |= PELLGROWTH_DONE;
                else if ((m_EndTime += DeltaSeconds) >= _DefineSeconds(PELLGROWTH_DEFINE_END_WAIT))
                    m_Flags |= PELLGROWTH_DONE;
            }
        }
        // This still runs after the end is reached: m_Current stays on the last line, and a
        // further NextLine merely sets PELLGROWTH_AT_END again.
        if (m_Current >= 0 && m_Current < int32(m_Entries.size()))
            StepCurrentLine(DeltaSeconds);
        // A key press is good for one tick, so it cannot skip two lines. At the end the flag is
        // kept, because the controller reads it to learn that a key ended the last line and then
        // skips the next window's opening.
        if (!(m_Flags & PELLGROWTH_AT_END))
            m_Flags &= ~PELLGROWTH_ADVANCE;
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// A special line has two phases: first its effect alone, then its message once
// PELLGROWTH_ENTRY_SPECIAL is cleared. A plain line has only the second.
void UPellBattleGrowth::StepCurrentLine(float DeltaSeconds)
{
    FPellGrowthEntry& Line = m_Entries[size_t(m_Current)];
    const bool bSpecial = (Line.m_Flags & PELLGROWTH_ENTRY_SPECIAL) != 0;
    // m_Shown is still 0 only before the line's first step, so the sound and the effect start
    // once, when the line's turn comes.
    if (bSpecial && Line.m_Shown == 0.0f)
    {
        PellWindow_PlaySound(PELLGROWTH_SOUND_SPECIAL);
        PellBattle_RestartScreenEffect(Line.m_Effect);
    }
    Line.m_Shown += DeltaSeconds;
    if (bSpecial && (Line.m_Shown >= PELLGROWTH_SPECIAL_SECONDS || (m_Flags & PELLGROWTH_ADVANCE)))
    {
        // Clearing the flag is what lets Draw show the message. Character 0 goes through the
        // magic-chance choice first, and StepMagicChance clears the flag when that is made.
        if (Line.m_Character != 0)
        {
            Line.m_Flags &= ~PELLGROWTH_ENTRY_SPECIAL;
            _PlayVoice(PELLGROWTH_VOICE_SPECIAL, Line.m_BattleCharacter);
        }
        else
            StepMagicChance(Line);
    }
    // NextLine may erase entries, so Line must not be used after this call. After StepMagicChance
    // the advance flag is clear and m_Shown is back at PELLGROWTH_SPECIAL_SECONDS, so only a line
    // time of 0 would end the line here at once.
    if (Line.m_Shown >= Line.m_Duration || (m_Flags & PELLGROWTH_ADVANCE))
        NextLine();
}

// Called on each tick while character 0's special line waits. It opens the choice if needed, polls
// it, and on a decision fills in the texts that BuildLists left blank. With no choice window the
// line counts as decided with no action, so the sequence cannot hang.
void UPellBattleGrowth::StepMagicChance(FPellGrowthEntry& Line)
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    UPellBattleMagicChance* Chance = Menu ? Menu->GetMagicChance() : nullptr;
    bool bDecided = true;
    int32 Action = -1;
    if (Chance)
    {
        // A chance hidden by an earlier line of the battle opens anew.
        const int32 ChanceState = Chance->GetState();
        if (!Chance->IsOpen() || ChanceState == PELLWINDOW_HIDING || ChanceState == PELLWINDOW_HIDDEN)
        {
            Chance->CreatePanels();
            _SetEffectShown(Line.m_Effect, false);
        }
        bDecided = Chance->IsDecided();
        if (bDecided)
            Action = Chance->GetCursorAction();
    }
    else
        GLog->Logf(NAME_Warning, TEXT("Growth line %d: no magic-chance window; it goes on without a skill"),
                   Line.m_LogRow);
    if (bDecided)
    {
        // A choice with no skill under the cursor gives none.
        int32 Ignored = 0;
        // The skill call comes before FillEntryTexts, so the log row is read only after the choice
        // has been handed on.
        if (Action >= 0)
            GGetMagicChanceSkill.Call(Ignored, Action);
        UPellBattleGrowthController::FillEntryTexts(Line.m_LogRow, Line);
        if (Chance)
            Chance->Hide();
        Line.m_Flags &= ~PELLGROWTH_ENTRY_SPECIAL;
        _PlayVoice(PELLGROWTH_VOICE_SPECIAL, Line.m_BattleCharacter);
    }
    // The line waits here until the choice is made.
    Line.m_Shown = PELLGROWTH_SPECIAL_SECONDS;
    // The key used in the choice must not also skip the line, whose message has yet to be shown.
    m_Flags &= ~PELLGROWTH_ADVANCE;
}

void UPellBattleGrowth::NextLine()
{
    const float R = GetRowHeight();
    ++m_Current;
    // m_Current is put back on the last line so that Draw, GetShownRows and the next Tick still
    // have a valid entry.
    if (m_Current >= int32(m_Entries.size()))
    {
        m_Flags |= PELLGROWTH_AT_END;
        m_Current = int32(m_Entries.size()) - 1;
        return;
    }
    // m_Current is already one ahead here, so m_Current - m_FirstRow is the number of rows that
    // were showing. With three rows the edges go up by 3R, and the growth at the end of the method
    // brings back one.
    if (m_Entries[size_t(m_Current)].m_Character != m_Character)
    {
        // The rows of the earlier character go; the window starts again at one row.
        MoveBottomEdges(-R * float(m_Current - m_FirstRow));
        const int32 Character = m_Character;
        // The index stays put after an erase because the next entry slides into its place. Once
        // all entries of the old character are gone, the new character's line is the front one,
        // which is why both positions restart at 0.
        for (size_t I = 0; I < m_Entries.size();)
            if (m_Entries[I].m_Character == Character)
            {
                PellBattle_ReleaseScreenEffect(m_Entries[I].m_Effect);
                m_Entries.erase(m_Entries.begin() + ptrdiff_t(I));
            }
            else
                ++I;
        m_Current = 0;
        m_FirstRow = 0;
        m_Character = m_Entries.empty() ? -1 : m_Entries.front().m_Character;
    }
    if (m_Current >= PELLGROWTH_ROWS)
        ++m_FirstRow; // the rows scroll by one
    else
        MoveBottomEdges(R); // the window grows by one row
}

void UPellBattleGrowth::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || m_Entries.empty())
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    // Widget positions are summed up to the main container and then shifted by the window's own X
    // and Y, so the contents follow the window when LayOut moves it.
    auto At = [&](const UUIObject* Widget) { return Widget->GetPositionSumTo(Main) + FVector2D(X, Y); };
    const size_t Current = size_t(std::clamp(m_Current, 0, int32(m_Entries.size()) - 1));
    if (auto* Face = Cast<UPellUIImage>(FindChildWidget(W_FACE)))
    {
        Face->SetImage(m_Entries[Current].m_Face);
        const FVector2D P = At(Face);
        PellBattle_DrawWidgetTile(Canvas, Face, P.X, P.Y, Color, nullptr, true);
    }
    if (UUIObject* Name = FindChildWidget(W_NAME))
    {
        const FVector2D P = At(Name);
        PellBattle_DrawTextBox(Canvas, Name, P.X, P.Y, m_Entries[Current].m_Name, Color);
    }
    if (UUIObject* Plate = FindChildWidget(W_PLATE))
    {
        const FVector2D P = At(Plate);
        PellBattle_DrawWidgetTile(Canvas, Plate, P.X, P.Y, Color, nullptr, true);
    }
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const int32 ParamSlot = UPellMenuManager::FindNameSlot(TEXT("param_name"));
    for (int32 K = std::max(m_FirstRow, 0); K <= int32(Current); ++K)
    {
        FPellGrowthEntry& Line = m_Entries[size_t(K)];
        const int32 Row = K - m_FirstRow;
        if (!(Line.m_RowFlags & PELLGROWTH_ROW_DRAWN))
        {
            Line.m_RowFlags |= PELLGROWTH_ROW_DRAWN; // drawn from the next frame on
            continue;
        }
        if (!List)
            continue;
        // A special line keeps its row but shows no message until its flag is cleared.
        if (!Line.m_Message.empty() && !(Line.m_Flags & PELLGROWTH_ENTRY_SPECIAL))
        {
            // The name slot belongs to the menu manager and is shared by the rows, so it must be
            // set just before each message is drawn, or a row would show another row's name.
            if (Menus && ParamSlot >= 0)
                Menus->NameSlots[size_t(ParamSlot)] = Line.m_Argument;
            UUIObject* Box = nullptr;
            const FVector2D P = List->GetCellPositionIn(W_MAIN, W_ROW_TEXT, 0, Row, &Box) + FVector2D(X, Y);
            PellBattle_DrawTextBox(Canvas, Box, P.X, P.Y, Line.m_Message, Color);
        }
        if (Line.m_Effect)
        {
            // The effect is placed by its centre: a widget 40 wide at X 100 puts it at 120.
            UUIObject* Widget = nullptr;
            const FVector2D P =
                List->GetCellPositionIn(W_MAIN, W_ROW_EFFECT, 0, Row, &Widget) + FVector2D(X, Y);
            if (const auto* Vfx = Cast<UPellUIVFX>(Widget))
                PellBattle_PlaceScreenEffect(Line.m_Effect, P.X + Widget->Size.X * 0.5f,
                                             P.Y + Widget->Size.Y * 0.5f, Color, Vfx->m_Scale);
        }
    }
}

// ---------------------------------------------------------------------------
// Controller

void UPellBattleGrowthController::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Faces stay in a list even after its window has started, while its effects are null by then
    // and are reported by the window instead.
    for (const FPellGrowthList& List : m_Lists)
        _AddReferences(List, Out);
}

void UPellBattleGrowthController::FinishDestroy()
{
    ReleaseListEffects();
    m_Lists.clear();
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleGrowthController::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    // The controller takes the same scene as the windows because BuildLists needs its effect
    // template and LayOut measures its main panel and list.
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    _TakeScene(*this);
    _BindLayers(*this);
}

// The number of windows marks where ownership changes: with three lists and one window, only lists
// 1 and 2 are released. It must therefore run before m_Windows is cleared.
void UPellBattleGrowthController::ReleaseListEffects()
{
    // A list handed to a window gave its effects away with it.
    for (size_t I = m_Windows.size(); I < m_Lists.size(); ++I)
        _ReleaseEffects(m_Lists[I]);
}

// Null for an index out of range, including the -1 that Tick passes when no window exists yet, and
// for a window that the manager no longer finds.
UPellBattleGrowth* UPellBattleGrowthController::GetWindow(int32 Index) const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows || Index < 0 || Index >= int32(m_Windows.size()))
        return nullptr;
    return Windows->FindWindow<UPellBattleGrowth>(m_Windows[size_t(Index)]);
}

void UPellBattleGrowthController::Start()
{
    BuildLists();
    // With no unit in the log BuildLists has already set the done flag, so the controller does not
    // open and GetResult gives 2.
    if (!(m_Flags & PELLGROWTH_CONTROLLER_DONE))
        SetState(PELLWINDOW_OPENING);
}

int32 UPellBattleGrowthController::GetResult() const
{
    if (!(m_Flags & PELLGROWTH_CONTROLLER_DONE))
        return 0;
    return m_Lists.empty() ? 2 : 1;
}

// Static, so that a growth window can also fill a line after the magic-chance choice. A missing
// log row blanks both texts, and Draw then shows no message for the line.
void UPellBattleGrowthController::FillEntryTexts(int32 LogRow, FPellGrowthEntry& Entry)
{
    const uint8* Log = PellSheet_FindRow(QuorPlanSheet::t_unit_battle_growth_log, LogRow, LOG_ROW_BYTES);
    if (!Log)
    {
        Entry.m_Message.clear();
        Entry.m_Argument.clear();
        return;
    }
    Entry.m_Message =
        PellBattle_WordText(QuorPlanSheet::msg_unit_growth, PellSheet_ReadShort(Log, LOG_MESSAGE));
    uint32 Key = 0;
    // The key is copied out byte by byte because a row's bytes need not be aligned for a 32-bit
    // read. Its upper half is the sheet and its lower half the row: 0x00120005 means sheet 18, row
    // 5.
    std::memcpy(&Key, Log + LOG_KEY, sizeof(Key));
    const int32 Sheet = int32(Key >> 16);
    const int32 Row = int32(Key & 0xFFFFu);
    // Another sheet names nothing: the message shows without a name.
    if (std::find(GAINED_WORD_SHEETS.begin(), GAINED_WORD_SHEETS.end(), Sheet) != GAINED_WORD_SHEETS.end())
        Entry.m_Argument = PellBattle_WordText(Sheet, Row);
    else
        Entry.m_Argument.clear();
}

// Starts a new list whenever the unit changes; free rows are skipped and do not end a run. Units
// 3, 3, -1, 3, 5, 3 give lists of three, one and one lines, so the same unit can have two windows.
void UPellBattleGrowthController::BuildLists()
{
    // Has to come before m_Windows is cleared, since the window count tells which lists still own
    // their effects.
    ReleaseListEffects();
    m_Lists.clear();
    m_Windows.clear();
    m_Flags &= ~PELLGROWTH_CONTROLLER_DONE;
    m_Current = 0;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const float LineTime = _DefineSeconds(PELLGROWTH_DEFINE_LINE_TIME);
    const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(W_ROW_EFFECT));
    UParticleSystem* Template = Vfx ? Vfx->m_Template : nullptr;
    FPellGrowthList Collected;
    int32 LastUnit = -1;
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_unit_battle_growth_log);
    for (int32 I = 0; I < Rows; ++I)
    {
        const uint8* Log = PellSheet_FindRow(QuorPlanSheet::t_unit_battle_growth_log, I, LOG_ROW_BYTES);
        const int32 Unit = Log ? PellSheet_ReadShort(Log, LOG_UNIT) : -1;
        if (Unit == -1)
            continue;
        if (Unit != LastUnit && !Collected.empty())
        {
            m_Lists.push_back(std::move(Collected));
            // A moved-from list has no guaranteed contents, so it is reset before lines of the
            // next unit are added.
            Collected = {};
        }
        LastUnit = Unit;
        FPellGrowthEntry Line;
        Line.m_LogRow = I;
        // The 16-bit value at offset 6 needs a row of at least 8 bytes.
        const uint8* UnitRow =
            PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, UNIT_BATTLE_CHARACTER + 2);
        const int32 BattleCharacter = UnitRow ? PellSheet_ReadShort(UnitRow, UNIT_BATTLE_CHARACTER) : -1;
        Line.m_BattleCharacter = BattleCharacter;
        Line.m_Face = Menus && BattleCharacter >= 0 ? Menus->GetFaceTexture(BattleCharacter) : nullptr;
        const uint8* Pc = PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, BattleCharacter, 2);
        // A unit without a unit_battle_pc row counts as character 0, so its special lines also
        // wait for the magic-chance choice.
        Line.m_Character = Pc ? PellSheet_ReadShort(Pc, 0) : 0;
        if (const uint8* Chara = PellSheet_FindRow(QuorPlanSheet::unit_characters, Line.m_Character, 2))
            Line.m_Name = PellBattle_WordText(QuorPlanSheet::word_character, PellSheet_ReadShort(Chara, 0));
        // Log cannot be null here: a missing row gave unit -1 and was skipped above.
        if (Log[LOG_FLAGS] & LOG_SPECIAL)
        {
            Line.m_Flags |= PELLGROWTH_ENTRY_SPECIAL;
            // The special phase is added on top so that the message keeps its full time: with 1
            // second of effect and a line time of 2, the line lasts 3 seconds and its text shows
            // for the last 2.
            Line.m_Duration = LineTime + PELLGROWTH_SPECIAL_SECONDS;
            // Created ahead of time but hidden; StepCurrentLine restarts it when the line's turn
            // comes.
            Line.m_Effect = PellBattle_CreateScreenEffect(Template);
            _SetEffectShown(Line.m_Effect, false);
            // Character 0's texts wait for the magic-chance choice.
            if (Line.m_Character != 0)
                FillEntryTexts(I, Line);
        }
        else
        {
            Line.m_Duration = LineTime;
            FillEntryTexts(I, Line);
        }
        Collected.push_back(std::move(Line));
    }
    if (!Collected.empty())
        m_Lists.push_back(std::move(Collected));
    if (m_Lists.empty())
        m_Flags |= PELLGROWTH_CONTROLLER_DONE;
}

// Opens at most one window per tick. A finished window is not closed when the next one starts; it
// stays in the stack until LayOut needs its room.
void UPellBattleGrowthController::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        if (m_Current < int32(m_Lists.size()) && Windows)
        {
            if (m_Current >= int32(m_Windows.size()))
            {
                const int32 Id = Windows->CreateWindow<UPellBattleGrowth>();
                if (auto* Window = Windows->FindWindow<UPellBattleGrowth>(Id))
                {
                    // Read before the new id is added, so the last index is still the previous
                    // window.
                    UPellBattleGrowth* Earlier = GetWindow(int32(m_Windows.size()) - 1);
                    Window->Start(m_Lists[size_t(m_Current)], m_Current == int32(m_Lists.size()) - 1);
                    // The effects now belong to the window.
                    for (FPellGrowthEntry& Line : m_Lists[size_t(m_Current)])
                        Line.m_Effect = nullptr;
                    // A line ended by a key: the next unit shows without its opening.
                    if (Earlier && (Earlier->m_Flags & PELLGROWTH_ADVANCE))
                    {
                        // The zero-length base step applies the new timer at once. The qualified
                        // call passes by the growth window's own Tick, so no key is read and no
                        // line is stepped.
                        Window->StateTimer = GROWTH_OPENED_TIMER;
                        Window->UPellGeneralWindow::Tick(0.0f);
                    }
                }
                // The id is stored even when the window was not found, to keep windows and lists
                // in step; the list is then skipped below.
                m_Windows.push_back(Id);
            }
            // LayOut may remove the front window and lower m_Current, so the current window is
            // looked up only afterwards.
            LayOut();
            UPellBattleGrowth* Window = GetWindow(m_Current);
            if (Window && Window->GetProgress() == 1)
                ++m_Current;
            else if (!Window)
            {
                GLog->Logf(NAME_Warning, TEXT("Growth list %d has no window; it is skipped"), m_Current);
                ++m_Current;
            }
        }
        else
            m_Flags |= PELLGROWTH_CONTROLLER_DONE;
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Stacks the windows from top to bottom and makes room when they no longer fit in the main panel.
void UPellBattleGrowthController::LayOut()
{
    UUIObject* Panel = FindChildWidget(W_MAIN);
    UUIObject* List = FindChildWidget(W_LIST);
    if (!Panel || !List)
        return;
    const float H = Panel->Size.Y;
    const float R = List->Size.Y;
    // A is the part of the panel not taken by rows. With H 200, R 30 and 150 for the full set of
    // rows, A is 50, and a window showing three rows is 140 high.
    const float A = H - float(PELLGROWTH_ROWS) * R;
    auto Height = [&](int32 K)
    {
        const UPellBattleGrowth* Window = GetWindow(K);
        return Window ? A + R * float(Window->GetShownRows()) : 0.0f;
    };
    float E = 0.0f;
    for (int32 K = 0; K < int32(m_Windows.size()); ++K)
        E += Height(K);
    // Removes at most one line or one window per call. With those figures, two windows of three
    // rows need 280 of 200: the oldest loses a row in each of two ticks, and in the third, down to
    // one row at a total of 220, it is closed.
    if (E > H && !m_Windows.empty())
    {
        UPellBattleGrowth* Oldest = GetWindow(0);
        if (!Oldest || !Oldest->DropOldestEntry())
        {
            if (Oldest)
            {
                // Its id is about to leave m_Windows, so OnRemove could no longer destroy it; the
                // flag has the window removed once it has closed.
                Oldest->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
                Oldest->Close();
            }
            m_Windows.erase(m_Windows.begin());
            // Window and list go together to keep their indices matched, and m_Current drops by
            // one to stay on the same list.
            m_Lists.erase(m_Lists.begin());
            --m_Current;
        }
    }
    float Above = 0.0f;
    for (int32 K = 0; K < int32(m_Windows.size()); ++K)
    {
        UPellBattleGrowth* Window = GetWindow(K);
        if (!Window)
            continue;
        Window->m_OffsetX = 0.0f;
        // The stack begins one row height down: with R 30 and a first window 140 high, the offsets
        // are 30 and 170.
        Window->m_OffsetY = Above + R;
        Window->SetDrawOffset(Window->m_OffsetX, Window->m_OffsetY);
        // Only the window base's step: its lines and keys run once a frame.
        Window->UPellGeneralWindow::Tick(0.0f);
        Above += Height(K);
    }
}

void UPellBattleGrowthController::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Windows && GIsGame)
        for (int32& Id : m_Windows)
            if (Id != -1)
                Windows->DestroyWindow(Id);
    // Only effects never handed over are released here, which needs the window count, so m_Windows
    // is cleared after this.
    ReleaseListEffects();
    m_Windows.clear();
    for (FPellGrowthList& List : m_Lists)
        _ClearTexts(List);
    m_Lists.clear();
    PellWindow_CloseScene(UIScene);
}
