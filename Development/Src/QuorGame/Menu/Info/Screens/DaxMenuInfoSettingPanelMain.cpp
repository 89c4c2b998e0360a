// The settings screen's main panel: its texts, effects and fade band, the
// page scroll, and the frame drawn each frame around the current page.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

// Builds the panel once from the settings scene, then lets Draw mirror the controller's state into
// it. Init or AttachScene supplies the scene, and BuildFromScene turns its widgets into indexed
// texts, effect components and the fade band. Draw compares the controller's category and page
// cursors with its own copies, and a difference runs the Rebuild functions, which turn the working
// values into texts. ResetPage forces that comparison to fail, so it is how changed values reach
// the screen while the cursor stands still. Tick moves the page scroll that Draw hands to the page
// functions, and closes the scene once the window is closed.
IMPLEMENT_CLASS(UDaxMenuInfoSettingPanelMain)

namespace
{
constexpr int32 TabList = 23;
// The one tab image of the scene; DrawTabStrip draws it again for each cell of the list.
constexpr int32 TabImage = 24;
constexpr int32 OkButton = 68;
constexpr int32 OkButtonFocused = 652;
constexpr int32 FadeTopPanel = 624;
constexpr int32 FadeBottomPanel = 625;
// The bottom panel's bounds sit this far above the band's bottom part.
constexpr float FadeBottomShift = 8.0f;
// The cursor stands this far left of its target image, and at half the image's height.
constexpr float CursorLeftGap = 10.0f;
// Colour factor of a tab that isn't the current page; its alpha drops as well while the tabs lack
// focus.
constexpr float TabDim = 0.1f;
constexpr float TabUnfocusedAlpha = 0.8f;

// Text entries and widgets the frame names.
constexpr int32 TextExtra0 = 0;
constexpr int32 TextExtra1 = 1;
constexpr int32 TextTitle = 2;
constexpr int32 TextResolution = 6;
constexpr int32 TextLanguage = 15;
constexpr int32 TextKeyboardType = 90;
// First of four consecutive texts, 369 to 372, filled from KeySoftReset.
constexpr int32 TextKeyExtra = 369;
constexpr int32 TextDeviceType = 378;
constexpr int32 TextPadPreset = 382;
constexpr int32 TextMoveStick = 450;
constexpr int32 TextCameraStick = 453;
// First of four consecutive texts, 575 to 578, filled from PadSoftReset.
constexpr int32 TextPadExtra = 575;
constexpr int32 TextCameraType = 583;
constexpr int32 TextClosing = 624;
constexpr int32 MouseMenuTexts[5] = {591, 593, 595, 597, 599};
constexpr int32 MouseFieldTexts[5] = {602, 604, 606, 608, 610};
constexpr int32 MouseBattleTexts[5] = {613, 615, 617, 619, 621};
// Text entries 40, 43, 50, 54, 58, 61 and the graphics value each shows.
constexpr int32 QualityTexts[6] = {40, 43, 50, 54, 58, 61};

constexpr const TCHAR* PageTitles[DAXSETTINGMAIN_PAGES] = {
    TEXT("system_category_system"), TEXT("system_category_gra"), TEXT("system_category_key"),
    TEXT("system_category_pad"), TEXT("system_category_mouse")};

constexpr const TCHAR* TabIconNames[DAXSETTINGMAIN_PAGES] = {
    TEXT("me1x_systab_icon01a"), TEXT("me1x_systab_icon02a"), TEXT("me1x_systab_icon03a"),
    TEXT("me1x_systab_icon04a"), TEXT("me1x_systab_icon05a")};

// Effect slot and its widget.
constexpr int32 EffectRows[DAXSETTINGMAIN_EFFECTS][2] = {{0, 5621}, {1, 5622}, {2, 690}, {3, 689}, {4, 886},
                                                         {5, 887},  {6, 857},  {7, 856}, {8, 865}, {9, 866}};

// The texts whose widgets the frame and the value texts name; every other
// text n is widget 10000 + n of the scene.
constexpr struct
{
    int32 Text;
    int32 Widget;
} NamedTextWidgets[] = {{0, 10},     {1, 14},     {2, 27},    {3, 544},    {4, 542},    {5, 628},
                        {6, 17},     {15, 684},   {40, 735},  {43, 747},   {50, 767},   {54, 5195},
                        {58, 813},   {61, 802},   {90, 1023}, {378, 2636}, {382, 2649}, {450, 3542},
                        {453, 3543}, {583, 5005}, {624, 627}};

// Text numbers and widget ids are separate: text 6 is listed and gives widget 17, while text 7
// isn't and gives 10007.
int32 TextWidgetId(int32 N)
{
    for (const auto& Row : NamedTextWidgets)
        if (Row.Text == N)
            return Row.Widget;
    return 10000 + N;
}

// True for First, First + Step and so on up to Last. With 378, 450 and 4, the number 382 passes
// and 383 doesn't.
bool InSteps(int32 N, int32 First, int32 Last, int32 Step)
{
    return N >= First && N <= Last && (N - First) % Step == 0;
}

// Whether text N is a text box (the value texts) rather than a text.
bool IsTextBoxRow(int32 N)
{
    switch (N)
    {
        // These entries fit none of the regular runs tested further down, so they are listed
        // singly.
        case 2:
        case 6:
        case 15:
        case 40:
        case 43:
        case 50:
        case 54:
        case 58:
        case 61:
        case 90:
        case 357:
        case 358:
        case 363:
        case 364:
        case 369:
        case 370:
        case 371:
        case 372:
        case 576:
        case 577:
        case 578:
        case 583:
            return true;
        default:
            break;
    }
    // A key action owns two neighbouring texts, one for each key slot, and actions are six entries
    // apart. Pair(96, 186) therefore accepts 96, 97, 102, 103 and so on to 186 and 187.
    const auto Pair = [N](int32 First, int32 Last)
    { return InSteps(N, First, Last, 6) || InSteps(N - 1, First, Last, 6); };
    // These runs must agree with DaxSettingMain_KeyTextEntry, DaxSettingMain_PadTextEntry and the
    // mouse tables. An entry missing here would be looked up as a plain text widget, and
    // BuildFromScene would skip it if its widget is a text box.
    return Pair(96, 186) || Pair(193, 313) || Pair(320, 350) || InSteps(N, 378, 450, 4) ||
           InSteps(N, 453, 537, 4) || InSteps(N, 542, 562, 4) || InSteps(N, 567, 575, 4) ||
           InSteps(N, 591, 599, 2) || InSteps(N, 602, 610, 2) || InSteps(N, 613, 621, 2);
}

// A null label, a label the sheet lacks and an empty sheet text all end as the blank text, so
// callers get usable codes without checking.
FPellCodes SheetTextOrBlank(int32 Sheet, const TCHAR* Label)
{
    FPellCodes Codes;
    if (!Label || !PellWindow_FindSheetText(Sheet, Label, Codes) || Codes.empty())
        Codes = PellMenuScreen_BlankText();
    return Codes;
}

// The start text of a text widget: its label in the sheet of its kind.
FPellCodes WidgetStartText(const UPellUIText& Widget)
{
    // Indexed by the widget's m_LabelKind, so the order of the sheets matters: 0 is command, 1
    // caption and 2 misc.
    static constexpr int32 Sheets[3] = {QuorPlanSheet::word_menu_command, QuorPlanSheet::word_menu_caption,
                                        QuorPlanSheet::word_menu_misc};
    if (Widget.m_MsgLabel.IsEmpty() || Widget.m_LabelKind > 2)
        return PellMenuScreen_BlankText();
    return SheetTextOrBlank(Sheets[Widget.m_LabelKind], *Widget.m_MsgLabel);
}

// Writes one named-key tag: the code, the layout, the name's length and then its characters. The
// length has to come before the characters because no end mark is written. Layout and length are
// each narrowed to 16 bits.
void WriteTag(FPellCodes& Codes, int32 Layout, const FString& Name)
{
    PellMessage_WriteCode(Codes, PELLCODE_NamedKey);
    PellMessage_WriteCode(Codes, uint16(Layout));
    PellMessage_WriteCode(Codes, uint16(Name.Len()));
    PellMessage_WriteChars(Codes, Name.Str());
}

// An unbound key can come as the none name or as a name that reads "None"; both count as
// unassigned.
bool IsUnassigned(FName Key)
{
    return Key.IsNone() || Key.ToString() == TEXT("None");
}

} // namespace

