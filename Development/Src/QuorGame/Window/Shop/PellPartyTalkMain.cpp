/*
 * Runs a party conversation line by line, with an optional choice and a reply to it. Start runs
 * the list script, loads the first line and opens the window; Tick then advances the text and
 * calls EndStep once it has ended. EndStep handles the choice, the reply and the closing key over
 * several ticks, then hides the window. Being hidden is the signal for Tick to load the next line
 * and open again, until LoadLine finds none and leaves m_TalkState at PELLPARTYTALK_NONE_LEFT. The
 * name, face and choice windows are separate windows held by id.
 */
#include "Development/Src/QuorGame/Window/Shop/PellPartyTalkMain.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"

#include <cstring>

IMPLEMENT_CLASS(UPellPartyTalkMain)

namespace
{
constexpr int32 W_START = 8;
constexpr int32 W_MAIN = 1;
constexpr int32 W_END = 0;
constexpr int32 W_PAGE_ICON = 37;
constexpr int32 W_END_ICON = 36;

constexpr int32 SE_CONFIRM = 20;
// The last field read is the third answer at byte 28 + 4 * 2 = 36, two bytes long, so the reads
// end at 38.
constexpr int32 LINE_BYTES = 38;
constexpr int32 EMBED_SLOT = 9; // "ptalk_embed"

// Sheets an embedded word may name.
constexpr int32 EMBED_SHEETS[] = {QuorPlanSheet::word_battle_act_category_sub, QuorPlanSheet::word_equipment,
                                  QuorPlanSheet::word_item_material};

// The numbers match the arguments passed after the result: none for GMakeList, two for GExe.
FBattleFunctionRef GMakeList{"Script_PartyTalk_MakeList", 0};
FBattleFunctionRef GExe{"Script_PartyTalk_Exe", 2};

template <class T> T* _Window(int32 Id)
{
    // An id of -1 means no window. Callers test the result each time instead of keeping a pointer
    // to a window the manager may have dropped.
    return GPellWindowManager && Id != -1 ? GPellWindowManager->FindWindow<T>(Id) : nullptr;
}

FPellCodes _Line(int32 Row)
{
    // A negative row means no text, which is how a line leaves out a choice or an answer.
    return Row < 0 ? FPellCodes() : PellBattle_WordText(QuorPlanSheet::msg_party_talk, Row);
}
} // namespace

void UPellPartyTalkMain::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellPartyTalkMain::FinishDestroy()
{
    // Covers a window destroyed without passing through OnRemove; after an earlier release this
    // does nothing.
    ReleaseText();
    UPellGeneralWindow::FinishDestroy();
}

void UPellPartyTalkMain::ReleaseText()
{
    if (m_TextHandle > 0)
        PellMessageManager::Get().ReleaseText(m_TextHandle);
    // Resetting the handle makes a second release harmless, which matters as LoadLine, EndStep,
    // OnRemove and FinishDestroy all call this.
    m_TextHandle = -1;
}

void UPellPartyTalkMain::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(PELLTALK_UI_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    m_TalkFlags &= ~(PELLPARTYTALK_PAGE_ICON | PELLPARTYTALK_END_ICON);
}

void UPellPartyTalkMain::Hide()
{
    UPellWindow::Hide();
    // The qualified calls run the base Hide even if the name or face window overrides it.
    if (auto* Name = _Window<UPellWindow>(m_NameWindowId))
        Name->UPellWindow::Hide();
    if (auto* Face = _Window<UPellWindow>(m_FaceWindowId))
        Face->UPellWindow::Hide();
}

void UPellPartyTalkMain::Close()
{
    for (int32* Id : {&m_SelectWindowId, &m_NameWindowId, &m_FaceWindowId})
    {
        // Each id is cleared even when its window is already gone, so later lookups through it
        // give null.
        if (UPellWindow* Window = _Window<UPellWindow>(*Id))
            Window->Close();
        *Id = -1;
    }
    SetState(PELLWINDOW_CLOSING);
}

void UPellPartyTalkMain::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    // Swapping with an empty temporary also gives the memory back, which clear would not.
    for (FPellCodes& Text : m_ChoiceTexts)
        FPellCodes().swap(Text);
    for (FPellCodes& Text : m_AnswerTexts)
        FPellCodes().swap(Text);
    ReleaseText();
    PellWindow_CloseScene(UIScene);
}

