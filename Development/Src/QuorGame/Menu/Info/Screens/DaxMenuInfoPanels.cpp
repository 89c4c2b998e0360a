// The info menu's shared panels and the slots of the manager's links that
// reach them.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchOverlay.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Puts the info menu's shared overlays on screen: a message line, a loading screen with tips and a
// movie, an effect-driven cursor, plain backdrops and the benchmark readout. Init sets a panel up
// once, Tick advances timers, fades and flags, and the draw methods mostly turn that state into
// widgets and tiles. Outside callers reach the panels through the function slots filled at the
// end, which mostly store a request for a later Tick to act on. The message line and the loading
// screen both keep two sets of content and a flag that names the current one, so new content never
// overwrites what is still being drawn.
IMPLEMENT_CLASS(UDaxMenuInfoPanelInfo)
IMPLEMENT_CLASS(UDaxMenuInfoPanelNowLoading)
IMPLEMENT_CLASS(UDaxMenuInfoPanelCursor)
IMPLEMENT_CLASS(UDaxMenuInfoPanelMenuBackPanel)
IMPLEMENT_CLASS(UDaxMenuInfoPanelEventWhiteScreen)
IMPLEMENT_CLASS(UDaxMenuInfoPanelErrorBlackScreen)
IMPLEMENT_CLASS(UDaxMenuInfoPanelBenchmark)

namespace
{
// The information line's layout: spaces before and after every message
// (twice these counts) and the ticker of a line wider than its box.
constexpr int32 InfoSpacesBefore = 1;
constexpr int32 InfoSpacesAfter = 1;
constexpr float InfoTickerDelay = 2.0f;
constexpr float InfoTickerSpeed = 60.0f;
constexpr float InfoTickerGap = 100.0f;

// Tip pictures are looked up in this package by the tip's picture name plus "a" or "b".
constexpr const TCHAR* TipPicturePackage = TEXT("MENU_1080_01_INTER");
constexpr const TCHAR* TipsPackage = TEXT("LOADING_TIPS");
constexpr const TCHAR* TipsTable = TEXT("loading_tips");
// A bit-6 word of the info menu keeps this kind.
constexpr int32 KeptLoadingKind = 3;

// Null when there is no menu manager yet, so callers must cope with a panel that has no scene.
UUIScene* MenuScene(int32 Number)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetUIScene(Number) : nullptr;
}

// The field manager's map-jump state, 0 without a field manager.
int32 MapJumpState()
{
    return GQuorField ? GQuorField->MapJumpState : 0;
}

// Reads as 0 without a field manager, so tip conditions are then tested against progress 0 and
// work values of 0.
int32 FieldWork(int32 Id)
{
    return GQuorField ? GQuorField->GetWorkById(Id) : 0;
}

// False without a menu manager. For the tips this means that those needing an unlock flag are held
// back and the rest count as unseen.
bool MenuFlag(int32 N)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus && Menus->GetMenuFlag(N);
}

// A sheet row's text, or the blank text when there is none.
FPellCodes SheetTextOrBlank(int32 Sheet, const FString& Label)
{
    FPellCodes Codes;
    // A row that exists but holds no codes is treated like a missing row.
    if (!PellWindow_FindSheetText(Sheet, Label, Codes) || Codes.empty())
        Codes = PellMenuScreen_BlankText();
    return Codes;
}

// N spaces followed by the message end and the stream end.
FPellCodes Spaces(int32 N)
{
    // Spaces(2) gives four codes: two spaces, the message end and the stream end. A count of 0
    // still gives a terminated, empty message.
    FPellCodes Codes;
    for (int32 I = 0; I < N; ++I)
        PellMessage_WriteCode(Codes, u' ');
    PellMessage_WriteCode(Codes, PELLCODE_MessageEnd);
    PellMessage_WriteCode(Codes, PELLCODE_StreamEnd);
    return Codes;
}

// A number cell; an empty cell is Empty.
int32 NumberCell(const UPellMenuData& Table, int32 Row, int32 Column, int32 Empty = 0)
{
    // Lets the caller tell an empty cell from a written 0, which matters where 0 is itself a valid
    // id.
    const FString Cell = Table.GetCell(Row, Column);
    return Cell.IsEmpty() ? Empty : Cell.ToInt();
}

void DrawFlatTile(FCanvas* Canvas, float X, float Y, float W, float H, const FLinearColor& Colour)
{
    // A null texture makes this a plain coloured rectangle.
    DrawCanvasTileScaled(Canvas, X, Y, W, H, 0.0f, 0.0f, 1.0f, 1.0f, Colour, nullptr, true);
}
} // namespace

// ---- Information panel ----

void UDaxMenuInfoPanelInfo::Init()
{
    // Init may be called again on a live panel; the flag keeps the text entries from being added
    // twice.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    SetTopPass(true);
    m_PrevText.clear();
    m_ShownText.clear();
    AttachScene(MenuScene(DAXPANEL_SCENE_INFO));
    // The entries are created with this text, but each is blanked below before it can be drawn, so
    // it does not show up on the line.
    const FPellCodes Unknown = SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32 K = 0; K < 4; ++K)
    {
        const int32 Entry = AddWidgetText(DAXINFO_TEXT_WIDGET, &Unknown);
        if (Entry < 0)
        {
            // A failed entry still takes its place in OwnedTexts. The code addresses the four
            // texts by fixed index, 0 and 1 for one pair and 2 and 3 for the other, so a gap would
            // shift the later ones. SetEntryText skips the -1 handle.
            OwnedTexts.push_back({-1, 0, DAXINFO_TEXT_WIDGET});
            continue;
        }
        const int32 Handle = OwnedTexts[size_t(Entry)].Handle;
        Messages.SetTextString(Handle, PellMenuScreen_BlankText());
        Messages.SetTextTicker(Handle, 1, InfoTickerDelay, InfoTickerSpeed, InfoTickerGap);
    }
    // The padding is built once here and wrapped around each message in ApplyRefresh. With a count
    // of 1 a message gets two spaces on either side.
    m_TextPrefix = Spaces(2 * InfoSpacesBefore);
    m_TextSuffix = Spaces(2 * InfoSpacesAfter);
}