// ---- Value texts ----

int32 DaxSettingMain_KeyLayoutForLanguage(const FString& Code)
{
    // The position is the layout number that goes into the key tags. It isn't the text-language
    // value: DE is 4 here, while DaxSettingMain_LanguageLabel has German at 3.
    static constexpr const TCHAR* Codes[] = {TEXT("JA"), TEXT("US"), TEXT("FR"),
                                             TEXT("IT"), TEXT("DE"), TEXT("ES")};
    for (int32 I = 0; I < 6; ++I)
        if (Code.Equals(Codes[I], ESearchCase::IgnoreCase))
            return I;
    // An unknown language code falls back to the US layout.
    return 1;
}

// An assigned key becomes a single tag in Layout. An unassigned one becomes the "None" tag in
// NoneLayout, wrapped in the given colour, so Colour has no effect on a key that is set.
FPellCodes DaxSettingMain_KeyText(FName Key, int32 Layout, int32 NoneLayout, const uint8 (&Colour)[4])
{
    FPellCodes Codes;
    if (IsUnassigned(Key))
    {
        // The push code is followed by exactly four channel bytes, and the pop after the tag ends
        // the colour so that it doesn't run on.
        PellMessage_WriteCode(Codes, PELLCODE_PushColour);
        for (uint8 Channel : Colour)
            PellMessage_WriteByte(Codes, Channel);
        WriteTag(Codes, NoneLayout, TEXT("None"));
        PellMessage_WriteCode(Codes, PELLCODE_PopColour);
    }
    else
        WriteTag(Codes, Layout, Key.ToString());
    PellMessage_Close(Codes);
    return Codes;
}

FPellCodes DaxSettingMain_LabelText(const TCHAR* Label)
{
    if (!Label)
        return PellMenuScreen_BlankText();
    // The "unknown" label is looked up in the misc sheet and every other label in the command
    // sheet. The fallbacks that return "unknown" rely on this.
    const bool bMisc = FString(Label) == TEXT("unknown");
    return SheetTextOrBlank(bMisc ? QuorPlanSheet::word_menu_misc : QuorPlanSheet::word_menu_command, Label);
}

FPellCodes DaxSettingMain_StringText(const FString& Text)
{
    return PellMessage_FromString(Text.Str());
}

const TCHAR* DaxSettingMain_LanguageLabel(int32 Language)
{
    static constexpr const TCHAR* Labels[6] = {TEXT("sys_setting_lang_ja"), TEXT("sys_setting_lang_us"),
                                               TEXT("sys_setting_lang_fr"), TEXT("sys_setting_lang_de"),
                                               TEXT("sys_setting_lang_it"), TEXT("sys_setting_lang_sp")};
    // A value outside 0 to 5 shows the US label.
    return Language >= 0 && Language < 6 ? Labels[Language] : Labels[1];
}

// Picks a row by text entry and a label by value. Entry 54 with value 1 gives the 60 frame label
// and with value 2 the 30 one; entry 58 with value 7 gives medium through Other.
const TCHAR* DaxSettingMain_QualityLabel(int32 Entry, int32 Value)
{
    constexpr const TCHAR* High = TEXT("sys_setting_qua_high");
    constexpr const TCHAR* Med = TEXT("sys_setting_qua_med");
    constexpr const TCHAR* Low = TEXT("sys_setting_qua_low");
    constexpr const TCHAR* None = TEXT("sys_setting_qua_none");
    // Labels of values 0..3 and of any other value; the texture and effect
    // levels (40, 43, 50, 61) take the first row.
    static constexpr struct
    {
        int32 Entry;
        const TCHAR* Labels[4];
        const TCHAR* Other;
    } Tables[] = {
        {40, {High, Med, Low, Low}, Low},
        {54, {None, TEXT("sys_setting_frame_60"), TEXT("sys_setting_frame_30"), None}, None},
        {58, {High, Med, Low, None}, Med},
    };
    // Starting at the first row is what gives entries 43, 50 and 61 the texture labels, as only
    // 40, 54 and 58 have rows of their own.
    const auto* Table = &Tables[0];
    for (const auto& Row : Tables)
        if (Row.Entry == Entry)
            Table = &Row;
    return Value >= 0 && Value < 4 ? Table->Labels[Value] : Table->Other;
}