void UPellPartyTalkMain::Start()
{
    Prepare();
    // Prepare has to run first, because LoadLine inside it sets m_TalkState. With no line to show,
    // the window is not opened.
    if (m_TalkState != PELLPARTYTALK_NONE_LEFT)
        SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

void UPellPartyTalkMain::Prepare()
{
    m_LineIndex = 0;
    if (GPellWindowManager)
    {
        // The order counts: LoadLine looks up both windows by these ids to show the speaker, and
        // it reads the sheet only after the list script has run.
        m_NameWindowId = GPellWindowManager->CreateWindow<UPellTalkCharaNameWindow>();
        m_FaceWindowId = GPellWindowManager->CreateWindow<UPellTalkCharaFaceWindow>();
    }
    int32 Ignored = 0;
    GMakeList.Call(Ignored);
    LoadLine();
}

void UPellPartyTalkMain::LoadLine()
{
    for (FPellCodes& Text : m_ChoiceTexts)
        Text.clear();
    for (FPellCodes& Text : m_AnswerTexts)
        Text.clear();
    ReleaseText();
    m_TalkFlags &= ~(PELLPARTYTALK_CHOICES | PELLPARTYTALK_ANSWER);
    // Set before the row is looked up, so the early return below already reports that no line is
    // left.
    m_TalkState = PELLPARTYTALK_NONE_LEFT;
    m_SelectWindowId = -1;
    m_ChosenAnswer = -1;

    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_party_talk_msg, m_LineIndex, LINE_BYTES);
    // The short at byte 2 is the speaker's row; -1 there ends the conversation just as a missing
    // row does.
    if (!Row || PellSheet_ReadShort(Row, 2) == -1)
        return;
    m_TextHandle = PellTalk_AddTextEntry(*this, _Line(PellSheet_ReadShort(Row, 16)));

    // The upper 16 bits name a sheet and the lower 16 a row: 0x00120005 is row 5 of sheet 18. For
    // a sheet outside EMBED_SHEETS the name slot keeps its earlier text.
    uint32 Embedded = 0;
    std::memcpy(&Embedded, Row + 20, sizeof(Embedded));
    const int32 WordSheet = int32(Embedded >> 16);
    for (int32 Sheet : EMBED_SHEETS)
        if (Sheet == WordSheet && GPellMenuManager)
            GPellMenuManager->NameSlots[EMBED_SLOT] = PellBattle_WordText(Sheet, int32(Embedded & 0xFFFF));

    m_DefaultChoice = Row[24];
    // Choices and answers alternate as shorts: choice 0 at byte 26, answer 0 at 28, choice 1 at
    // 30. A single choice with text is enough to make the line ask.
    for (int32 I = 0; I < 3; ++I)
    {
        m_ChoiceTexts[size_t(I)] = _Line(PellSheet_ReadShort(Row, 26 + 4 * I));
        m_AnswerTexts[size_t(I)] = _Line(PellSheet_ReadShort(Row, 28 + 4 * I));
        if (!m_ChoiceTexts[size_t(I)].empty())
            m_TalkFlags |= PELLPARTYTALK_CHOICES;
    }

    const int32 Speaker = PellSheet_ReadShort(Row, 2);
    auto* Face = _Window<UPellTalkCharaFaceWindow>(m_FaceWindowId);
    // The face must be set before the name, since the name is taken from the face window; without
    // one the name is left empty.
    if (Face)
        Face->SetFaceByRow(Speaker);
    if (auto* Name = _Window<UPellTalkCharaNameWindow>(m_NameWindowId))
    {
        Name->Open();
        Name->SetName(Face ? Face->GetName() : FPellCodes());
    }
    // From here on the index points at the next line, and the line on screen is m_LineIndex - 1.
    // It moves only when a line was loaded.
    ++m_LineIndex;
    m_TalkState = PELLPARTYTALK_RUNNING;
}