// Types other than start and end get the looping window's name. The result is null when the scene
// is missing or has no animation panel of that name.
UPellUIAnimPanel* UDaxMenuInfoPanelInfo::FindAnimation(int32 Type) const
{
    if (!UIScene)
        return nullptr;
    const TCHAR* Name = Type == PELLWINDOW_LAYER_START ? TEXT("infomation_window_start")
                        : Type == PELLWINDOW_LAYER_END ? TEXT("infomation_window_end")
                                                       : TEXT("infomation_window");
    return Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name)));
}

// Keeps m_Messages sorted by ascending id with at most one message per id. The front one is the
// one shown, so a lower id takes precedence. With 2 and 5 queued, adding 3 puts it between them
// and changes nothing on screen, while adding 1 puts it in front and asks for a refresh.
void UDaxMenuInfoPanelInfo::AddMessage(uint8 Id, const FPellCodes& Text, float Seconds)
{
    for (FDaxInfoMessage& Message : m_Messages)
        if (Message.Id == Id && Message.Text == Text)
        {
            // Repeating a message only restarts its time. It keeps its place and its on-screen
            // flag, so the line does not fade again.
            Message.Time = Seconds;
            return;
        }
    // Same id with a different text: the old one goes first. If it was on screen, this call raises
    // the refresh flag itself.
    RemoveMessage(Id);
    const bool bWasEmpty = m_Messages.empty();
    // Finds the first larger id; when there is none the message goes to the end.
    auto At = std::find_if(m_Messages.begin(), m_Messages.end(),
                           [Id](const FDaxInfoMessage& Message) { return Message.Id > Id; });
    At = m_Messages.insert(At, FDaxInfoMessage{Id, 0, Text, Seconds});
    if (bWasEmpty || At == m_Messages.begin())
        m_InfoFlags |= DAXINFO_REFRESH;
}

void UDaxMenuInfoPanelInfo::RemoveMessage(uint8 Id)
{
    // Runs from the back so that an erase does not move the elements still to be visited.
    for (int32 I = int32(m_Messages.size()) - 1; I >= 0; --I)
    {
        if (m_Messages[size_t(I)].Id != Id)
            continue;
        // Only the loss of the visible message changes the line; queued ones vanish silently.
        if (m_Messages[size_t(I)].Flags & DAXINFO_ON_SCREEN)
            m_InfoFlags |= DAXINFO_REFRESH;
        m_Messages.erase(m_Messages.begin() + I);
    }
}

void UDaxMenuInfoPanelInfo::AppendMessageText(uint8 Id, const FPellCodes& Text)
{
    for (FDaxInfoMessage& Message : m_Messages)
        if (Message.Id == Id)
        {
            // The message keeps its on-screen flag, so the refresh rewrites the longer text in
            // place without a cross-fade. An unknown id is ignored.
            Message.Text = PellMessage_AppendText(Message.Text, Text);
            if (Message.Flags & DAXINFO_ON_SCREEN)
                m_InfoFlags |= DAXINFO_REFRESH;
            return;
        }
}

void UDaxMenuInfoPanelInfo::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // Counts the messages down, from the back because expired ones are erased on the way.
    for (int32 I = int32(m_Messages.size()) - 1; I >= 0; --I)
    {
        FDaxInfoMessage& Message = m_Messages[size_t(I)];
        // A message added with zero or negative seconds has no time limit and stays until it is
        // removed or replaced.
        if (Message.Time <= 0.0f)
            continue;
        Message.Time -= DeltaSeconds;
        if (Message.Time > 0.0f)
            continue;
        if (Message.Flags & DAXINFO_ON_SCREEN)
            m_InfoFlags |= DAXINFO_REFRESH;
        m_Messages.erase(m_Messages.begin() + I);
    }
    // The running fade advances before the refresh is applied, so a fade that starts in this tick
    // is drawn from 0 and not one step in.
    if (m_CrossFade < 1.0f)
        m_CrossFade = std::min(1.0f, m_CrossFade + DeltaSeconds * DAXINFO_FADE_RATE);
    if (m_InfoFlags & DAXINFO_REFRESH)
        ApplyRefresh();
}

// Brings the text entries in line with the front message. A new front message, or an emptied
// queue, swaps the entry pair and starts a cross-fade from the old text to the new. If the front
// message was already on screen, only its text is written again, into the current pair.
void UDaxMenuInfoPanelInfo::ApplyRefresh()
{
    m_InfoFlags &= ~DAXINFO_REFRESH;
    bool bChange = false;
    if (!m_Messages.empty())
    {
        FDaxInfoMessage& First = m_Messages.front();
        // Without the flag the front message is new to the screen, either freshly inserted or
        // moved up after the one before it left.
        if (!(First.Flags & DAXINFO_ON_SCREEN))
        {
            for (FDaxInfoMessage& Message : m_Messages)
                Message.Flags &= ~DAXINFO_ON_SCREEN;
            First.Flags |= DAXINFO_ON_SCREEN;
            // Must happen before m_ShownText is overwritten below, or the line would fade from the
            // new text to itself.
            m_PrevText = m_ShownText;
            m_CrossFade = 0.0f;
            bChange = true;
        }
        m_ShownText = PellMessage_AppendText(PellMessage_AppendText(m_TextPrefix, First.Text), m_TextSuffix);
    }
    else
    {
        m_PrevText = m_ShownText;
        m_CrossFade = 0.0f;
        m_ShownText.clear();
        bChange = true;
    }
    // A skip request is used up by the next refresh, whether or not that refresh changes the
    // message.
    if (m_InfoFlags & DAXINFO_SKIP_FADE)
    {
        m_InfoFlags &= ~DAXINFO_SKIP_FADE;
        m_CrossFade = 1.0f;
    }
    if (bChange)
    {
        // The toggle names the current pair: set means entries 0 and 1, clear means 2 and 3, with
        // the outgoing text first. If it was set, the flip makes 2 and 3 current, so the outgoing
        // text goes to entry 2 and the new one to entry 3 below.
        const bool bWasSet = (m_InfoFlags & DAXINFO_PAIR_TOGGLE) != 0;
        m_InfoFlags ^= DAXINFO_PAIR_TOGGLE;
        SetEntryText(bWasSet ? 2 : 0, m_PrevText);
    }
    SetEntryText((m_InfoFlags & DAXINFO_PAIR_TOGGLE) ? 1 : 3, m_ShownText);
}