const TCHAR* DaxSettingMain_DeviceTypeLabel(int32 Type)
{
    // Type 1 is the pad and 2 the keyboard; any other value, 0 included, takes the 360 label.
    return Type == 1   ? TEXT("sys_setting_keysignal_type_pad")
           : Type == 2 ? TEXT("sys_setting_keysignal_type_key")
                       : TEXT("sys_setting_keysignal_type_360");
}

const TCHAR* DaxSettingMain_PadPresetLabel(int32 Preset)
{
    static constexpr const TCHAR* Presets[6] = {
        TEXT("sys_setting_assign_preset_pad_a"), TEXT("sys_setting_assign_preset_pad_b"),
        TEXT("sys_setting_assign_preset_pad_c"), TEXT("sys_setting_assign_preset_pad_d"),
        TEXT("sys_setting_assign_preset_pad_e"), TEXT("sys_setting_assign_preset_pad_f")};
    // Null means "leave the text alone": SetLabel ignores it, so for preset -1 the entry keeps
    // what it showed before.
    if (Preset == -1)
        return nullptr;
    if (Preset == 0)
        return TEXT("sys_setting_assign_none");
    if (Preset == 1)
        return TEXT("sys_setting_keysignal_type_360");
    // Presets 2 to 7 map to the letters a to f, so 2 gives index 0 and 7 gives index 5. Other
    // values outside -1 to 7 end as "unknown".
    if (Preset >= 2 && Preset <= 7)
        return Presets[Preset - 2];
    return TEXT("unknown");
}

FString DaxSettingMain_CameraTypeLabel(int32 Type)
{
    // The mouse page's camera-type pull-down, "none" for a type outside it.
    const TArray<FString> Labels = UDaxMenuInfoSettingCtrl::MouseCameraTypeLabels();
    // Index 0 serves both as the "none" label and as the fallback, so the list must hold at least
    // one label.
    return Labels[size_t(Type >= 1 && Type < int32(Labels.size()) ? Type : 0)];
}

// Context 0, 1 or 2 selects the menu, field or battle words, and a context outside that range is
// clamped to the nearest. A value without a word gives "unknown" instead of an index past the
// list.
FString DaxSettingMain_MouseActionLabel(int32 Context, int32 Value)
{
    // The pull-down words of the context's first row, in value order.
    static constexpr int32 FirstRows[3] = {121, 126, 131};
    const TArray<FString> Labels =
        UDaxMenuInfoSettingCtrl::MouseContextLabels(FirstRows[std::clamp(Context, 0, 2)]);
    return Value >= 0 && Value < int32(Labels.size()) ? Labels[size_t(Value)] : FString(TEXT("unknown"));
}

// Gives the entry of an action's first key; the second key is the entry after it. Gaps in the text
// numbering split the 45 actions into runs: action 15 gives 186, 16 gives 193, 36 gives 313, 37
// gives 320 and 42 gives 350. Outside 0 to 44 the result is -1.
int32 DaxSettingMain_KeyTextEntry(int32 Action)
{
    if (Action < 0 || Action > 44)
        return -1;
    if (Action <= 15)
        return 96 + 6 * Action;
    if (Action <= 36)
        return 193 + 6 * (Action - 16);
    if (Action <= 42)
        return 320 + 6 * (Action - 37);
    return Action == 43 ? 357 : 363;
}

// The pad has one text for each binding, four entries apart. Binding 15 gives 446 and 16 gives
// 457; the jump leaves room for the stick texts 450 and 453. Outside 0 to 44 the result is -1,
// which SetText ignores.
int32 DaxSettingMain_PadTextEntry(int32 Binding)
{
    if (Binding < 0 || Binding > 44)
        return -1;
    if (Binding <= 15)
        return 386 + 4 * Binding;
    if (Binding <= 36)
        return 457 + 4 * (Binding - 16);
    if (Binding <= 42)
        return 542 + 4 * (Binding - 37);
    return Binding == 43 ? 567 : 571;
}

// ---- Construction and first initialisation ----

UDaxMenuInfoSettingPanelMain::UDaxMenuInfoSettingPanelMain() = default;

// The icons and effect components are held here by plain pointers, so they must be reported to the
// garbage collector to stay alive. Icons that failed to load and empty effect slots are null and
// are left out.
void UDaxMenuInfoSettingPanelMain::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    for (UTexture2D* Icon : TabIcons)
        if (Icon)
            Out.push_back(Icon);
    for (const FEffectEntry& Entry : Effects)
        if (Entry.Component)
            Out.push_back(Entry.Component);
}

// Clearing the list after the release lets removal, destruction and a scene build all call this: a
// second call finds no entries and does nothing.
void UDaxMenuInfoSettingPanelMain::ReleaseEffects()
{
    for (FEffectEntry& Entry : Effects)
        PellHelp_ReleasePageEffect(Entry.Component);
    Effects.clear();
}

