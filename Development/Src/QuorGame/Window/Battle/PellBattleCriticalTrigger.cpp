/*
 * Shows a timed button press in battle on screen: which prompts to draw, which particle effects to
 * run and when to hide again. Init creates the effects and the static key prompt tables and leaves
 * the window hidden. Start loads the record of the next trigger and sets the ring going, StartJT
 * and EndJT switch the input-window flag, and SetResult stores the verdict that Tick then holds
 * for a second. Draw keeps no state of its own: GetPromptsToDraw derives button and look from the
 * fields those calls have set, and DrawPrompt combines them with the tables, indexed by button
 * minus one.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleCriticalTrigger.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

IMPLEMENT_CLASS(UPellBattleCriticalTrigger)

std::vector<std::optional<FPellKeyCaptionRecord>> UPellBattleCriticalTrigger::s_KeyCaptions;
// Entries point into the menu manager's KeyFrameSkins array, so they hold only as long as that
// array is not resized or destroyed. Null marks a button whose key type has no skin.
std::vector<const FPellKeyFrameSkin*> UPellBattleCriticalTrigger::s_KeySkins;
// No window reports this static object to the garbage collector, so it stays alive through
// AddToRoot until ReleaseKeyPromptTables.
UPellMsgData* UPellBattleCriticalTrigger::s_KeyLabels = nullptr;

namespace
{
// Widgets of scene 67.
constexpr int32 W_OPEN = 30;
constexpr int32 W_MAIN = 19; // every position is measured below it
constexpr int32 W_CLOSE = 28;
constexpr int32 W_VERDICT = 11;

// The widgets of buttons 1..5.
struct FButtonWidgets
{
    int32 Prompt;
    int32 RingAnchor;
    int32 Highlight;
};
// Entry 0 belongs to button 1, so lookups go through _Widgets: button 3 gives prompt 9, ring
// anchor 20 and highlight 21.
constexpr std::array<FButtonWidgets, PELLCT_BUTTONS> GButtons = {{
    {8, 23, 25},
    {10, 22, 24},
    {9, 20, 21},
    {7, 16, 15},
    {6, 26, 27},
}};

// The effects by index: localised ones come from "MENU_1030_01" + suffix.
struct FEffectName
{
    const TCHAR* Name;
    bool bLocalised;
};
// The order must match the PELLCT_EFFECT_* indexes. The last four entries follow the verdict
// numbers, because SetResult adds the verdict to 5: verdict 2 plays entry 7, ui_btl_toolate_001.
constexpr std::array<FEffectName, PELLCT_EFFECTS> GEffects = {{
    {TEXT("ui_btl_trigger_timing_001"), false},
    {TEXT("ui_btl_trigger_timing_002"), false},
    {TEXT("ui_btl_trigger_timing_004"), false},
    {TEXT("ui_btl_success_001"), false},
    {TEXT("ui_btl_success_002"), false},
    {TEXT("ui_btl_tooearly_001"), true},
    {TEXT("ui_btl_perfect_001"), true},
    {TEXT("ui_btl_toolate_001"), true},
    {TEXT("ui_btl_miss_001"), true},
}};

constexpr int32 NoWidget = -1;

// Null for a number outside 1..5, which includes the 0 of an automatic judgement; the two helpers
// below turn that into NoWidget.
const FButtonWidgets* _Widgets(int32 Button)
{
    return Button >= 1 && Button <= PELLCT_BUTTONS ? &GButtons[size_t(Button - 1)] : nullptr;
}
int32 _RingAnchor(int32 Button)
{
    const FButtonWidgets* W = _Widgets(Button);
    return W ? W->RingAnchor : NoWidget;
}
int32 _Highlight(int32 Button)
{
    const FButtonWidgets* W = _Widgets(Button);
    return W ? W->Highlight : NoWidget;
}

int32 _DeviceClass()
{
    return GEngine ? GEngine->nSettingInputDeviceType : 0;
}
int32 _KeyboardType()
{
    return GEngine ? GEngine->nSettingInputKeyboardType : 0;
}

// Device class 0 takes key type 0 and also compares the keyboard type. Classes 1 and 2 go by key
// type range alone: a record of type 12 fits class 2 but not class 1.
bool _KeyTypeFits(const FPellKeyCaptionRecord& Record, int32 DeviceClass, int32 KeyboardType)
{
    switch (DeviceClass)
    {
    case 0:
        // A record of keyboard type -1 serves every keyboard.
        return Record.KeyType == 0 && (Record.KeyboardType == KeyboardType || Record.KeyboardType == -1);
    case 1:
        return Record.KeyType >= 1 && Record.KeyType <= 10;
    case 2:
        return Record.KeyType >= 11 && Record.KeyType <= 26;
    default:
        return false;
    }
}

// The name of the first key bound to Command: the device's own list, then
// the three further lists; empty when none.
FString _BoundKey(int32 Command, int32 DeviceClass)
{
    const FPellMessageLinks& Links = PellMessage_GetLinks();
    UObject* Input = PellWindow_FindInput();
    if (!Input || !Links.GetBindingLists)
        return FString();
    const TArray<const TArray<FQuorKeyBind>*> All = Links.GetBindingLists(Input);
    // Lists 0 to 4 are indexed below without further checks, so a shorter answer counts as no
    // binding.
    if (All.size() < 5)
        return FString();
    // The first match wins, so a key in the device's own list hides bindings of the same command
    // in lists 2 to 4. A null list is searched as an empty one.
    for (const TArray<FQuorKeyBind>* List : {DeviceClass != 0 ? All[1] : All[0], All[2], All[3], All[4]})
        for (const FQuorKeyBind& Bind : List ? *List : TArray<FQuorKeyBind>())
            if (int32(Bind.VKey) == Command)
                return Bind.KeyName.ToString();
    return FString();
}

// Does nothing while there is no battle menu or active union window. Start passes mode 0; a
// success passes 1, or 2 with the defence flag.
void _PlayActiveUnionEffect(int32 Mode)
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    if (UPellBattleActiveUnionWindow* Active = Menu ? Menu->GetActiveUnionWindow() : nullptr)
        Active->PlayCriticalTriggerEffect(Mode);
}
} // namespace

// ---- Life ----

void UPellBattleCriticalTrigger::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Reported here so that the garbage collector keeps components and materials this window still
    // uses; slots of missing effects are skipped.
    for (UParticleSystemComponent* Component : m_Effects)
        if (Component)
            Out.push_back(Component);
    for (UMaterialInstanceConstant* Material : m_LookMaterials)
        if (Material)
            Out.push_back(Material);
}

// Leaves both arrays empty, so a second call has nothing to release and OnRemove can read an empty
// m_Effects as "already released".
void UPellBattleCriticalTrigger::ReleaseEffects()
{
    for (UParticleSystemComponent*& Component : m_Effects)
        PellBattle_ReleaseScreenEffect(Component);
    m_Effects.clear();
    for (UMaterialInstanceConstant*& Material : m_LookMaterials)
        PellBattle_ReleaseMaterial(Material);
    m_LookMaterials.clear();
}

UMaterialInstanceConstant* UPellBattleCriticalTrigger::LookMaterial(UMaterialInstanceConstant* Shared)
{
    if (!Shared)
        return nullptr;
    // Parent is the search key: one own instance serves every prompt and draw that uses the same
    // shared instance.
    for (UMaterialInstanceConstant* Own : m_LookMaterials)
        if (Own && Own->Parent == Shared)
            return Own;
    // A failed creation is not stored, so the next draw tries again.
    UMaterialInstanceConstant* Own = PellBattle_NewMaterial(Shared, TEXT("m_LookMaterials"));
    if (Own)
        m_LookMaterials.push_back(Own);
    return Own;
}

bool UPellBattleCriticalTrigger::ReadTriggerRecord(FPellCriticalTriggerRecord& Out)
{
    // Cleared first, so a caller that ignores the return value still gets zeros and not the
    // previous trigger's data.
    Out = FPellCriticalTriggerRecord();
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_menu_ct_info, 0, 7);
    if (!Row)
        return false;
    // The fields sit at fixed byte offsets: the button at 0, the two 16-bit frames at 2 and 4, the
    // unit at 6.
    Out.Button = Row[0];
    Out.StartFrame = PellSheet_ReadUShort(Row, 2);
    Out.EndFrame = PellSheet_ReadUShort(Row, 4);
    Out.Unit = Row[6];
    return true;
}

// Only the button and start frame are kept. Without a row both become 0; Init passes false to stay
// silent about that, Start passes true to have it logged.
void UPellBattleCriticalTrigger::LoadRecord(bool bReport)
{
    FPellCriticalTriggerRecord Record;
    if (!ReadTriggerRecord(Record) && bReport)
        GLog->Logf(NAME_Warning, TEXT("The critical trigger shows no prompt: t_battle_menu_ct_info has no row 0"));
    m_Button = Record.Button;
    m_StartFrame = Record.StartFrame;
}

void UPellBattleCriticalTrigger::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLCT_SCENE);
    const FString Localised = TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix();
    // The array has to be empty here, because the push_back calls below give each effect the index
    // it has in GEffects.
    ReleaseEffects();
    // A missing effect keeps its slot empty: that effect never shows.
    for (const FEffectName& Name : GEffects)
    {
        const FString Package = Name.bLocalised ? Localised : FString(TEXT("MENU_1030_00_INTER"));
        FString Error;
        UParticleSystem* Template = LoadObject<UParticleSystem>(*Package, Name.Name, &Error);
        if (!Template)
            GLog->Logf(NAME_Warning, TEXT("The critical trigger has no effect %s.%s: %s"), *Package, Name.Name,
                       *Error);
        m_Effects.push_back(PellBattle_CreateScreenEffect(Template));
    }
    BuildKeyPromptTables();
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_OPEN)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_CLOSE)));
    SetState(PELLWINDOW_OPENING);
    LoadRecord(false);
    // Calls the base tick directly, so the verdict hold and the removal check of this class's own
    // Tick do not run during setup.
    UPellGeneralWindow::Tick(0.0f);
    Hide();
}

void UPellBattleCriticalTrigger::OnRemove()
{
    // The shared tables go with the window that built them, once.
    const bool bHeld = !m_Effects.empty();
    // bHeld is read before this call because the call empties m_Effects. Tick repeats OnRemove
    // while the window is closed; from the second time on bHeld is false, so tables another window
    // has built since are left alone.
    ReleaseEffects();
    if (bHeld)
        ReleaseKeyPromptTables();
}

void UPellBattleCriticalTrigger::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen() && (m_TriggerFlags & PELLCT_VERDICT_SHOWN))
    {
        // Counts only after a verdict and while the window is open. GetPromptsToDraw reads the
        // same clock to drop the prompts that were not pressed.
        m_ResultTime += DeltaSeconds;
        // With ticks of 0.4 s the third one reaches 1.2 and hides the window.
        if (m_ResultTime >= PELLCT_HOLD_SECONDS)
        {
            StopEffect(PELLCT_EFFECT_GLOW);
            Hide(); // a hiding or hidden window ignores it
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Effects ----

UParticleSystemComponent* UPellBattleCriticalTrigger::Effect(int32 Index) const
{
    // Null for an index out of range as well as for an empty slot, so callers need a single test.
    // Before Init and after a release every index gives null.
    return Index >= 0 && Index < int32(m_Effects.size()) ? m_Effects[size_t(Index)] : nullptr;
}

void UPellBattleCriticalTrigger::StopEffect(int32 Index)
{
    if (UParticleSystemComponent* Component = Effect(Index))
        Component->SetDisp2(false, true);
}

FVector2D UPellBattleCriticalTrigger::WidgetPoint(UUIObject* Widget)
{
    // Widget must not be null. A window at (100, 50) and a widget at (30, 20) below the main panel
    // give (130, 70).
    return FVector2D(X, Y) + Widget->GetPositionSumTo(FindChildWidget(W_MAIN));
}

void UPellBattleCriticalTrigger::PlayEffectOver(int32 Index, int32 WidgetId)
{
    UParticleSystemComponent* Component = Effect(Index);
    if (!Component)
        return;
    if (UUIObject* Widget = WidgetId != NoWidget ? FindChildWidget(WidgetId) : nullptr)
    {
        // Continuing with a point of (130, 70) and a widget of 40 by 40, the effect is centred at
        // (150, 90). A widget that is no UPellUIVFX has no scale to offer and counts as 1.
        const FVector2D At = WidgetPoint(Widget) + Widget->Size * 0.5f;
        const auto* Vfx = Cast<UPellUIVFX>(Widget);
        PellBattle_PlaceScreenEffect(Component, At.X, At.Y, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
                                     Vfx ? Vfx->m_Scale : 1.0f);
    }
    PellBattle_RestartScreenEffect(Component);
}

// ---- The trigger ----

void UPellBattleCriticalTrigger::Start()
{
    _PlayActiveUnionEffect(0);
    // Clears whatever the previous trigger left playing, verdict effects included, before the ring
    // starts.
    for (int32 I = 0; I < int32(m_Effects.size()); ++I)
        StopEffect(I);
    SetState(PELLWINDOW_OPENING);
    // Must come before the ring is set up, since its speed and its place both depend on the
    // record.
    LoadRecord(true);
    // A verdict flag left from the last trigger would make Tick count the hold at once and hide
    // the window in the middle of this one.
    m_TriggerFlags &= ~(PELLCT_INPUT_WINDOW | PELLCT_VERDICT_SHOWN);
    // -1 means no verdict yet, while 0 is a verdict without a press; GetPromptsToDraw tells them
    // apart by the sign.
    m_PressedButton = -1;
    m_Result = -1;
    m_ResultTime = 0.0f;
    // The ring closes in over the frames before the input window; a record
    // starting at frame 0 counts as 1 frame.
    if (UParticleSystemComponent* Ring = Effect(PELLCT_EFFECT_RING))
        Ring->EffectRate = 10.0f / float(std::max(m_StartFrame, 1));
    // The rate is set before this restart: a start frame of 20 gives 0.5, one of 5 gives 2, and 0
    // gives 10.
    PlayEffectOver(PELLCT_EFFECT_RING, _RingAnchor(m_Button));
}

void UPellBattleCriticalTrigger::StartJT()
{
    PlayEffectOver(PELLCT_EFFECT_GLOW, _RingAnchor(m_Button));
    // From here GetPromptsToDraw gives the expected button the InputWindow look, until EndJT
    // clears the bit or a verdict arrives.
    m_TriggerFlags |= PELLCT_INPUT_WINDOW;
}

void UPellBattleCriticalTrigger::EndJT()
{
    // The window stays open and no verdict is recorded, so a SetResult can still follow.
    StopEffect(PELLCT_EFFECT_GLOW);
    m_TriggerFlags &= ~PELLCT_INPUT_WINDOW;
}

void UPellBattleCriticalTrigger::End()
{
    StopEffect(PELLCT_EFFECT_GLOW);
    // The flags and the result keep their values; the next Start resets them.
    Hide();
}

void UPellBattleCriticalTrigger::SetResult(int32 Button, int32 Verdict, int32 Defence)
{
    StopEffect(PELLCT_EFFECT_RING);
    StopEffect(PELLCT_EFFECT_GLOW);
    // Together with m_Button these two fields decide every prompt's look from now on: a press of 0
    // or more ends the Normal and InputWindow choice.
    m_PressedButton = Button;
    m_Result = Verdict;
    switch (Verdict)
    {
    case PELLCT_TOO_EARLY:
    case PELLCT_TOO_LATE:
        PellWindow_PlaySound(PELLCT_SOUND_FAILURE);
        PlayEffectOver(PELLCT_EFFECT_VERDICT + Verdict, W_VERDICT);
        break;
    case PELLCT_SUCCESS:
        PellWindow_PlaySound(PELLCT_SOUND_SUCCESS);
        // Any non-zero defence flag selects mode 2.
        _PlayActiveUnionEffect(Defence != 0 ? 2 : 1);
        PlayEffectOver(PELLCT_EFFECT_VERDICT + Verdict, W_VERDICT);
        // A success without a press shows only the verdict effect. With one, both flashes go over
        // the expected button, m_Button.
        if (Button != 0)
        {
            PlayEffectOver(PELLCT_EFFECT_SUCCESS, _Highlight(m_Button));
            PlayEffectOver(PELLCT_EFFECT_PRESSED, _RingAnchor(m_Button));
        }
        break;
    // The wrong-press flash goes over the button pressed, and only if that prompt is on screen.
    // Expected 3 and pressed 1: neither is 5, so button 1 flashes. Expected 5 and pressed 1: the
    // two tests differ, so nothing flashes.
    case PELLCT_MISS:
        PellWindow_PlaySound(PELLCT_SOUND_FAILURE);
        PlayEffectOver(PELLCT_EFFECT_VERDICT + Verdict, W_VERDICT);
        // Button 5 stands alone on screen; the other four share it.
        if (Button != 0 && (Button == 5) == (m_Button == 5))
            PlayEffectOver(PELLCT_EFFECT_WRONG, _Highlight(Button));
        break;
    default:
        break;
    }
    // Set for a verdict outside the four cases too, so that the hold in Tick still runs and the
    // window hides.
    m_TriggerFlags |= PELLCT_VERDICT_SHOWN;
}

// ---- Key prompts ----

void UPellBattleCriticalTrigger::BuildKeyPromptTables()
{
    // Empties the tables first, so the push_back calls below start at index 0, which is button 1.
    ReleaseKeyPromptTables();
    s_KeyLabels = ConstructObject<UPellMsgData>(GetTransientPackage());
    s_KeyLabels->AddToRoot();
    const int32 DeviceClass = _DeviceClass();
    const int32 KeyboardType = _KeyboardType();
    const TArray<FPellKeyCaptionRecord>& Captions = PellMessageManager::Get().KeyCaptions;
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    for (const int32 Command : ButtonCommands)
    {
        const FString Key = _BoundKey(Command, DeviceClass);
        const FPellKeyCaptionRecord* Record = nullptr;
        for (const FPellKeyCaptionRecord& Candidate : Captions)
            if (_KeyTypeFits(Candidate, DeviceClass, KeyboardType) && Candidate.KeyName.Equals(Key))
            {
                Record = &Candidate;
                break;
            }
        std::u16string Label;
        if (Record)
            Label = Record->Caption.Str();
        else if (!Captions.empty())
            Record = &Captions.front(); // its frame, no caption
        // With no caption records at all the prompt has nothing to draw.
        if (Record)
        {
            Label.push_back(TCHAR(PELLCODE_MessageEnd));
            Label.push_back(TCHAR(PELLCODE_StreamEnd));
        }
        // One message is added per button even when it is empty; otherwise the message numbers
        // would no longer match the indexes of s_KeySkins and s_KeyCaptions.
        s_KeyLabels->AddMessage(Label.empty() ? TArray<FString>() : TArray<FString>{FString(Label)});
        // KeyType is used as an array index in the next statement, so it is checked against both
        // ends here.
        const bool bSkin = Record && Menus && Record->KeyType >= 0 &&
                           Record->KeyType < int32(Menus->Resources.KeyFrameSkins.size());
        s_KeySkins.push_back(bSkin ? &Menus->Resources.KeyFrameSkins[size_t(Record->KeyType)] : nullptr);
        // The record is copied, so DrawPrompt does not depend on the caption list staying
        // unchanged.
        s_KeyCaptions.push_back(Record ? std::optional<FPellKeyCaptionRecord>(*Record) : std::nullopt);
    }
}

void UPellBattleCriticalTrigger::ReleaseKeyPromptTables()
{
    s_KeyCaptions.clear();
    s_KeySkins.clear();
    // The two vectors are already cleared at this point, so the tables end up empty even when no
    // label object was ever made.
    if (!s_KeyLabels)
        return;
    s_KeyLabels->Clear();
    // The object leaves the root set before it is destroyed, and the pointer is nulled last so
    // that a repeated call stops at the test above.
    s_KeyLabels->RemoveFromRoot();
    s_KeyLabels->ConditionalDestroy();
    s_KeyLabels = nullptr;
}

std::vector<std::pair<int32, EPellCriticalTriggerLook>> UPellBattleCriticalTrigger::GetPromptsToDraw() const
{
    using ELook = EPellCriticalTriggerLook;
    std::vector<std::pair<int32, ELook>> Out;
    const bool bInputWindow = (m_TriggerFlags & PELLCT_INPUT_WINDOW) != 0;
    const std::vector<int32> Shown = m_Button == 5 ? std::vector<int32>{5} : std::vector<int32>{1, 2, 3, 4};
    // Expected 2, pressed 2, success: prompt 2 gets Success until the window hides, while 1, 3 and
    // 4 stay Normal for the first third of a second and then vanish. With a verdict but no press
    // (0), all shown prompts vanish that way.
    for (const int32 Button : Shown)
    {
        if (m_PressedButton < 0)
            Out.push_back({Button, Button == m_Button && bInputWindow ? ELook::InputWindow : ELook::Normal});
        else if (m_PressedButton == Button)
            Out.push_back({Button, m_Button == Button && m_Result == PELLCT_SUCCESS ? ELook::Success : ELook::Failure});
        else if (m_ResultTime < PELLCT_PROMPT_FADE_SECONDS)
            Out.push_back({Button, ELook::Normal});
    }
    return Out;
}

void UPellBattleCriticalTrigger::DrawPrompt(FCanvas* Canvas, int32 Button, EPellCriticalTriggerLook Look,
                                            int32 DeviceClass)
{
    const size_t K = size_t(Button - 1);
    const FButtonWidgets* Widgets = _Widgets(Button);
    UUIObject* Prompt = Widgets ? FindChildWidget(Widgets->Prompt) : nullptr;
    // Checked before K is used: the table may be empty after a release, and its entry is empty
    // when there are no caption records.
    if (!Prompt || K >= s_KeyCaptions.size() || !s_KeyCaptions[K])
        return;
    const FPellKeyCaptionRecord& Record = *s_KeyCaptions[K];
    const FPellKeyFrameVariant Variant =
        s_KeySkins[K] ? s_KeySkins[K]->CriticalTrigger[size_t(Look)] : FPellKeyFrameVariant();
    FVector2D P = WidgetPoint(Prompt);
    const float W = float(Record.Kind1Width);
    const float H = float(Record.Kind1Height);
    // The look is its instance's own "Color"; the window colour tints it
    // through the frame's own instance, so that the shared one keeps it.
    UMaterialInstanceConstant* Material = LookMaterial(Variant.Material);
    if (Material)
    {
        FLinearColor Own(1.0f, 1.0f, 1.0f, 1.0f);
        // The colour is read from the shared instance in each draw, not from the own copy. Reading
        // back the copy would multiply the tint again and again: a window alpha of 0.5 would
        // become 0.25 in the next draw. Own stays white if the read changes nothing.
        Variant.Material->GetVectorParameterValue(FName(TEXT("Color")), Own);
        Material->SetVectorParameterValue(FName(TEXT("Color")), Own * Color);
    }
    auto Tile = [&](float TileX, float TileWidth, float U, float UL)
    {
        if (Material)
            DrawCanvasTriangleScaled(Canvas, TileX, P.Y, TileWidth, H, U, 0.0f, UL, 1.0f, Material->GetRenderProxy());
    };
    // Other devices draw the whole texture as one tile at the widget's corner.
    if (DeviceClass != 0)
        Tile(P.X, W, 0.0f, 1.0f);
    else
    {
        // A key cap centred on the widget, stretched to the caption's width.
        P += FVector2D(Prompt->Size.X / 2.0f - W / 2.0f, Prompt->Size.Y / 2.0f - H / 2.0f);
        // A width of 40 leaves 16 for the middle between two ends of 12. Only the middle
        // stretches; the ends keep their width and take the outer 0.375 of the texture each. P now
        // is the cap's corner, and the caption below is placed from it too.
        const float Middle = W - 2.0f * PELLCT_KEY_CAP_WIDTH;
        Tile(P.X, PELLCT_KEY_CAP_WIDTH, 0.0f, 0.375f);
        Tile(P.X + PELLCT_KEY_CAP_WIDTH, Middle, 0.375f, 0.25f);
        Tile(P.X + PELLCT_KEY_CAP_WIDTH + Middle, PELLCT_KEY_CAP_WIDTH, 0.625f, 0.375f);
    }
    const TArray<FString> Label = s_KeyLabels ? s_KeyLabels->GetMessage(int32(K)) : TArray<FString>();
    if (Label.empty() || Label.front().IsEmpty())
        return;
    FPellCodes Codes;
    PellMessage_WriteChars(Codes, Label.front().Str());
    // The window colour is multiplied in here as well, so the caption fades together with its
    // frame.
    const FLinearColor Text = Variant.Colour * Color;
    PellMessageManager::Get().DrawTextImmediate(Canvas, P.X + Variant.CaptionOffsetX, P.Y + Variant.CaptionOffsetY,
                                                Codes, PellFontManager::GetFont(1), Text.R, Text.G, Text.B, Text.A,
                                                Variant.CaptionScale, Variant.CaptionScale, Variant.CaptionSpacing,
                                                0.0f, 0.0f, 0.0f, 0, 0);
}

void UPellBattleCriticalTrigger::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    const int32 DeviceClass = _DeviceClass();
    // The effects need no work here, since PlayEffectOver has already placed and started their
    // components.
    for (const auto& [Button, Look] : GetPromptsToDraw())
        DrawPrompt(Canvas, Button, Look, DeviceClass);
}