void UDaxMenuInfoPanelInfo::SetEntryText(int32 Entry, const FPellCodes& Text)
{
    if (Entry < 0 || size_t(Entry) >= OwnedTexts.size() || OwnedTexts[size_t(Entry)].Handle <= 0)
        return;
    // An empty text is replaced by the blank text, which is how the line is cleared once the queue
    // is empty.
    PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Entry)].Handle,
                                            Text.empty() ? PellMenuScreen_BlankText() : Text);
}

void UDaxMenuInfoPanelInfo::DrawWidgets(FCanvas* Canvas)
{
    // The order is the layering: these three widgets lie under the texts, and widget 4 is drawn
    // over them.
    for (int32 Id : {6, 7, 8})
        DrawWidget(Canvas, Id, 0);
    // The old text slides left as it fades out while the new one comes in from the right. At a
    // cross-fade of 0.25 the old text stands at a quarter of the slide to the left with alpha
    // 0.75, the new one three quarters to the right with alpha 0.25. At 1 only the new text is
    // drawn.
    const int32 Previous = (m_InfoFlags & DAXINFO_PAIR_TOGGLE) ? 0 : 2;
    if (m_CrossFade < 1.0f)
        DrawTextEntry(Canvas, Previous, 0, -DAXINFO_SLIDE * m_CrossFade, 0.0f, 1.0f - m_CrossFade);
    if (m_CrossFade > 0.0f)
        DrawTextEntry(Canvas, Previous + 1, 0, DAXINFO_SLIDE * (1.0f - m_CrossFade), 0.0f, m_CrossFade);
    DrawWidget(Canvas, 4, 0);
}

// ---- Now-loading panel ----

void UDaxMenuInfoPanelNowLoading::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports both the prepared pictures and the ones in the display slots, so that garbage
    // collection does not free a texture this panel is about to draw.
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    for (UTexture2D* Picture : m_TipPictures)
        if (Picture)
            Out.push_back(Picture);
    for (const auto& Slot : m_ShownPictures)
        for (UTexture2D* Picture : Slot)
            if (Picture)
                Out.push_back(Picture);
}

void UDaxMenuInfoPanelNowLoading::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    SetLateDraw(true);
    m_LoadingFlags &= ~(DAXLOADING_SLOT | DAXLOADING_PREPARED);
    m_ShownPictures = {};
    m_Tips.clear();
    m_MovieName = TEXT("loading");
    m_TipIndex = -1;
    m_TipPictures = {};
    // A panel created while a loading screen is already running starts with its content fully
    // visible and does not wait for the backdrop to fill.
    if (NowLoading_GetKind() != 0)
        m_ContentFade = 1.0f;
    AttachScene(MenuScene(DAXPANEL_SCENE_LOADING));
    const FPellCodes Title = SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("mascot_skill_none"));
    const FPellCodes Text = SheetTextOrBlank(QuorPlanSheet::msg_system_message, TEXT("ttrl_SYS_060_00"));
    // Two titles, then two texts. For display slot S the title is entry S and the text is entry 2
    // + S; the placeholder for a failed entry keeps that indexing intact.
    for (int32 K = 0; K < 4; ++K)
    {
        const int32 Widget = K < 2 ? DAXLOADING_TITLE_WIDGET : DAXLOADING_TEXT_WIDGET;
        if (AddWidgetText(Widget, K < 2 ? &Title : &Text) < 0)
            OwnedTexts.push_back({-1, 0, Widget});
    }
    if (!Game_IsBenchmarkMap())
        ReadTips();
}

void UDaxMenuInfoPanelNowLoading::ReadTips()
{
    // Without a table the list stays empty, which ShowTip and UpdateFrame both allow for.
    m_Tips.clear();
    UPellMenuData* Table = UPellMenuData::Load(TipsPackage + Pell_CurrentLanguageSuffix(), TipsTable);
    if (!Table)
        return;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        FDaxLoadingTip Tip;
        Tip.Id = NumberCell(*Table, Row, 1);
        Tip.Picture = Table->GetCell(Row, 2);
        Tip.Title = Table->GetCell(Row, 3);
        Tip.Text = Table->GetCell(Row, 4);
        Tip.ProgressMin = NumberCell(*Table, Row, 5);
        Tip.ProgressMax = NumberCell(*Table, Row, 6);
        // An empty work id or unlock cell becomes -1, meaning no such condition. An empty limit
        // becomes 0, so a row without a progress maximum only suits progress 0 or lower.
        Tip.WorkId = NumberCell(*Table, Row, 7, -1);
        Tip.WorkMin = NumberCell(*Table, Row, 8);
        Tip.WorkMax = NumberCell(*Table, Row, 9);
        Tip.Unlock = NumberCell(*Table, Row, 10, -1);
        m_Tips.push_back(Tip);
    }
}