void UDaxMenuInfoSettingPanelMain::OnRemove()
{
    ReleaseEffects();
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuInfoSettingPanelMain::FinishDestroy()
{
    ReleaseEffects();
    UPellMenuScreenPanel::FinishDestroy();
}

UDaxMenuInfoSettingCtrl* UDaxMenuInfoSettingPanelMain::FindCtrl() const
{
    return DaxMenuInfo_GetSettingCtrl();
}

// The initialised flag makes a repeated call harmless. The controller's scene is taken if there is
// a controller; otherwise BuildFromScene returns at once and a later AttachScene can still do the
// build.
void UDaxMenuInfoSettingPanelMain::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    const FString Package = TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix();
    TabIcons.assign(DAXSETTINGMAIN_PAGES, nullptr);
    for (int32 I = 0; I < DAXSETTINGMAIN_PAGES; ++I)
    {
        FString Error;
        // The package name carries the language suffix, so the icons follow the current language.
        // An icon that fails to load stays null, and its tab then keeps the image of the scene.
        TabIcons[size_t(I)] = LoadObject<UTexture2D>(*Package, TabIconNames[I], &Error);
    }
    if (const UDaxMenuInfoSettingCtrl* Ctrl = FindCtrl())
        UIScene = Ctrl->GetScene();
    BuildFromScene();
    // The first draw takes the page as changed, so the title and the value
    // texts are there from the first frame.
    ResetPage();
}

void UDaxMenuInfoSettingPanelMain::AttachScene(UUIScene* InScene)
{
    // A scene already held wins over the one passed in.
    if (!UIScene)
        UIScene = InScene;
    BuildFromScene();
}

void UDaxMenuInfoSettingPanelMain::BuildFromScene()
{
    // Builds once, and only when a scene is there. The flag is set after this test, so an early
    // call without a scene doesn't use up the build.
    if (bSceneBuilt || !UIScene)
        return;
    bSceneBuilt = true;

    const FPellCodes Unknown = SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32 N = 0; N < DAXSETTINGMAIN_TEXTS; ++N)
    {
        // The loop index is the text's number across the whole panel, so each text must land at
        // exactly position N of OwnedTexts.
        const int32 Id = TextWidgetId(N);
        UUIObject* Widget = FindChildWidget(Id);
        const bool bBox = IsTextBoxRow(N);
        const auto* Label = Cast<UPellUIText>(Widget);
        const auto* Box = Cast<UPellUITextBox>(Widget);
        // An entry whose widget is missing or of the wrong kind gets no text. Later calls for that
        // number do nothing, because HasText is false for it.
        if (bBox ? !Box : !Label)
            continue;
        // Skipped numbers are filled with entries of handle -1, so that the next text added gets
        // index N. If 3 and 4 were skipped, the list grows from 3 entries to 5 before text 5 is
        // added.
        if (OwnedTexts.size() < size_t(N))
            OwnedTexts.resize(size_t(N), FOwnedText{-1, 0, 0});
        // Value texts start as "unknown" until a Rebuild function fills them. Label can't be null
        // in the other branch, as the kind check above has passed.
        const FPellCodes Start = bBox ? Unknown : WidgetStartText(*Label);
        if (AddWidgetText(Id, &Start) != N)
            continue;
        const int32 Handle = OwnedTexts[size_t(N)].Handle;
        // Only text boxes get a layout area, taken from the widget's size.
        if (bBox && Handle > 0)
            Messages.SetTextBox(Handle, Widget->Size.X, Widget->Size.Y);
    }

    ReleaseEffects();
    for (const auto& Row : EffectRows)
    {
        const int32 Slot = Row[0];
        auto* Anchor = Cast<UPellUIVFX>(FindChildWidget(Row[1]));
        if (!Anchor)
            continue;
        AActor* Actor = PellUI_GetEffectActor();
        // The actor is shared by all effects, so without it no later row could succeed and the
        // loop ends. A missing anchor or component skips just its own row.
        if (!Actor)
            break;
        if (Effects.size() <= size_t(Slot))
            Effects.resize(size_t(Slot) + 1);
        FEffectEntry& Entry = Effects[size_t(Slot)];
        PellHelp_ReleasePageEffect(Entry.Component);
        auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
        if (!Component)
            continue;
        // The component stays off after creation; SetEffectOn switches it when Draw wants it
        // shown.
        Component->bAutoActivate = false;
        Component->SetTemplate(Anchor->m_Template);
        Component->SetActive(false);
        Actor->AttachComponent(Component);
        Entry = {Component, 0, Row[1]};
        // Effects are placed by their centre: an anchor at (100, 50) of size 40 by 20 puts the
        // effect at (120, 60).
        const FVector2D At = PellWindow_ScenePosition(Anchor);
        SetComponentScreenPosition(*Component, At.X + Anchor->Size.X * 0.5f, At.Y + Anchor->Size.Y * 0.5f,
                                   0.0f);
        // Marks the effect as tied to its anchor, so PlaceEffect follows the widget instead of the
        // window's origin.
        Entry.Flags |= DAXSETTINGMAIN_EFFECT_PLACED;
    }

    if (const auto* Top = Cast<UPellUIAnimPanel>(FindChildWidget(FadeTopPanel)))
    {
        // The band holds four heights from top to bottom: the start and end of the upper fade,
        // then those of the lower one. Between elements 1 and 2 lies the area where Draw lets the
        // cursor appear on a page row.
        m_FadeBand[0] = Top->GetTop();
        m_FadeBand[1] = Top->GetBottom();
    }
    if (const auto* Bottom = Cast<UPellUIAnimPanel>(FindChildWidget(FadeBottomPanel)))
    {
        m_FadeBand[2] = Bottom->GetTop() + FadeBottomShift;
        m_FadeBand[3] = Bottom->GetBottom() + FadeBottomShift;
    }
}

void UDaxMenuInfoSettingPanelMain::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UDaxMenuInfoSettingPanelMain::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // Without a scene client the scene stays held and the close is
        // tried again on the next tick.
        if (UIScene)
            if (UUISceneClient* Client = GetUISceneClient())
            {
                // The pointer is cleared straight after the close, so later ticks of a closed
                // window don't close the scene again.
                Client->CloseScene(UIScene);
                UIScene = nullptr;
            }
        return;
    }
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    float Factor = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(9) : 1.0f;
    // A table without the factor would freeze the lists: it counts as 1.
    if (!(Factor > 0.0f))
        Factor = 1.0f;
    for (int32 Page = 0; Page < DAXSETTINGMAIN_PAGES; ++Page)
    {
        float& Current = m_PageScroll[Page];
        const float Target = m_PageScrollTarget[Page];
        if (Current == Target)
            continue;
        const float Distance = Target - Current;
        // Speed follows the remaining distance, so the scroll slows as it nears the target, and
        // the minimum keeps it from creeping at the end. With 300 left, a factor of 1 and a tick
        // of 1/60 second, the step is 300 * 2 / 60 = 10, provided 300 is above the minimum.
        const float Speed = std::max(std::fabs(Distance), DAXSETTINGMAIN_SCROLL_MIN_SPEED);
        const float Step = Speed * DeltaSeconds * 2.0f * Factor;
        // Landing exactly on the target prevents an overshoot and lets the equality test above end
        // the movement.
        if (Step >= std::fabs(Distance))
            Current = Target;
        else
            Current += Distance > 0.0f ? Step : -Step;
    }
}