void UPellPartyTalkMain::EndStep()
{
    // Called on each tick while the text reports its end, taking one stage per call: ask, wait for
    // the decision, show the answer, wait for a key, hide. The flags and m_ChosenAnswer remember
    // the stage between calls.
    PellMessageManager& Messages = PellMessageManager::Get();
    if (HasTalkFlag(PELLPARTYTALK_CHOICES))
    {
        auto* Select = _Window<UPellTalkSelectWindow>(m_SelectWindowId);
        if (!Select)
        {
            TArray<int32> Values;
            TArray<FPellCodes> Texts;
            for (const FPellCodes& Text : m_ChoiceTexts)
                if (!Text.empty())
                {
                    Values.push_back(int32(Values.size()));
                    Texts.push_back(Text);
                }
            if (GPellWindowManager)
            {
                m_SelectWindowId = GPellWindowManager->CreateWindow<UPellTalkSelectWindow>();
                if (auto* Made = _Window<UPellTalkSelectWindow>(m_SelectWindowId))
                    Made->SetChoices(Values, Texts, m_DefaultChoice, m_DefaultChoice);
            }
            // The decision is read on a later call, once the new window can be found by its id.
            return;
        }
        const int32 Value = Select->GetDecidedValue();
        if (Value == -1)
            return;
        // A choice without an answer text leaves m_ChosenAnswer at -1, so the line then closes
        // without the key wait below.
        if (Value >= 0 && Value < 3 && !m_AnswerTexts[size_t(Value)].empty())
        {
            m_TalkFlags |= PELLPARTYTALK_ANSWER;
            m_ChosenAnswer = Value;
        }
        int32 Ignored = 0;
        GExe.Call(Ignored, m_LineIndex - 1, Value + 1);
        Messages.SetChoiceDecided(m_TextHandle);
        Select->Close();
        m_SelectWindowId = -1;
        m_TalkFlags &= ~PELLPARTYTALK_CHOICES;
        return;
    }
    if (HasTalkFlag(PELLPARTYTALK_ANSWER))
    {
        ReleaseText();
        // The answer replaces the line as a new text entry. m_ChosenAnswer stays set, so when this
        // text ends the key wait follows.
        m_TextHandle = PellTalk_AddTextEntry(*this, m_AnswerTexts[size_t(m_ChosenAnswer)]);
        m_TalkFlags &= ~PELLPARTYTALK_ANSWER;
        return;
    }
    if (m_ChosenAnswer != -1)
    {
        m_TalkFlags = (m_TalkFlags & ~PELLPARTYTALK_PAGE_ICON) | PELLPARTYTALK_END_ICON;
        if (PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_DECIDE) ||
            PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_CANCEL))
        {
            m_TalkFlags &= ~(PELLPARTYTALK_PAGE_ICON | PELLPARTYTALK_END_ICON);
            PellWindow_PlaySound(SE_CONFIRM);
            Hide();
            m_TalkState = PELLPARTYTALK_CLOSED;
        }
        return;
    }
    // A line with neither choice nor answer hides at once when its text ends, with no key test
    // here.
    m_TalkFlags &= ~(PELLPARTYTALK_PAGE_ICON | PELLPARTYTALK_END_ICON);
    Hide();
    m_TalkState = PELLPARTYTALK_CLOSED;
}

void UPellPartyTalkMain::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        // The text stands still until the opening is complete.
        if (State == PELLWINDOW_OPEN && m_TalkState == PELLPARTYTALK_RUNNING)
        {
            PellMessageManager& Messages = PellMessageManager::Get();
            // Updating first lets the switch act on the mode this tick has led to.
            Messages.UpdateText(DeltaSeconds, m_TextHandle);
            switch (Messages.GetTextMode(m_TextHandle))
            {
                case PTM_Showing:
                    m_TalkFlags &= ~(PELLPARTYTALK_PAGE_ICON | PELLPARTYTALK_END_ICON);
                    break;
                case PTM_PageWait:
                    m_TalkFlags |= PELLPARTYTALK_PAGE_ICON;
                    break;
                case PTM_Ended:
                    EndStep();
                    break;
                default:
                    break;
            }
        }
        if (State == PELLWINDOW_HIDDEN)
        {
            // LoadLine sets the state to running only if it found a line; otherwise the window
            // stays hidden.
            LoadLine();
            if (m_TalkState == PELLPARTYTALK_RUNNING)
                SetState(PELLWINDOW_OPENING);
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellPartyTalkMain::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    // The colour is passed on at every draw, so the text follows the window's tint and fade.
    Messages.SetTextColor(m_TextHandle, Color.R, Color.G, Color.B, Color.A);
    Messages.DrawText(Canvas, m_TextHandle);
    if (HasTalkFlag(PELLPARTYTALK_PAGE_ICON))
        PellPanel_DrawMaterialTile(*this, Canvas, W_PAGE_ICON, W_MAIN, Color);
    if (HasTalkFlag(PELLPARTYTALK_END_ICON))
        PellPanel_DrawMaterialTile(*this, Canvas, W_END_ICON, W_MAIN, Color);
}