// Picks a row index from those whose conditions hold, preferring tips not yet marked as seen; R is
// a fraction from 0 to 1. The list must not be empty, which ShowTip checks before calling.
int32 UDaxMenuInfoPanelNowLoading::ChooseTip(float R) const
{
    std::vector<int32> Eligible, Unseen;
    const int32 Progress = FieldWork(0);
    for (int32 I = 0; I < int32(m_Tips.size()); ++I)
    {
        const FDaxLoadingTip& Tip = m_Tips[size_t(I)];
        // The tip shown last is left out, so the same one does not come up twice running while
        // another is eligible.
        if (Tip.Id == m_LastTip || Progress < Tip.ProgressMin || Progress > Tip.ProgressMax)
            continue;
        if (Tip.WorkId >= 0)
        {
            const int32 Work = FieldWork(Tip.WorkId);
            if (Work < Tip.WorkMin || Work > Tip.WorkMax)
                continue;
        }
        // An unlock number outside the flag range is treated as no condition.
        if (Tip.Unlock >= 0 && Tip.Unlock < DAXLOADING_MENU_FLAGS && !MenuFlag(Tip.Unlock))
            continue;
        Eligible.push_back(I);
        if (!MenuFlag(Tip.Id))
            Unseen.push_back(I);
    }
    // With nothing eligible the first row is used, even if it was the last one shown.
    if (Eligible.empty())
        Eligible.push_back(0);
    const std::vector<int32>& List = Unseen.empty() ? Eligible : Unseen;
    const int32 N = int32(List.size());
    // Maps R to an index. With four rows, R = 0.6 gives 3.99999 * 0.6 = 2.4 and so index 2; R = 1
    // gives 3 and not 4 thanks to the small subtraction. In a long list that subtraction is lost
    // to float rounding, and the clamp then keeps the index in range.
    const int32 Pick = std::clamp(int32(std::floor((float(N) - 0.00001f) * R)), 0, N - 1);
    return List[size_t(Pick)];
}

// Prepares a tip for the next loading screen without displaying it; UpdateFrame moves it into a
// display slot later. A tip of 0 or more is looked up by id, a negative one is chosen at random. A
// flag of 1 loads the pictures in the background, other values load them before returning.
void UDaxMenuInfoPanelNowLoading::ShowTip(int32 Tip, int32 Flag)
{
    m_LoadingFlags &= ~DAXLOADING_NEXT_TIP;
    // Makes the callbacks of earlier background loads stale, so a late picture cannot end up with
    // the wrong tip.
    ++PictureRequest;
    if (m_Tips.empty())
    {
        // An empty list counts as prepared, so Tick has no reason to ask again. UpdateFrame
        // rejects index 0 by its range check.
        m_LoadingFlags |= DAXLOADING_PREPARED;
        m_TipIndex = 0;
        m_TipPictures = {};
        return;
    }
    int32 Index = 0;
    if (Tip >= 0)
    {
        auto It = std::find_if(m_Tips.begin(), m_Tips.end(),
                               [Tip](const FDaxLoadingTip& T) { return T.Id == Tip; });
        // An id that is not in the table falls back to the first row.
        Index = It == m_Tips.end() ? 0 : int32(It - m_Tips.begin());
    }
    else
        Index = ChooseTip(RandomFraction());
    m_LoadingFlags &= ~DAXLOADING_PREPARED;
    m_TipIndex = Index;
    m_TipPictures = {};
    const FDaxLoadingTip& Chosen = m_Tips[size_t(Index)];
    for (int32 K = 0; K < 2; ++K)
    {
        const FString Name = Chosen.Picture + (K == 0 ? TEXT("a") : TEXT("b"));
        if (Flag == 1)
        {
            // The callback may run after the panel has gone, so it holds the window id and looks
            // the panel up again, and it stores the picture only if no newer request or stop has
            // come in between.
            const int32 Id = WindowId;
            const int32 Request = PictureRequest;
            LoadObjectAsync(TipPicturePackage, Name, UTexture2D::StaticClass(),
                            [Id, Request, K](UObject* Loaded)
                            {
                                UPellWindowManager* Windows = UPellWindowManager::GetInstance();
                                auto* Self =
                                    Windows ? Windows->FindWindow<UDaxMenuInfoPanelNowLoading>(Id) : nullptr;
                                if (Self && Self->PictureRequest == Request)
                                    Self->m_TipPictures[size_t(K)] = Cast<UTexture2D>(Loaded);
                            });
        }
        else
            m_TipPictures[size_t(K)] = LoadObject<UTexture2D>(TipPicturePackage, *Name);
    }
    // Set once the loads are issued, not when background ones are done, which is why UpdateFrame
    // also tests both pictures for null.
    m_LoadingFlags |= DAXLOADING_PREPARED;
}

void UDaxMenuInfoPanelNowLoading::Stop()
{
    // Drops the screen at once, without the fade-out that UpdateFrame would run. The prepared tip
    // goes with it.
    m_LoadingFlags &= ~(DAXLOADING_TIP_SHOWN | DAXLOADING_MOVIE | DAXLOADING_PREPARED | DAXLOADING_HIDE_TEXT);
    m_ContentFade = 0.0f;
    m_BackdropFade = 0.0f;
    m_TipIndex = -1;
    m_TipPictures = {};
    // Pictures still loading for the dropped tip are discarded when they arrive.
    ++PictureRequest;
    FFullScreenMovie& Movie = GetFullScreenMovie();
    // Only a movie this panel started is stopped; another one playing is left alone.
    if (Movie.GameThreadGetLastMovieName().Equals(m_MovieName) &&
        !Movie.GameThreadIsMovieFinished(m_MovieName))
    {
        UTexture2D::FlushResourceStreaming();
        Movie.GameThreadStopMovie(0.0f, false, true);
    }
}