void UDaxMenuInfoSettingPanelMain::ResetPage()
{
    // No page has the number -1, so the next Draw with a controller sees a page change. That
    // clears the five row copies and makes the value texts rebuild.
    m_Page = -1;
}

// To be called when values changed without a cursor move, since Draw otherwise keeps the old
// texts. The shown category and cursor are copied too, with 0 for a page that has no cursor.
void UDaxMenuInfoSettingPanelMain::Refresh()
{
    ++RefreshCount;
    CachedRow = -1;
    ResetPage();
    if (UDaxMenuInfoSettingCtrl* Ctrl = FindCtrl())
    {
        ShownCategory = Ctrl->Category;
        const int32* Cursor = Ctrl->GetPageCursor();
        ShownCursor = Cursor ? *Cursor : 0;
    }
}

// ---- The child-widget draw step ----

FPellMenuRowPlace UDaxMenuInfoSettingPanelMain::GetRowPlace(const FVector2D& PageOffset,
                                                            const FVector2D& ExtraOffset) const
{
    FPellMenuRowPlace Row;
    Row.OffsetX = PageOffset.X + ExtraOffset.X;
    Row.OffsetY = PageOffset.Y + ExtraOffset.Y;
    Row.FadeBand = m_FadeBand;
    return Row;
}

bool UDaxMenuInfoSettingPanelMain::DrawImage(FCanvas* Canvas, int32 Id, const FLinearColor& Factor)
{
    return DrawWidget(Canvas, Id, DAXSETTINGMAIN_ROOT, -1, Factor);
}

// True only for a text that was created from a widget and whose widget can still be found; Value2
// holds that widget's id. DrawText and DrawRowText test this first, so a missing text is skipped.
bool UDaxMenuInfoSettingPanelMain::HasTextWidget(int32 N)
{
    if (!HasText(N))
        return false;
    const FOwnedText& Entry = OwnedTexts[size_t(N)];
    return (Entry.Value1 & PELLMENUSCREEN_TEXT_FROM_WIDGET) && FindChildWidget(Entry.Value2);
}

bool UDaxMenuInfoSettingPanelMain::DrawText(FCanvas* Canvas, int32 Text)
{
    return HasTextWidget(Text) && DrawTextEntry(Canvas, Text, DAXSETTINGMAIN_ROOT);
}

bool UDaxMenuInfoSettingPanelMain::DrawRowImage(FCanvas* Canvas, int32 Id, int32* SlotCounter,
                                                const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                                const FLinearColor& Factor)
{
    return DrawRowWidget(Canvas, Id, DAXSETTINGMAIN_ROOT, GetRowPlace(PageOffset, ExtraOffset), SlotCounter,
                         Factor);
}

bool UDaxMenuInfoSettingPanelMain::DrawRowText(FCanvas* Canvas, int32 Text, const FVector2D& PageOffset,
                                               const FVector2D& ExtraOffset)
{
    return HasTextWidget(Text) &&
           DrawRowTextEntry(Canvas, Text, DAXSETTINGMAIN_ROOT, GetRowPlace(PageOffset, ExtraOffset));
}

// ---- Effects ----

UParticleSystemComponent* UDaxMenuInfoSettingPanelMain::GetEffect(int32 Slot) const
{
    // A slot that is out of range or was never filled gives null, which SetEffectOn and
    // PlaceEffect accept.
    return Slot >= 0 && size_t(Slot) < Effects.size() ? Effects[size_t(Slot)].Component : nullptr;
}

void UDaxMenuInfoSettingPanelMain::SetEffectOn(int32 Slot, bool bOn)
{
    if (UParticleSystemComponent* Component = GetEffect(Slot))
        Component->SetActive(bOn);
}

// Returns whether the effect could be placed, and Draw uses the result as the on state: an effect
// whose anchor is gone is switched off.
bool UDaxMenuInfoSettingPanelMain::PlaceEffect(int32 Slot, float OffsetX, float OffsetY)
{
    UParticleSystemComponent* Component = GetEffect(Slot);
    if (!Component)
        return false;
    const FEffectEntry& Entry = Effects[size_t(Slot)];
    // The window's own position is the base for an effect without the placed flag.
    float AtX = X + OffsetX, AtY = Y + OffsetY;
    if (Entry.Flags & DAXSETTINGMAIN_EFFECT_PLACED)
    {
        const UUIObject* Anchor = FindChildWidget(Entry.WidgetId);
        if (!Anchor)
            return false;
        const FVector2D At = GetWidgetPlace(Anchor, DAXSETTINGMAIN_ROOT);
        AtX = At.X + OffsetX + Anchor->Size.X * 0.5f;
        AtY = At.Y + OffsetY + Anchor->Size.Y * 0.5f;
    }
    // Only X and Y change; the depth the component already has is read back and kept.
    const FVector Now = GetComponentScreenPosition(*Component);
    SetComponentScreenPosition(*Component, AtX, AtY, Now.Z);
    return true;
}

// ---- Texts ----

bool UDaxMenuInfoSettingPanelMain::HasText(int32 N) const
{
    // Handles above 0 are real texts. The filler entries hold -1, and GetTextHandle gives -1 for a
    // number out of range.
    return GetTextHandle(N) > 0;
}

int32 UDaxMenuInfoSettingPanelMain::GetTextHandle(int32 N) const
{
    return N >= 0 && size_t(N) < OwnedTexts.size() ? OwnedTexts[size_t(N)].Handle : -1;
}