// Advances the loading screen by one step for the given kind, where 0 means no loading. It moves
// the fades, decides whether the movie is wanted, and on the first tick of a tip showing moves the
// prepared tip into a display slot. UpdateMovie then acts on the movie flag.
void UDaxMenuInfoPanelNowLoading::UpdateFrame(float DeltaSeconds, int32 Kind)
{
    const double Now = appSeconds();
    if (Kind != m_LoadingKind)
    {
        // At a change of kind this holds how long the previous kind lasted. While the kind is not
        // 0, DrawWidgets overwrites it with the time spent in the current one.
        m_KindElapsed = m_KindStartTime > 0.0 ? float(Now - m_KindStartTime) : 0.0f;
        m_LoadingKind = Kind;
        m_KindStartTime = Now;
    }
    if (Kind != 0)
    {
        // The backdrop colour is settled only while the backdrop is still invisible, so it cannot
        // flip between black and white during a fade. White is taken when a running fade layer is
        // visibly light, with red, green and blue all above 0.5.
        if (m_BackdropFade <= 0.0f)
        {
            bool bWhite = false;
            if (const UPellWindowManager* Windows = UPellWindowManager::GetInstance())
                for (const FPellFadeLayer& Layer : Windows->GetFadeLayers())
                    if (Layer.IsRunning() && Layer.Current.A > 0.0f && Layer.Current.R > 0.5f &&
                        Layer.Current.G > 0.5f && Layer.Current.B > 0.5f)
                        bWhite = true;
            m_LoadingFlags =
                bWhite ? (m_LoadingFlags | DAXLOADING_WHITE) : (m_LoadingFlags & ~DAXLOADING_WHITE);
        }
        m_BackdropFade = std::min(1.0f, m_BackdropFade + DeltaSeconds * DAXLOADING_FADE_RATE);
        // The content waits for a full backdrop and then jumps to 1 in one step.
        if (m_BackdropFade >= 1.0f)
            m_ContentFade = 1.0f;
    }
    else if (m_ContentFade > 0.0f)
        m_ContentFade = 0.0f;
    else
    {
        // Leaving goes in stages, one per tick at least: the content drops to 0, the backdrop is
        // held at 1 while the movie is unfinished, steps to 0.999, and only then fades by time.
        // The hold keeps the scene behind covered until the movie has ended.
        FFullScreenMovie& Movie = GetFullScreenMovie();
        if (Movie.GameThreadGetLastMovieName().Equals(m_MovieName) &&
            !Movie.GameThreadIsMovieFinished(m_MovieName))
            m_BackdropFade = 1.0f;
        else if (m_BackdropFade >= 1.0f)
            m_BackdropFade = 0.999f;
        else
            m_BackdropFade = std::max(0.0f, m_BackdropFade - DeltaSeconds * DAXLOADING_FADE_RATE);
    }

    const bool bWasWanted = (m_LoadingFlags & DAXLOADING_MOVIE) != 0;
    // Kinds 2 to 4 have the movie, and only once the content is visible. Kinds 3 and 4 also show a
    // tip.
    const bool bWanted = m_ContentFade > 0.0f && Kind >= 2 && Kind <= 4;
    if (bWasWanted && !bWanted)
        UTexture2D::FlushResourceStreaming();
    m_LoadingFlags = bWanted ? (m_LoadingFlags | DAXLOADING_MOVIE) : (m_LoadingFlags & ~DAXLOADING_MOVIE);

    if (m_ContentFade <= 0.0f && m_BackdropFade <= 0.0f)
    {
        m_LoadingFlags &= ~(DAXLOADING_TIP_SHOWN | DAXLOADING_MOVIE);
        return;
    }
    const bool bTipKind = Kind == 3 || Kind == 4;
    // The flag lets the tip be set up once per showing. Leaving kinds 3 and 4 clears it, so the
    // next tip screen sets up again.
    if ((m_LoadingFlags & DAXLOADING_TIP_SHOWN) || !bTipKind)
    {
        if (!bTipKind)
            m_LoadingFlags &= ~DAXLOADING_TIP_SHOWN;
        return;
    }
    m_LoadingFlags |= DAXLOADING_TIP_SHOWN;
    m_LoadingFlags =
        Kind == 4 ? (m_LoadingFlags | DAXLOADING_HIDE_TEXT) : (m_LoadingFlags & ~DAXLOADING_HIDE_TEXT);
    // The shown flag is already set here, so a tip that is not ready now is not tried again during
    // this showing, and the slot filled last stays the one drawn.
    if (m_TipIndex < 0 || size_t(m_TipIndex) >= m_Tips.size() || !(m_LoadingFlags & DAXLOADING_PREPARED) ||
        !m_TipPictures[0] || !m_TipPictures[1])
        return;
    const FDaxLoadingTip& Tip = m_Tips[size_t(m_TipIndex)];
    // DAXLOADING_SLOT names the slot to fill next. If it is clear, slot 0 is filled and the flag
    // is set; DrawWidgets reads it the other way round and so draws slot 0.
    const int32 Slot = (m_LoadingFlags & DAXLOADING_SLOT) ? 1 : 0;
    m_ShownPictures[size_t(Slot)] = m_TipPictures;
    PellMessageManager& Messages = PellMessageManager::Get();
    if (OwnedTexts.size() >= 4)
    {
        Messages.SetTextString(OwnedTexts[size_t(Slot)].Handle,
                               SheetTextOrBlank(QuorPlanSheet::word_menu_tips_title, Tip.Title));
        Messages.SetTextString(OwnedTexts[size_t(2 + Slot)].Handle,
                               SheetTextOrBlank(QuorPlanSheet::msg_menu_tips_title, Tip.Text));
    }
    m_LoadingFlags ^= DAXLOADING_SLOT;
    // The pictures of the slot no longer drawn are dropped, so only one tip's textures are held
    // for display.
    m_ShownPictures[size_t(1 - Slot)] = {};
    // The seen mark and the remembered tip are the tip's id.
    m_LastTip = Tip.Id;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetMenuFlag(Tip.Id, true);
    // The prepared tip has been used up. The next-tip flag makes Tick fetch another once this
    // screen is over.
    m_TipIndex = -1;
    m_TipPictures = {};
    m_LoadingFlags &= ~DAXLOADING_PREPARED;
    m_LoadingFlags |= DAXLOADING_NEXT_TIP;
}

FString UDaxMenuInfoPanelNowLoading::MovieFile() const
{
    return TEXT("Movies\\") + m_MovieName + TEXT(".bik");
}

void UDaxMenuInfoPanelNowLoading::UpdateMovie()
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    // Over a white backdrop the movie is not played, and one already running is stopped below.
    if (m_LoadingFlags & DAXLOADING_WHITE)
        m_LoadingFlags &= ~DAXLOADING_MOVIE;
    const bool bWanted = (m_LoadingFlags & DAXLOADING_MOVIE) != 0;
    const FString& Current = Movie.GameThreadGetLastMovieName();
    if (Current.Equals(m_MovieName))
    {
        const bool bFinished = Movie.GameThreadIsMovieFinished(m_MovieName);
        // The movie is played once per call, so starting it again whenever it has finished makes
        // it loop for as long as it is wanted.
        if (bFinished && bWanted)
        {
            UTexture2D::FlushResourceStreaming();
            Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, MovieFile());
        }
        else if (!bFinished && !bWanted)
            Movie.GameThreadStopMovie(0.0f, false, true);
    }
    else if (bWanted && (Current.IsEmpty() || Movie.GameThreadIsMovieFinished(Current)))
        Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, MovieFile());
}

void UDaxMenuInfoPanelNowLoading::Tick(float DeltaSeconds)
{
    UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    // Nothing is advanced during shutdown, so no movie or picture load is started then.
    if (GIsRequestingExit || (Info && Info->IsQuitRequested()))
        return;
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // The flag word keeps a loading screen up: a new one starts once the
    // last has ended (the stored kind is never 3, so testing for it would
    // start one every frame).
    if (Info && (Info->m_MenuFlags & DAXMENUINFO_KEEP_LOADING_KIND) && NowLoading_GetKind() == 0)
        NowLoading_Start(KeptLoadingKind);
    m_FrameCounter = (m_FrameCounter + 1) % 10000;
    // The step is capped so that one long frame, common while loading, cannot carry a fade from
    // start to end. UpdateFrame comes first because UpdateMovie acts on the flag it sets.
    UpdateFrame(std::min(DeltaSeconds, DAXLOADING_MAX_STEP), NowLoading_GetKind());
    UpdateMovie();
    // The next tip is fetched only when the content is gone, no movie is playing and no map jump
    // is under way. The load runs in the background, and ShowTip clears the request itself.
    if ((m_LoadingFlags & DAXLOADING_NEXT_TIP) && m_ContentFade <= 0.0f &&
        !GetFullScreenMovie().GameThreadIsMoviePlaying(FString()) && MapJumpState() == 0)
    {
        if (m_LoadingFlags & DAXLOADING_PREPARED)
            m_LoadingFlags &= ~DAXLOADING_NEXT_TIP;
        else
            ShowTip(-1, 1);
    }
}

void UDaxMenuInfoPanelNowLoading::DrawWidgets(FCanvas* Canvas)
{
    if (m_LoadingKind != 0)
        m_KindElapsed = float(appSeconds() - m_KindStartTime);
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The backdrop is left out of the movie overlay pass, where it would cover the movie; the tip
    // is still drawn in it.
    const bool bLatePass = Windows && (Windows->GetPassFlags() & PELLPASS_MOVIE_OVERLAY);
    if (m_BackdropFade > 0.0f && !bLatePass)
    {
        const float Shade = (m_LoadingFlags & DAXLOADING_WHITE) ? 1.0f : 0.0f;
        DrawFlatTile(Canvas, 0.0f, 0.0f, PELLWINDOW_SCREEN_WIDTH, PELLWINDOW_SCREEN_HEIGHT,
                     FLinearColor(Shade, Shade, Shade, Color.A * m_BackdropFade));
    }
    if ((m_ContentFade <= 0.0f && m_BackdropFade <= 0.0f) || !(m_LoadingFlags & DAXLOADING_TIP_SHOWN))
        return;
    // Kind 4 holds its tip back for a set time, so a short load passes without showing it.
    if ((m_LoadingFlags & DAXLOADING_HIDE_TEXT) && m_LoadingKind == 4 &&
        m_KindElapsed >= DAXLOADING_HIDDEN_TEXT_SECONDS)
        m_LoadingFlags &= ~DAXLOADING_HIDE_TEXT;
    const bool bHidden = (m_LoadingFlags & DAXLOADING_HIDE_TEXT) != 0;
    const int32 Slot = (m_LoadingFlags & DAXLOADING_SLOT) ? 0 : 1;
    // The content fade jumps from 0 to 1 when the backdrop is full, so the larger of the two makes
    // the tip fade in with the backdrop: content 0 and backdrop 0.4 give 0.4.
    const float Fade = std::max(m_ContentFade, m_BackdropFade);
    if (!bHidden)
    {
        const int32 Widgets[2] = {DAXLOADING_PICTURE_A_WIDGET, DAXLOADING_PICTURE_B_WIDGET};
        for (int32 K = 0; K < 2; ++K)
        {
            UTexture2D* Picture = m_ShownPictures[size_t(Slot)][size_t(K)];
            FPellMenuWidgetDraw Draw;
            if (!Picture || !PrepareWidget(Widgets[K], 0, FLinearColor(1.0f, 1.0f, 1.0f, Fade), Draw))
                continue;
            // The widget supplies position and size; its own surface is replaced by the tip's
            // picture.
            Draw.Surface = Picture;
            DrawPreparedWidget(Canvas, Draw);
        }
    }
    // While hidden the texts are still drawn, but 10000 units further down and at a thousandth of
    // the alpha. The pictures are skipped altogether.
    const float OffsetY = bHidden ? 10000.0f : 0.0f;
    const float TextFade = bHidden ? Fade * 0.001f : Fade;
    DrawTextEntry(Canvas, Slot, 0, 0.0f, OffsetY, TextFade);
    DrawTextEntry(Canvas, 2 + Slot, 0, 0.0f, OffsetY, TextFade);
}

// ---- Cursor ----

void UDaxMenuInfoPanelCursor::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    AActor* Actor = PellUI_GetEffectActor();
    if (OwnedEffects.empty())
        OwnedEffects.resize(1);
    // A component left from earlier is detached before a new one takes its entry, or it would stay
    // attached to the effect actor with nothing here pointing to it.
    if (UParticleSystemComponent* Old = OwnedEffects[0].Component)
    {
        if (Actor)
            Actor->DetachComponent(Old);
        OwnedEffects[0] = {};
    }
    if (!Actor)
        return;
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return;
    // The effect must not start by itself; Draw switches it on once the cursor has a position.
    Component->bAutoActivate = false;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    Component->SetTemplate(Menus ? Menus->GetMenuVfx(0) : nullptr);
    Component->SetActive(false);
    Actor->AttachComponent(Component);
    OwnedEffects[0].Component = Component;
}