// Does nothing for a text that wasn't created, so the Rebuild functions can write every entry
// without checking.
void UDaxMenuInfoSettingPanelMain::SetText(int32 N, const FPellCodes& Text)
{
    if (HasText(N))
        PellMessageManager::Get().SetTextString(GetTextHandle(N), Text);
}

void UDaxMenuInfoSettingPanelMain::SetLabel(int32 N, const TCHAR* Label)
{
    if (Label)
        SetText(N, DaxSettingMain_LabelText(Label));
}

void UDaxMenuInfoSettingPanelMain::RebuildSystemTexts(const UDaxMenuInfoSettingCtrl& Ctrl)
{
    const FDaxSettingValues& V = Ctrl.Working;
    // Bit 0 is the pause switch and bits 1 to 4 are the four sound switches; higher bits are kept.
    // Pause 1 with sound flags 5 gives 1 | (5 << 1) = 11.
    m_SystemSwitches =
        (m_SystemSwitches & ~0x1F) | int32(V.PauseFlags & 1u) | int32((V.SoundFlags & 0xFu) << 1);
    const FPellCodes Resolution =
        PellMessage_FromString(FString::Printf(TEXT("%d x %d "), V.ResolutionX, V.ResolutionY).Str());
    FPellCodes Mode;
    const TCHAR* ModeLabel =
        (V.DisplayFlags & 1u) ? TEXT("sys_setting_reso_full") : TEXT("sys_setting_reso_window");
    // The screen mode follows the resolution in the same text. If its label isn't in the sheet,
    // the resolution is shown alone.
    SetText(TextResolution,
            PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, ModeLabel, Mode) && !Mode.empty()
                ? PellMessage_AppendText(Resolution, Mode)
                : Resolution);
    SetLabel(TextLanguage, DaxSettingMain_LanguageLabel(V.TextLanguage));
}

void UDaxMenuInfoSettingPanelMain::RebuildGraphicsTexts(const UDaxMenuInfoSettingCtrl& Ctrl)
{
    const FDaxSettingValues& V = Ctrl.Working;
    m_ShadowTextureStep = V.ShadowTextureLevel;
    m_GraphicsSwitches = (m_GraphicsSwitches & ~0x7) | int32(V.BattleFlags & 0x7u);
    m_FieldLodStep = V.FieldCharDetailLevel;
    m_FieldClipStep = V.FieldCharClipLevel;
    m_FieldLightSwitch = (m_FieldLightSwitch & ~0x1) | int32(V.FieldFlags & 1u);
    const int32 Values[6] = {V.CharTextureLevel, V.WorldTextureLevel, V.OtherTextureLevel,
                             V.FrameRateLimit,   V.BattleShadowLevel, V.BattleEffectLevel};
    for (int32 I = 0; I < 6; ++I)
        SetLabel(QualityTexts[I], DaxSettingMain_QualityLabel(QualityTexts[I], Values[I]));
}

void UDaxMenuInfoSettingPanelMain::RebuildKeyboardTexts(const UDaxMenuInfoSettingCtrl& Ctrl)
{
    const FDaxSettingValues& V = Ctrl.Working;
    // The "None" word follows the game's language, while assigned keys follow the chosen keyboard
    // type.
    const int32 NoneLayout = DaxSettingMain_KeyLayoutForLanguage(appGetLanguage());
    m_KeyboardType = V.KeyboardType;
    // A type outside the names shows "unknown".
    const TArray<FString>& Names = Ctrl.KeyboardTypeNames;
    if (V.KeyboardType >= 0 && size_t(V.KeyboardType) < Names.size())
        SetText(TextKeyboardType, DaxSettingMain_StringText(Names[size_t(V.KeyboardType)]));
    else
        SetLabel(TextKeyboardType, TEXT("unknown"));
    for (int32 Action = 0; Action < 45; ++Action)
    {
        const int32 Entry = DaxSettingMain_KeyTextEntry(Action);
        // The colour shows only on an unassigned key: an empty first slot is red, except for
        // action 6, and an empty second slot is always grey.
        const auto& First = Action == 6 ? DAXSETTINGMAIN_KEY_GREY : DAXSETTINGMAIN_KEY_RED;
        SetText(Entry, DaxSettingMain_KeyText(V.Keys[Action][0], m_KeyboardType, NoneLayout, First));
        SetText(Entry + 1, DaxSettingMain_KeyText(V.Keys[Action][1], m_KeyboardType, NoneLayout,
                                                  DAXSETTINGMAIN_KEY_GREY));
    }
    for (int32 I = 0; I < 4; ++I)
        SetText(TextKeyExtra + I, DaxSettingMain_KeyText(V.KeySoftReset[I], m_KeyboardType, NoneLayout,
                                                         DAXSETTINGMAIN_KEY_GREY));
}

// Uses m_KeyboardType as the layout of the key tags, and RebuildKeyboardTexts is what sets it.
// Draw must therefore go on handling the keyboard page before the pad page.
void UDaxMenuInfoSettingPanelMain::RebuildPadTexts(const UDaxMenuInfoSettingCtrl& Ctrl)
{
    const FDaxSettingValues& V = Ctrl.Working;
    const int32 NoneLayout = DaxSettingMain_KeyLayoutForLanguage(appGetLanguage());
    m_InputDeviceType = V.InputDeviceType;
    SetLabel(TextDeviceType, DaxSettingMain_DeviceTypeLabel(V.InputDeviceType));
    SetLabel(TextPadPreset, DaxSettingMain_PadPresetLabel(V.PadPreset));
    // Only the first key of a stick is tested to tell whether the stick is set.
    SetLabel(TextMoveStick, IsUnassigned(V.MoveStick.Keys[0]) ? TEXT("sys_setting_assign_analogpad_none")
                                                              : TEXT("sys_setting_assign_analogpad_setted"));
    SetLabel(TextCameraStick, IsUnassigned(V.CameraStick.Keys[0])
                                  ? TEXT("sys_setting_assign_analogpad_none")
                                  : TEXT("sys_setting_assign_analogpad_setted"));
    for (int32 I = 0; I < 45; ++I)
    {
        // The 45 bindings come from two arrays: 0 to 15 from PadMenu and 16 to 44 from Pad, where
        // 16 is Pad[0] and 44 is Pad[28].
        const FName Key = I < 16 ? V.PadMenu[I] : V.Pad[I - 16];
        // For device type 2 every empty binding is grey. Otherwise grey is kept for 7, 8 and 16 to
        // 23, and the rest show red when empty.
        const bool bGrey = m_InputDeviceType == 2 || I == 7 || I == 8 || (I >= 16 && I <= 23);
        SetText(DaxSettingMain_PadTextEntry(I),
                DaxSettingMain_KeyText(Key, m_KeyboardType, NoneLayout,
                                       bGrey ? DAXSETTINGMAIN_KEY_GREY : DAXSETTINGMAIN_KEY_RED));
    }
    for (int32 I = 0; I < 4; ++I)
        SetText(TextPadExtra + I, DaxSettingMain_KeyText(V.PadSoftReset[I], m_KeyboardType, NoneLayout,
                                                         DAXSETTINGMAIN_KEY_GREY));
}