UParticleSystemComponent* UDaxMenuInfoPanelCursor::GetEffect() const
{
    return OwnedEffects.empty() ? nullptr : OwnedEffects[0].Component;
}

// Only records the request; the next Tick moves the cursor. Resetting the idle time keeps a cursor
// that is placed regularly from being hidden.
void UDaxMenuInfoPanelCursor::PlaceAt(float X, float Y)
{
    m_RequestPoint = FVector2D(X, Y);
    m_IdleTime = 0.0f;
    m_CursorFlags |= DAXCURSOR_MOVED;
}

FVector2D UDaxMenuInfoPanelCursor::TakePosition()
{
    m_SavedPoint = m_CursorPoint;
    m_CursorFlags |= DAXCURSOR_READ;
    return m_CursorPoint;
}

void UDaxMenuInfoPanelCursor::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // A hidden cursor comes back only after a new placement, and appears straight at the requested
    // point.
    if (!(m_CursorFlags & DAXCURSOR_SHOWN) && (m_CursorFlags & DAXCURSOR_MOVED))
    {
        m_CursorFlags |= DAXCURSOR_SHOWN;
        m_CursorPoint = m_RequestPoint;
    }
    if (m_CursorFlags & DAXCURSOR_SHOWN)
    {
        // Hides the cursor after the idle limit. The moved flag goes too, so that the next tick
        // does not bring it back at once.
        if (m_IdleTime > DAXCURSOR_IDLE_SECONDS)
        {
            m_CursorFlags &= ~(DAXCURSOR_SHOWN | DAXCURSOR_MOVED);
            return;
        }
        m_LastPoint = m_RequestPoint;
        m_IdleTime += DeltaSeconds;
        m_CursorPoint = m_RequestPoint;
    }
    m_CursorFlags &= ~DAXCURSOR_MOVED;
}

// Paints nothing on the canvas. It moves the particle component to the cursor point and switches
// it on or off, so it has to run for an inactive panel too, to turn the effect off.
void UDaxMenuInfoPanelCursor::Draw(FCanvas* Canvas)
{
    (void)Canvas;
    UParticleSystemComponent* Effect = GetEffect();
    if (!IsActive())
    {
        if (Effect)
            Effect->SetActive(false);
        return;
    }
    if ((m_CursorFlags & DAXCURSOR_SHOWN) && Effect)
    {
        // The current position is read just for its Z, so the move changes X and Y and keeps the
        // depth.
        const FVector At = GetComponentScreenPosition(*Effect);
        SetComponentScreenPosition(*Effect, m_CursorPoint.X, m_CursorPoint.Y, At.Z);
        Effect->SetActive(true);
    }
    else if (Effect)
        Effect->SetActive(false);
    m_CursorFlags &= ~DAXCURSOR_READ;
}

void UDaxMenuInfoPanelCursor::OnRemove()
{
    if (UParticleSystemComponent* Effect = GetEffect())
    {
        // The effect is released and its entry cleared before the base class runs, so the base
        // removal no longer finds the component in OwnedEffects.
        Effect->ReleaseVFX();
        OwnedEffects[0].Component = nullptr;
    }
    UPellMenuScreenPanel::OnRemove();
}

// ---- Menu back, white and black screens ----

void UDaxMenuInfoPanelMenuBackPanel::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    AttachScene(MenuScene(DAXPANEL_SCENE_MENU_BACK));
}

void UDaxMenuInfoPanelMenuBackPanel::DrawWidgets(FCanvas* Canvas)
{
    DrawWidget(Canvas, DAXMENUBACK_IMAGE_WIDGET, DAXMENUBACK_ANCHOR_WIDGET, 0);
}

void UDaxMenuInfoPanelEventWhiteScreen::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    SetLateDraw(false);
}

void UDaxMenuInfoPanelEventWhiteScreen::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    // The fade only rises and then stays at 1; nothing here brings it back down.
    if (m_Fade < 1.0f)
        m_Fade = std::min(1.0f, m_Fade + DeltaSeconds * DAXWHITE_FADE_RATE);
}

void UDaxMenuInfoPanelEventWhiteScreen::DrawWidgets(FCanvas* Canvas)
{
    // A white picture between two black bars: 40 + 640 + 40 units make a height of 720. The tiles
    // meet without overlapping, so the shared alpha looks the same throughout the fade.
    DrawFlatTile(Canvas, 0.0f, 0.0f, PELLWINDOW_SCREEN_WIDTH, 40.0f, FLinearColor(0.0f, 0.0f, 0.0f, m_Fade));
    DrawFlatTile(Canvas, 0.0f, 40.0f, PELLWINDOW_SCREEN_WIDTH, 640.0f,
                 FLinearColor(1.0f, 1.0f, 1.0f, m_Fade));
    DrawFlatTile(Canvas, 0.0f, 680.0f, PELLWINDOW_SCREEN_WIDTH, 40.0f,
                 FLinearColor(0.0f, 0.0f, 0.0f, m_Fade));
}

void UDaxMenuInfoPanelErrorBlackScreen::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(false);
    SetLateDraw(false);
}

void UDaxMenuInfoPanelErrorBlackScreen::DrawWidgets(FCanvas* Canvas)
{
    // Fully opaque from the first frame, with no fade.
    DrawFlatTile(Canvas, 0.0f, 0.0f, PELLWINDOW_SCREEN_WIDTH, PELLWINDOW_SCREEN_HEIGHT,
                 FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
}

// ---- Benchmark panel ----

static_assert(DAXBENCH_MEASURING == DAXBENCHOVERLAY_MEASURING, "one measuring bit");

void UDaxMenuInfoPanelBenchmark::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetRemoveOnCloseAll(false);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXBENCHRESULT_SCENE);
}

UPellUIAnimPanel* UDaxMenuInfoPanelBenchmark::FindAnimation(int32 Type) const
{
    (void)Type;
    // One animation serves every type, so opening, looping and closing all get the same panel.
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("bench_and_result")))) : nullptr;
}

void UDaxMenuInfoPanelBenchmark::BindAnimations()
{
    UPellMenuScreenPanel::BindAnimations();
    // Key history recording starts when the animations are bound and stops in Close. The two must
    // stay paired, and both do nothing without a game input.
    if (UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput())
        Input->StartHistKey();
}

void UDaxMenuInfoPanelBenchmark::Close()
{
    UPellMenuScreenPanel::Close();
    if (UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput())
        Input->StopHistKey();
}

void UDaxMenuInfoPanelBenchmark::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() != PELLWINDOW_CLOSED)
        DaxBenchOverlay_Tick({m_MeasureFlags, m_MeasureTimer, m_PromptTime}, DeltaSeconds);
}

void UDaxMenuInfoPanelBenchmark::DrawWidgets(FCanvas* Canvas)
{
    // The panel's own flag word goes straight to the overlay, which works because the assertion
    // above ties the two measuring bits together.
    DaxBenchOverlay_Draw(*this, Canvas, m_MeasureFlags, m_PromptTime);
}

// Combines the overlay's shown state and rate with the raw frame and time counters.
FDaxBenchmarkFigures UDaxMenuInfoPanelBenchmark::GetLiveFigures() const
{
    const FDaxBenchmarkCounters& Counters = DaxMenuInfo_GetBenchmarkCounters();
    // Shown as the overlay would show it while measured.
    const FDaxBenchOverlayFigures Overlay = DaxBenchOverlay_GetFigures(DAXBENCHOVERLAY_MEASURING);
    FDaxBenchmarkFigures Out;
    Out.bShown = Overlay.bShown;
    Out.Rate = Overlay.Rate;
    Out.Frames = Counters.Frames;
    Out.Seconds = Counters.Seconds;
    Out.RunFrames = Counters.RunFrames;
    Out.RunSeconds = Counters.RunSeconds;
    return Out;
}

void UDaxMenuInfoPanelBenchmark::AbandonRun()
{
    DaxBenchOverlay_AbandonRun();
}

// ---- The manager's links ----

void DaxMenuInfoPanels_InstallLinks()
{
    // Each slot takes a plain window and casts it, so a null panel or one of another class is
    // ignored, or answered with zero or null. Installing again simply overwrites the slots.
    FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    Links.InfoAddMessage = [](UPellWindow* Panel, int32 Id, const FString& Text, float Seconds)
    {
        if (auto* Info = Cast<UDaxMenuInfoPanelInfo>(Panel))
            Info->AddMessage(uint8(Id), PellMessage_FromString(Text.Str()), Seconds);
    };
    Links.InfoRemoveMessage = [](UPellWindow* Panel, int32 Id)
    {
        if (auto* Info = Cast<UDaxMenuInfoPanelInfo>(Panel))
            Info->RemoveMessage(uint8(Id));
    };
    Links.InfoAppendText = [](UPellWindow* Panel, int32 Id, const FString& Text)
    {
        if (auto* Info = Cast<UDaxMenuInfoPanelInfo>(Panel))
            Info->AppendMessageText(uint8(Id), PellMessage_FromString(Text.Str()));
    };
    Links.InfoSkipFade = [](UPellWindow* Panel)
    {
        if (auto* Info = Cast<UDaxMenuInfoPanelInfo>(Panel))
            Info->SkipFade();
    };
    Links.InfoMessageCount = [](UPellWindow* Panel)
    {
        auto* Info = Cast<UDaxMenuInfoPanelInfo>(Panel);
        return Info ? Info->GetMessageCount() : 0;
    };
    Links.CursorPlaceAt = [](UPellWindow* Panel, float X, float Y)
    {
        if (auto* Cursor = Cast<UDaxMenuInfoPanelCursor>(Panel))
            Cursor->PlaceAt(X, Y);
    };
    Links.CursorTakePosition = [](UPellWindow* Panel)
    {
        auto* Cursor = Cast<UDaxMenuInfoPanelCursor>(Panel);
        return Cursor ? Cursor->TakePosition() : FVector2D();
    };
    Links.NowLoadingShow = [](UPellWindow* Panel, int32 Tip, int32 Flag)
    {
        if (auto* Loading = Cast<UDaxMenuInfoPanelNowLoading>(Panel))
            Loading->ShowTip(Tip, Flag);
    };
    Links.NowLoadingStop = [](UPellWindow* Panel)
    {
        if (auto* Loading = Cast<UDaxMenuInfoPanelNowLoading>(Panel))
            Loading->Stop();
    };
    Links.NowLoadingFades = [](UPellWindow* Panel, float& OutBackdrop, float& OutContent)
    {
        // For a panel of another class both outputs are left as they were, so the caller has to
        // set them beforehand.
        if (auto* Loading = Cast<UDaxMenuInfoPanelNowLoading>(Panel))
        {
            OutBackdrop = Loading->GetRate();
            OutContent = Loading->GetSecondValue();
        }
    };
    Links.WhiteScreenFade = [](UPellWindow* Panel)
    {
        auto* White = Cast<UDaxMenuInfoPanelEventWhiteScreen>(Panel);
        return White ? White->GetFade() : 0.0f;
    };
    Links.BenchmarkFlags = [](UPellWindow* Panel) -> uint32*
    {
        auto* Bench = Cast<UDaxMenuInfoPanelBenchmark>(Panel);
        // Points into the panel itself, as does the timer below, so the caller can change the
        // value directly but must not keep the pointer beyond the panel's life.
        return Bench ? &Bench->m_MeasureFlags : nullptr;
    };
    Links.BenchmarkTimer = [](UPellWindow* Panel) -> float*
    {
        auto* Bench = Cast<UDaxMenuInfoPanelBenchmark>(Panel);
        return Bench ? &Bench->m_MeasureTimer : nullptr;
    };
}