void UDaxMenuInfoSettingPanelMain::RebuildMouseTexts(const UDaxMenuInfoSettingCtrl& Ctrl)
{
    const FDaxSettingValues& V = Ctrl.Working;
    m_MouseCameraType = V.MouseCameraType;
    m_MouseSensitivity = V.MouseSensitivity;
    SetLabel(TextCameraType, *DaxSettingMain_CameraTypeLabel(V.MouseCameraType));
    for (int32 I = 0; I < 5; ++I)
    {
        // The 15 mouse values lie in three blocks of five: menu at 0, field at 5 and battle at 10.
        SetLabel(MouseMenuTexts[I], *DaxSettingMain_MouseActionLabel(0, V.Mouse[I]));
        SetLabel(MouseFieldTexts[I], *DaxSettingMain_MouseActionLabel(1, V.Mouse[5 + I]));
        SetLabel(MouseBattleTexts[I], *DaxSettingMain_MouseActionLabel(2, V.Mouse[10 + I]));
    }
}

// ---- The frame ----

void UDaxMenuInfoSettingPanelMain::DrawTabStrip(FCanvas* Canvas, bool bTabFocus)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(TabList));
    if (!List)
        return;
    const int32 Items = List->m_RowCount * List->m_ColumnCount;
    // PrepareWidget already places the image where the scene has it, which stands for cell 0. Each
    // tab is moved by its cell's distance from cell 0, so adding the full cell offset would shift
    // the whole strip.
    const FVector2D First = List->GetCellOffset(TabImage, 0, 0);
    for (int32 I = 0; I < Items; ++I)
    {
        FPellMenuWidgetDraw Draw;
        // The draw data is prepared anew for each tab, because the position, surface and colour
        // are changed below.
        if (!PrepareWidget(TabImage, DAXSETTINGMAIN_ROOT, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
            return;
        const FVector2D At = List->GetCellOffset(TabImage, I, 0);
        Draw.X += At.X - First.X;
        Draw.Y += At.Y - First.Y;
        // The cell count comes from the scene. If it is larger than the number of pages, the extra
        // cells repeat the last icon.
        const int32 Icon = std::clamp(I, 0, DAXSETTINGMAIN_PAGES - 1);
        // Only a plain texture is replaced; with any other surface, or without a loaded icon, the
        // tab keeps the scene's image.
        if (Cast<UTexture2D>(Draw.Surface) && size_t(Icon) < TabIcons.size() && TabIcons[size_t(Icon)])
            Draw.Surface = TabIcons[size_t(Icon)];
        if (I != m_Page)
        {
            Draw.Colour.R *= TabDim;
            Draw.Colour.G *= TabDim;
            Draw.Colour.B *= TabDim;
            if (!bTabFocus)
                Draw.Colour.A *= TabUnfocusedAlpha;
        }
        DrawPreparedWidget(Canvas, Draw);
    }
}

void UDaxMenuInfoSettingPanelMain::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    UDaxMenuInfoSettingCtrl* Ctrl = FindCtrl();
    const std::array<int32, DAXSETTING_DIALOGS>* Handles = Ctrl ? &Ctrl->DialogHandles : nullptr;
    // Sub-window handle K (1..14) open.
    const auto Open = [Handles](int32 K) { return Handles && (*Handles)[size_t(K - 1)] >= 0; };
    // State 0 and null handles stand in for a missing controller. The frame is still drawn, but
    // without focus, extras or cursor.
    const uint8 State = Ctrl ? Ctrl->CurrentState : 0;

    if (Ctrl)
    {
        m_KeyboardColumn = Ctrl->KeySlot;
        m_PadColumn = Ctrl->PadSubCursor;
        m_PanelFlags &= ~DAXSETTINGMAIN_FLAG_BUSY;
        // Busy means that something else has the input: a pull-down, the stick dialog, a key
        // capture or one of the listed sub-windows. The flag is rebuilt each frame and later hides
        // the row cursor.
        bool bBusy = State == DAXSETTING_STATE_PULLDOWN || State == DAXSETTING_STATE_ANALOG ||
                     (Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE);
        for (int32 K : {1, 2, 3, 5, 6, 7, 8, 9, 10, 13})
            bBusy = bBusy || Open(K);
        if (bBusy)
            m_PanelFlags |= DAXSETTINGMAIN_FLAG_BUSY;
        // The bit is copied without a shift, so the panel's flag and the controller's flag must
        // have the same value.
        m_PanelFlags =
            (m_PanelFlags & ~DAXSETTINGMAIN_FLAG_ON_OK) | int32(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK);

        if (Ctrl->Category != m_Page)
        {
            m_Page = Ctrl->Category;
            // Clearing all five rows, not just that of the new page, makes the tests below renew
            // the texts of the other pages too.
            m_SystemRow = m_GraphicsRow = m_KeyboardRow = m_PadRow = m_MouseRow = -1;
            SetLabel(TextTitle,
                     m_Page >= 0 && m_Page < DAXSETTINGMAIN_PAGES ? PageTitles[m_Page] : PageTitles[0]);
        }
        // This test and the four after it run whatever page is shown. Moving a page's cursor is
        // enough to renew that page's texts.
        if (Ctrl->SystemCursor != m_SystemRow)
        {
            m_SystemRow = Ctrl->SystemCursor;
            RebuildSystemTexts(*Ctrl);
        }
        if (Ctrl->GraphicsCursor != m_GraphicsRow)
        {
            m_GraphicsRow = Ctrl->GraphicsCursor;
            RebuildGraphicsTexts(*Ctrl);
        }
        if (Ctrl->KeyCursor != m_KeyboardRow)
        {
            m_KeyboardRow = Ctrl->KeyCursor;
            RebuildKeyboardTexts(*Ctrl);
        }
        if (Ctrl->PadCursor != m_PadRow)
        {
            m_PadRow = Ctrl->PadCursor;
            RebuildPadTexts(*Ctrl);
        }
        if (Ctrl->MouseCursor != m_MouseRow)
        {
            m_MouseRow = Ctrl->MouseCursor;
            RebuildMouseTexts(*Ctrl);
        }
    }

    FVector2D ExtraOffset(0.0f, 0.0f);
    FVector2D CursorOffset(0.0f, 0.0f);
    int32 CursorWidget = -1;
    // Effects keep their state between frames, so these slots are switched off first and light up
    // only if a later step asks for it. Slots without an entry are ignored.
    for (int32 Slot = 2; Slot < 12; ++Slot)
        SetEffectOn(Slot, false);
    DrawImage(Canvas, 34);
    DrawImage(Canvas, 33);
    DrawImage(Canvas, 32);

    const bool bOnOk = Ctrl && (Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK);
    const bool bTabFocus = Ctrl && State == DAXSETTING_STATE_CATEGORY && !bOnOk;
    // The extras need an idle panel: no closing, no key capture, no open sub-window, and either
    // the OK button focused or one of the pages in control.
    bool bExtras = Ctrl && !(Ctrl->ControlFlags & (DAXSETTING_FLAG_CLOSE | DAXSETTING_FLAG_CAPTURE)) &&
                   ((State == DAXSETTING_STATE_CATEGORY && bOnOk) ||
                    (State >= DAXSETTING_STATE_SYSTEM && State <= DAXSETTING_STATE_MOUSE));
    for (int32 K = 1; K <= DAXSETTING_DIALOGS; ++K)
        bExtras = bExtras && !Open(K);

    // PlaceEffect runs only when the tabs have focus, and the effect is switched on only if the
    // placing succeeded.
    for (int32 Slot : {2, 3})
        SetEffectOn(Slot, bTabFocus && PlaceEffect(Slot, 0.0f, 0.0f));
    DrawTabStrip(Canvas, bTabFocus);
    for (int32 Slot : {0, 1})
        SetEffectOn(Slot, bExtras && PlaceEffect(Slot, 0.0f, 0.0f));
    if (bExtras)
    {
        DrawText(Canvas, TextExtra0);
        DrawText(Canvas, TextExtra1);
    }
    DrawText(Canvas, TextTitle);

    if (m_Page >= 0 && m_Page < DAXSETTINGMAIN_PAGES)
    {
        // A page's own state is its number plus one, so page 2 is active in state 3. It also stays
        // active while a pull-down or the stick dialog is open over it.
        const int32 Active = Ctrl && (State == m_Page + 1 || State == DAXSETTING_STATE_PULLDOWN ||
                                      State == DAXSETTING_STATE_ANALOG)
                                 ? 1
                                 : 0;
        // Each page counts its slots from its own thousand, 1000 for page 0 up to 5000 for page 4,
        // so the ranges stay apart while a page uses fewer than 1000.
        int32 SlotCounter = (m_Page + 1) * 1000;
        const FVector2D PageOffset(0.0f, m_PageScroll[m_Page]);
        switch (m_Page)
        {
            case 0:
                DrawSystemPage(Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                               CursorWidget);
                break;
            case 1:
                DrawGraphicsPage(Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                                 CursorWidget);
                break;
            case 2:
                DrawKeyboardPage(Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                                 CursorWidget);
                break;
            case 3:
                DrawPadPage(Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset, CursorWidget);
                break;
            default:
                DrawMousePage(Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                              CursorWidget);
                break;
        }
    }
    // This comes after the page functions, which may have set a cursor widget, and before the OK
    // button, which sets its own.
    if (m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY)
        CursorWidget = -1;
    DrawImage(Canvas, 651);
    DrawText(Canvas, TextClosing);
    const bool bOkFocus = Ctrl && State == DAXSETTING_STATE_CATEGORY && bOnOk;
    if (bOkFocus)
    {
        CursorWidget = OkButton;
        CursorOffset = FVector2D(0.0f, 0.0f);
    }
    DrawImage(Canvas, 139);
    DrawImage(Canvas, bOkFocus ? OkButtonFocused : OkButton);

    // The cursor is shown only in a fully open window with a target and a controller, and not
    // while sub-window 1, 2 or 3 is open.
    if (GetState() != PELLWINDOW_OPEN || CursorWidget < 0 || !Ctrl || Open(1) || Open(2) || Open(3))
        return;
    const auto* Target = Cast<UUIImage>(FindChildWidget(CursorWidget));
    if (!Target)
        return;
    const FVector2D At = GetWidgetPlace(Target, DAXSETTINGMAIN_ROOT);
    float CursorX = At.X - CursorLeftGap;
    float CursorY = At.Y + Target->Size.Y * 0.5f;
    // Only page rows scroll, so only they take the page's offset and the band test. The OK button
    // stays in place and skips both.
    if (CursorWidget != OkButton)
    {
        CursorX += CursorOffset.X;
        CursorY += CursorOffset.Y;
        // A row scrolled into or past a fade gets no cursor. With a band of 100, 120, 600 and 620,
        // a cursor height of 121 passes, while 120 and 600 don't.
        if (!(CursorY > m_FadeBand[1] && CursorY < m_FadeBand[2]))
            return;
    }
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(CursorX, CursorY);
}
