/*
 * Carries game settings between three places: the record FDaxSettingValues, the running engine
 * with its ini, and the key setting object reached through the links. SetDefault fills the record,
 * Read loads it from the live state and Apply writes it back; each takes an item number and runs
 * one switch case per item. Plain settings are handled in the switches or through a small table,
 * while key, pad, stick and mouse items go to the binding helpers. Those helpers translate item
 * numbers into action numbers and edit the binding lists of the key setting. The rest checks for
 * doubly assigned keys and builds the list of resolutions to choose from.
 */
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"

#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Win32/Display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <type_traits>

// operator== compares records as raw bytes. A member that owns memory, such as an FString, would
// then be compared by pointer instead of by text, so the record must stay plain data.
static_assert(std::is_trivially_copyable_v<FDaxSettingValues>);

namespace
{
constexpr const TCHAR* WindowSection = TEXT("WinDrv.WindowsClient");
constexpr const TCHAR* EngineSection = TEXT("Engine.Engine");
constexpr const TCHAR* AudioSection = TEXT("ALAudio.ALAudioDevice");
// Indexed by TextLanguage. German is 3 and Italian 4 here, the reverse of the engine's language
// type, so the two numberings must not be mixed.
constexpr const TCHAR* LanguageCodes[6] = {TEXT("JA"), TEXT("US"), TEXT("FR"),
                                           TEXT("DE"), TEXT("IT"), TEXT("ES")};
constexpr const TCHAR* SoftwareDevice = TEXT("Generic Software");
constexpr const TCHAR* HardwareDevice = TEXT("Generic Hardware");

// Bits of SoundFlags.
constexpr uint32 SoundEnglishVoice = 1u << 0;
constexpr uint32 SoundSurround = 1u << 1;
constexpr uint32 SoundSoftwareDevice = 1u << 2;
constexpr uint32 SoundBattleVoices = 1u << 3;
// Bits of BattleFlags. DisplayFlags, PauseFlags and FieldFlags use bit 0 alone and have no names
// here.
constexpr uint32 BattleEffectLight = 1u << 0;
constexpr uint32 BattleFullDetail = 1u << 1;
constexpr uint32 BattlePostProcess = 1u << 2;

constexpr int32 DefaultWidth = 1280;
constexpr int32 DefaultHeight = 720;

// Changes the given bit and leaves the others, so settings that share a flag word can be handled
// one item at a time.
void _SetBit(uint32& Word, uint32 Bit, bool bOn)
{
    Word = bOn ? (Word | Bit) : (Word & ~Bit);
}

bool _IsItem(int32 Item)
{
    return Item >= DAX_SETTING_FIRST_ITEM && Item <= DAX_SETTING_LAST_ITEM;
}

// Runs Each for one item, or for the whole range when Item lies outside it. A number out of range
// is therefore no error: it resets, reads or applies everything.
template <class F> void _ForItems(int32 Item, F&& Each)
{
    if (_IsItem(Item))
    {
        Each(Item);
        return;
    }
    // The ascending order matters for SetDefault: the keyboard type (21) must be set before the
    // key items that pick their default set by it, and the device type (69) and pad preset (70)
    // before the pad items.
    for (int32 I = DAX_SETTING_FIRST_ITEM; I <= DAX_SETTING_LAST_ITEM; ++I)
        Each(I);
}

// The engine's default language type (0 JA, 1 EN, 2 FR, 3 IT, 4 DE, 5 ES),
// -1 without an engine.
int32 _DefaultLanguageType()
{
    return GEngine ? GEngine->nExSettingDefaultLangType : -1;
}

// Read and Apply return at once when this is false, because they dereference GEngine and pass
// GEngineIni to each config call. SetDefault does not need it.
bool _HasStores()
{
    return GEngine && !GEngineIni.IsEmpty();
}

// The flags Apply gives the settings screen for an item.
uint32 _ChangeFlags(int32 Item)
{
    // Items 1 and 3 to 6 are not listed and get 0, so Apply does not notify the settings screen
    // about them.
    if (Item == 2 || (Item >= 7 && Item <= 21) || Item == 69 || Item == 70 || Item == 119 || Item == 120)
        return DAX_SETTING_CHANGED_ENGINE;
    // These ranges match _IsBindingItem. A new range of bindings has to be added in both, or it
    // would be applied without the screen being told.
    if ((Item >= DAX_SETTING_KEY_FIRST && Item <= DAX_SETTING_KEY_SOFT_RESET) ||
        (Item >= DAX_SETTING_PAD_MENU_FIRST && Item <= DAX_SETTING_PAD_SOFT_RESET) ||
        (Item >= DAX_SETTING_MOUSE_FIRST && Item <= DAX_SETTING_MOUSE_LAST))
        return DAX_SETTING_CHANGED_BINDINGS;
    return 0;
}

// Meant for items 8, 9 and 11 only. Any other number ends up at the last field, so callers select
// the item first; _TextureBias and _TextureKey follow the same rule.
int32* _TextureLevel(FDaxSettingValues& V, int32 Item)
{
    return Item == 8 ? &V.CharTextureLevel : Item == 9 ? &V.WorldTextureLevel : &V.OtherTextureLevel;
}

int32& _TextureBias(UEngine& E, int32 Item)
{
    return Item == 8   ? E.nSettingTexLodBiasChar
           : Item == 9 ? E.nSettingTexLodBiasWorld
                       : E.nSettingTexLodBiasEtc;
}

const TCHAR* _TextureKey(int32 Item)
{
    return Item == 8   ? TEXT("nSettingTexLodBiasChar")
           : Item == 9 ? TEXT("nSettingTexLodBiasWorld")
                       : TEXT("nSettingTexLodBiasEtc");
}

// The levels copied as they are: record field, engine field, ini key.
struct FCopiedLevel
{
    int32 Item;
    int32 FDaxSettingValues::*Field;
    // A pointer to member, so one row serves both directions: Read copies engine to record, Apply
    // copies record to engine.
    int32 UEngine::*Engine;
    const TCHAR* Key;
};
// Read and Apply consult this table only in their default branch, so an item with a case label of
// its own would never reach its row. SetDefault does not use the table: a new row also needs a
// default there.
constexpr FCopiedLevel CopiedLevels[] = {
    {10, &FDaxSettingValues::ShadowTextureLevel, &UEngine::nSettingTexLodBiasShadow,
     TEXT("nSettingTexLodBiasShadow")},
    {12, &FDaxSettingValues::FrameRateLimit, &UEngine::nSettingFrameRateLimit,
     TEXT("nSettingFrameRateLimit")},
    {13, &FDaxSettingValues::BattleShadowLevel, &UEngine::nSettingBattleShadowResoLevel,
     TEXT("nSettingBattleShadowResoLevel")},
    {14, &FDaxSettingValues::BattleEffectLevel, &UEngine::nSettingBattleEffectLevel,
     TEXT("nSettingBattleEffectLevel")},
    {18, &FDaxSettingValues::FieldCharDetailLevel, &UEngine::nSettingFieldCharModelLodLevel,
     TEXT("nSettingFieldCharModelLodLevel")},
    {19, &FDaxSettingValues::FieldCharClipLevel, &UEngine::nSettingFieldCharModelClipLevel,
     TEXT("nSettingFieldCharModelClipLevel")},
    {21, &FDaxSettingValues::KeyboardType, &UEngine::nSettingInputKeyboardType,
     TEXT("nSettingInputKeyboardType")},
};

// Returns null for an item without a row; the callers then test whether it is a binding item.
const FCopiedLevel* _FindCopiedLevel(int32 Item)
{
    for (const FCopiedLevel& Level : CopiedLevels)
        if (Level.Item == Item)
            return &Level;
    return nullptr;
}

// The window of the running game: its client and viewport, null when none.
FGameClient* _RunningClient()
{
    // GEngine may be of another engine class, or have no viewport yet. Both give null, which sends
    // Read to the ini and makes Apply skip the resize.
    UGameEngine* Engine = Cast<UGameEngine>(GEngine);
    return Engine && Engine->GameViewport ? Engine->GetClient() : nullptr;
}

// Item 20, a field setting, is written through here as well.
void _WriteBattleFlag(const TCHAR* Key, bool bOn)
{
    // Written as digits, not in the boolean form.
    GConfig->SetInt(EngineSection, Key, bOn ? 1 : 0, GEngineIni);
}

// ---- Assignments ----

constexpr uint8 SoftResetAction = 73;
// Stick factors for slots to which the chosen pad preset gives no entry.
constexpr float DefaultSecondFactor = 0.9f;
constexpr float DefaultFirstFactor = 0.3f;

// A mouse item stores the position in its list, counted from 1, not the action. Inserting or
// reordering entries in these three lists changes the meaning of values already held in a record.
constexpr uint8 MenuMouseActions[] = {28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43};
constexpr uint8 FieldMouseActions[] = {44, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
constexpr uint8 BattleMouseActions[] = {65, 66, 67, 68, 69};
// The order decides which button an item stands for: the mouse items run through these five once
// per context.
constexpr const TCHAR* MouseButtons[5] = {TEXT("LeftMouseButton"), TEXT("RightMouseButton"),
                                          TEXT("MiddleMouseButton"), TEXT("MouseScrollUp"),
                                          TEXT("MouseScrollDown")};

bool _IsKeyItem(int32 Item)
{
    return Item >= DAX_SETTING_KEY_FIRST && Item <= DAX_SETTING_KEY_LAST;
}

// Two ranges, because the item numbers between them are not pad buttons. They also use different
// offsets in DaxSettings_ActionOfItem.
bool _IsPadButtonItem(int32 Item)
{
    return (Item >= DAX_SETTING_PAD_MENU_FIRST && Item <= DAX_SETTING_PAD_MENU_LAST) ||
           (Item >= DAX_SETTING_PAD_FIRST && Item <= DAX_SETTING_PAD_LAST);
}

bool _IsStickItem(int32 Item)
{
    return Item == DAX_SETTING_MOVE_STICK || Item == DAX_SETTING_CAMERA_STICK;
}

bool _IsMouseItem(int32 Item)
{
    return Item >= DAX_SETTING_MOUSE_FIRST && Item <= DAX_SETTING_MOUSE_LAST;
}

// Looked up anew on each call, so no pointer is kept here. The result is null when no lookup
// function is linked; reading then yields empty bindings, while applying and defaults do nothing.
UQuorKeySetting* FindLinkedKeySetting()
{
    const FDaxSettingsLinks& Links = DaxSettings_GetLinks();
    return Links.FindKeySetting ? Links.FindKeySetting() : nullptr;
}

// Every item but the move stick gives the camera stick, so test with _IsStickItem first.
FDaxStickSlots& _Stick(FDaxSettingValues& V, int32 Item)
{
    return Item == DAX_SETTING_MOVE_STICK ? V.MoveStick : V.CameraStick;
}

// The list position of Action in a mouse context, 1-based; 0 when absent.
int32 _MouseIndex(std::span<const uint8> Context, uint8 Action)
{
    // The lists have gaps, so the position can't be computed from the action: in the menu list 33
    // is followed by 35, which gives 7.
    const auto It = std::find(Context.begin(), Context.end(), Action);
    return It == Context.end() ? 0 : int32(It - Context.begin()) + 1;
}

// Erasing shifts the later elements down. Walking from the end means that only elements already
// tested move, so none is skipped, and those that stay keep their order.
template <class T, class F> void _RemoveFromEnd(TArray<T>& List, F&& Matches)
{
    // The test comes before the decrement, so the unsigned index never wraps inside the body and
    // an empty list runs no pass.
    for (size_t I = List.size(); I-- > 0;)
        if (Matches(List[I]))
            List.erase(List.begin() + std::ptrdiff_t(I));
}

// Names of the first combination of Action: at most four, the rest empty.
void _FillCombo(FName (&Names)[4], const TArray<FQuorKeyComboBind>& Combos, bool bLastWins)
{
    // Cleared up front, so that a list without a matching combination leaves four empty names.
    for (FName& Name : Names)
        Name = FName();
    for (const FQuorKeyComboBind& Combo : Combos)
    {
        if (Combo.VKey != SoftResetAction)
            continue;
        // Cleared again for each match: when the last one wins, a two-key combination after a
        // three-key one would otherwise keep the third name.
        for (FName& Name : Names)
            Name = FName();
        // Names past the fourth are dropped, as the record has no room for them.
        for (size_t K = 0; K < Combo.KeyNames.size() && K < 4; ++K)
            Names[K] = Combo.KeyNames[K];
        // The defaults stop at the first match. Reading the current bindings goes on, so the last
        // matching combination stays.
        if (!bLastWins)
            return;
    }
}

void _ApplyCombo(const FName (&Names)[4], TArray<FQuorKeyComboBind>& Combos)
{
    // Removes every soft reset combination, not just the one that was read, so at most one is left
    // afterwards.
    _RemoveFromEnd(Combos, [](const FQuorKeyComboBind& C) { return C.VKey == SoftResetAction; });
    // The first name decides: when it is empty there is no combination, even if later names are
    // set.
    if (Names[0].IsNone())
        return;
    FQuorKeyComboBind Combo;
    Combo.VKey = SoftResetAction;
    // Gaps close up here. Names A, empty, B are stored as A, B and come back in the first two
    // slots on the next read.
    for (const FName& Name : Names)
        if (!Name.IsNone())
            Combo.KeyNames.push_back(Name);
    Combos.push_back(Combo);
}

// The stick slots from analog entries: each entry of a slot's kind fills it.
void _FillStick(FDaxStickSlots& Stick, int32 Item, const TArray<FQuorAxisDirBind>& Analogs)
{
    // Slots without an entry keep what they held, so callers clear the stick beforehand. With two
    // entries of the same kind the later one wins.
    for (const FQuorAxisDirBind& Entry : Analogs)
        for (int32 Slot = 0; Slot < 4; ++Slot)
            if (Entry.Direction == DaxSettings_StickKind(Item, Slot))
            {
                Stick.Keys[Slot] = Entry.AxisName;
                Stick.FirstFactors[Slot] = Entry.StartValue;
                Stick.SecondFactors[Slot] = Entry.FullValue;
            }
}

// Entries are always built with these fixed values. Since the apply helpers remove the old entry
// and add a new one, a different threshold or scale in the old entry is not carried over.
FQuorKeyBind _Binding(FName Key, int32 Action)
{
    FQuorKeyBind Bind;
    Bind.KeyName = Key;
    // The action numbers used here end at 73, so they fit into eight bits.
    Bind.VKey = uint8(Action);
    Bind.Threshold = 0.0f;
    Bind.Scale = 1.0f;
    return Bind;
}

// The item must be a key item, since GetKeySlot returns null for others and the result is
// dereferenced. The first two list entries of the action become primary and secondary; later ones
// are ignored.
void _ReadKeyBinding(FDaxSettingValues& V, int32 Item, const UQuorKeySetting* Setting)
{
    FName* Slots[2] = {V.GetKeySlot(Item, false), V.GetKeySlot(Item, true)};
    *Slots[0] = *Slots[1] = FName();
    if (!Setting)
        return;
    const int32 Action = DaxSettings_ActionOfItem(Item);
    int32 N = 0;
    for (const FQuorKeyBind& Bind : Setting->KeyList1)
        if (Bind.VKey == Action && N < 2)
            *Slots[N++] = Bind.KeyName;
}

// Like _ReadKeyBinding, but a pad action has a single slot, filled by the first match in KeyList4.
void _ReadPadBinding(FDaxSettingValues& V, int32 Item, const UQuorKeySetting* Setting)
{
    FName& Slot = *V.GetPadSlot(Item);
    Slot = FName();
    if (!Setting)
        return;
    const int32 Action = DaxSettings_ActionOfItem(Item);
    for (const FQuorKeyBind& Bind : Setting->KeyList4)
        if (Bind.VKey == Action)
        {
            Slot = Bind.KeyName;
            return;
        }
}

// Turns the binding of a button into a list position. One button can be bound in several contexts,
// so an entry counts only if its action belongs to the context of this item; otherwise the search
// goes on. Zero means no action is assigned.
int32 _ReadMouseBinding(int32 Item, const TArray<FQuorKeyBind>& List)
{
    const FName Button = DaxSettings_MouseButton(Item);
    for (const FQuorKeyBind& Bind : List)
        if (Bind.KeyName == Button)
            if (const int32 Index = _MouseIndex(DaxSettings_MouseContext(Item), Bind.VKey))
                return Index;
    return 0;
}

void _ApplyKeyBinding(int32 Item, FName Primary, FName Secondary, UQuorKeySetting& Setting)
{
    const int32 Action = DaxSettings_ActionOfItem(Item);
    // All entries of the action go, including a third or later one that the record never showed.
    _RemoveFromEnd(Setting.KeyList1, [Action](const FQuorKeyBind& B) { return B.VKey == Action; });
    // Primary is added first because _ReadKeyBinding tells the two apart by list order alone. If
    // only the secondary is set, it therefore comes back as the primary on the next read.
    for (FName Key : {Primary, Secondary})
        if (!Key.IsNone())
            Setting.KeyList1.push_back(_Binding(Key, Action));
}

void _ApplyPadBinding(int32 Item, FName Key, UQuorKeySetting& Setting)
{
    const int32 Action = DaxSettings_ActionOfItem(Item);
    // An empty key still removes the old entry, which is how a button gets unassigned.
    _RemoveFromEnd(Setting.KeyList4, [Action](const FQuorKeyBind& B) { return B.VKey == Action; });
    if (!Key.IsNone())
        Setting.KeyList4.push_back(_Binding(Key, Action));
}

void _ApplyMouseBinding(int32 Item, int32 Value, UQuorKeySetting& Setting)
{
    const std::span<const uint8> Context = DaxSettings_MouseContext(Item);
    // The limit differs by context: 15 for the menu list, 14 for the field and 5 for battle. Zero
    // is valid and means unassigned.
    if (Value < 0 || Value > int32(Context.size()))
    {
        // Not a value of the page: the bindings stay as they are.
        warnf(TEXT("Settings: mouse item %d holds %d, beyond its %d actions; not applied"), Item, Value,
              int32(Context.size()));
        return;
    }
    const FName Button = DaxSettings_MouseButton(Item);
    // Both tests are needed. The same button in another context and other buttons in this context
    // keep their bindings.
    _RemoveFromEnd(Setting.KeyList3, [&](const FQuorKeyBind& B)
                   { return B.KeyName == Button && _MouseIndex(Context, B.VKey) != 0; });
    // The value counts from 1: in the field list 2 takes index 1, action 52. With 0 nothing is
    // added after the removal.
    if (Value >= 1)
        Setting.KeyList3.push_back(_Binding(Button, Context[size_t(Value - 1)]));
}

// Replaces the four directions of one stick and leaves the other stick's entries alone.
void _ApplyStick(const FDaxStickSlots& Stick, int32 Item, UQuorKeySetting& Setting)
{
    const int32 FirstKind = DaxSettings_StickKind(Item, 0);
    // Slot 0 has the lowest kind of its stick, so the range is 1 to 4 for the move stick and 5 to
    // 8 for the camera stick.
    _RemoveFromEnd(Setting.AxisDirList, [FirstKind](const FQuorAxisDirBind& A)
                   { return A.Direction >= FirstKind && A.Direction < FirstKind + 4; });
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        // An empty slot gets no entry, so its two factors are not stored either.
        if (Stick.Keys[Slot].IsNone())
            continue;
        FQuorAxisDirBind Entry;
        Entry.Direction = uint8(DaxSettings_StickKind(Item, Slot));
        Entry.AxisName = Stick.Keys[Slot];
        Entry.StartValue = Stick.FirstFactors[Slot];
        Entry.FullValue = Stick.SecondFactors[Slot];
        Setting.AxisDirList.push_back(Entry);
    }
}

void _SetDefaultKeyBindings(FDaxSettingValues& V, int32 Item, const UQuorKeySetting& Setting)
{
    // The set follows the keyboard type now in the record, not the engine's. When a single key
    // item is reset, KeyboardType must already hold the wanted value.
    const FQuorKeyboardSet* Set = Setting.GetDefaultKeyboardSet(V.KeyboardType);
    if (Item == DAX_SETTING_KEY_SOFT_RESET)
    {
        _FillCombo(V.KeySoftReset, Set ? Set->Combos : TArray<FQuorKeyComboBind>(), false);
        return;
    }
    FName* Slots[2] = {V.GetKeySlot(Item, false), V.GetKeySlot(Item, true)};
    *Slots[0] = *Slots[1] = FName();
    // Without a set for this keyboard type the action ends up unassigned.
    if (!Set)
        return;
    const int32 Action = DaxSettings_ActionOfItem(Item);
    int32 N = 0;
    for (const FQuorKeyBind& Bind : Set->Bindings)
        if (Bind.VKey == Action && N < 2)
            *Slots[N++] = Bind.KeyName;
}

void _SetDefaultPadBindings(FDaxSettingValues& V, int32 Item, const UQuorKeySetting& Setting)
{
    int32 Preset = V.PadPreset;
    // A preset of -1 leaves the choice to the device type: 2 for any nonzero type, otherwise 1.
    if (Preset == -1)
        Preset = V.InputDeviceType != 0 ? 2 : 1;
    // Preset 0 means no assignments at all. For a stick only the keys are emptied; its factors
    // keep their values.
    if (Preset == 0)
    {
        if (_IsStickItem(Item))
            for (FName& Key : _Stick(V, Item).Keys)
                Key = FName();
        else if (Item == DAX_SETTING_PAD_SOFT_RESET)
            _FillCombo(V.PadSoftReset, {}, false);
        else
            *V.GetPadSlot(Item) = FName();
        return;
    }
    // Presets 2 to 5 are used as they are and everything else falls back to 1, so 7 gives the set
    // of preset 1.
    const FQuorPadSet* Set = Setting.GetDefaultPadSet(Preset >= 2 && Preset <= 5 ? Preset : 1);
    if (_IsStickItem(Item))
    {
        FDaxStickSlots& Stick = _Stick(V, Item);
        // The factors are set before the set is read, because _FillStick writes only those slots
        // for which it finds an entry.
        for (int32 Slot = 0; Slot < 4; ++Slot)
        {
            Stick.Keys[Slot] = FName();
            Stick.SecondFactors[Slot] = DefaultSecondFactor;
            Stick.FirstFactors[Slot] = DefaultFirstFactor;
        }
        if (Set)
            _FillStick(Stick, Item, Set->Analogs);
        return;
    }
    if (Item == DAX_SETTING_PAD_SOFT_RESET)
    {
        _FillCombo(V.PadSoftReset, Set ? Set->Combos : TArray<FQuorKeyComboBind>(), false);
        return;
    }
    FName& Slot = *V.GetPadSlot(Item);
    Slot = FName();
    if (!Set)
        return;
    const int32 Action = DaxSettings_ActionOfItem(Item);
    for (const FQuorKeyBind& Bind : Set->Bindings)
        if (Bind.VKey == Action)
        {
            Slot = Bind.KeyName;
            return;
        }
}

// Loads one binding item from the linked key setting. Without one the item is emptied, not left as
// it was. Keyboard and pad combinations live in separate lists, ComboList2 and ComboList1.
void _ReadBindings(FDaxSettingValues& V, int32 Item)
{
    const UQuorKeySetting* Setting = FindLinkedKeySetting();
    if (_IsKeyItem(Item))
        _ReadKeyBinding(V, Item, Setting);
    else if (Item == DAX_SETTING_KEY_SOFT_RESET)
        _FillCombo(V.KeySoftReset, Setting ? Setting->ComboList2 : TArray<FQuorKeyComboBind>(), true);
    else if (_IsPadButtonItem(Item))
        _ReadPadBinding(V, Item, Setting);
    else if (_IsStickItem(Item))
    {
        FDaxStickSlots& Stick = _Stick(V, Item);
        // _FillStick does not clear. Only the keys are emptied here, so a direction without an
        // entry keeps the factors already in the record.
        for (FName& Key : Stick.Keys)
            Key = FName();
        if (Setting)
            _FillStick(Stick, Item, Setting->AxisDirList);
    }
    else if (Item == DAX_SETTING_PAD_SOFT_RESET)
        _FillCombo(V.PadSoftReset, Setting ? Setting->ComboList1 : TArray<FQuorKeyComboBind>(), true);
    else if (_IsMouseItem(Item))
        *V.GetMouseSlot(Item) = Setting ? _ReadMouseBinding(Item, Setting->KeyList3) : 0;
}

// Edits the lists of the linked key setting in place. Binding items write no ini key of their own;
// Apply marks the settings screen for them afterwards.
void _ApplyBindings(FDaxSettingValues& V, int32 Item)
{
    UQuorKeySetting* Setting = FindLinkedKeySetting();
    if (!Setting)
        return;
    if (_IsKeyItem(Item))
        _ApplyKeyBinding(Item, *V.GetKeySlot(Item, false), *V.GetKeySlot(Item, true), *Setting);
    else if (Item == DAX_SETTING_KEY_SOFT_RESET)
        _ApplyCombo(V.KeySoftReset, Setting->ComboList2);
    else if (_IsPadButtonItem(Item))
        _ApplyPadBinding(Item, *V.GetPadSlot(Item), *Setting);
    else if (_IsStickItem(Item))
        _ApplyStick(_Stick(V, Item), Item, *Setting);
    else if (Item == DAX_SETTING_PAD_SOFT_RESET)
        _ApplyCombo(V.PadSoftReset, Setting->ComboList1);
    else if (_IsMouseItem(Item))
        _ApplyMouseBinding(Item, *V.GetMouseSlot(Item), *Setting);
}

void _SetDefaultBindings(FDaxSettingValues& V, int32 Item)
{
    // Default sets come from the key setting too. Without one the record keeps its bindings,
    // whereas _ReadBindings would empty them.
    const UQuorKeySetting* Setting = FindLinkedKeySetting();
    if (!Setting)
        return;
    if (_IsKeyItem(Item) || Item == DAX_SETTING_KEY_SOFT_RESET)
        _SetDefaultKeyBindings(V, Item, *Setting);
    else if (_IsPadButtonItem(Item) || _IsStickItem(Item) || Item == DAX_SETTING_PAD_SOFT_RESET)
        _SetDefaultPadBindings(V, Item, *Setting);
    else if (_IsMouseItem(Item))
        *V.GetMouseSlot(Item) = _ReadMouseBinding(Item, Setting->GetDefaultMouseList());
}

bool _IsBindingItem(int32 Item)
{
    return (Item >= DAX_SETTING_KEY_FIRST && Item <= DAX_SETTING_KEY_SOFT_RESET) ||
           (Item >= DAX_SETTING_PAD_MENU_FIRST && Item <= DAX_SETTING_PAD_SOFT_RESET) || _IsMouseItem(Item);
}
} // namespace

// Keyboard and pad items of the same action meet at one number: key item 22 and pad item 71 both
// give 28, key item 38 and pad item 89 both give 44. The second pad range needs a larger offset
// because of the numbers between the ranges. Mouse items give 0, since their action depends on the
// value chosen.
int32 DaxSettings_ActionOfItem(int32 Item)
{
    if (_IsKeyItem(Item))
        return Item + 6;
    if (Item >= DAX_SETTING_PAD_MENU_FIRST && Item <= DAX_SETTING_PAD_MENU_LAST)
        return Item - 43;
    if (Item >= DAX_SETTING_PAD_FIRST && Item <= DAX_SETTING_PAD_LAST)
        return Item - 45;
    if (Item == DAX_SETTING_KEY_SOFT_RESET || Item == DAX_SETTING_PAD_SOFT_RESET)
        return SoftResetAction;
    return 0;
}

FName DaxSettings_MouseButton(int32 Item)
{
    if (!_IsMouseItem(Item))
        return FName();
    // The offset from the first mouse item gives the button by remainder and, in
    // DaxSettings_MouseContext, the context by quotient. Offset 7 is remainder 2, the middle
    // button, and quotient 1, the field list.
    return FName(MouseButtons[(Item - DAX_SETTING_MOUSE_FIRST) % 5]);
}

// The span points at a constant array of static lifetime, so callers may keep it. It is empty for
// items that are not mouse items.
std::span<const uint8> DaxSettings_MouseContext(int32 Item)
{
    if (!_IsMouseItem(Item))
        return {};
    switch ((Item - DAX_SETTING_MOUSE_FIRST) / 5)
    {
        case 0:
            return MenuMouseActions;
        case 1:
            return FieldMouseActions;
        default:
            return BattleMouseActions;
    }
}

int32 DaxSettings_StickKind(int32 Item, int32 Slot)
{
    // The last two kinds are swapped against the slot order. Slot 2 is kind 4 on the move stick
    // and 8 on the camera stick, slot 3 is 3 and 7.
    static constexpr int32 SlotKinds[4] = {1, 2, 4, 3};
    if (!_IsStickItem(Item) || Slot < 0 || Slot > 3)
        return 0;
    return SlotKinds[Slot] + (Item == DAX_SETTING_CAMERA_STICK ? 4 : 0);
}

// One shared object for the whole program, returned by reference so that other code can fill in
// the functions. Until then they must be tested before each call, as is done here.
FDaxSettingsLinks& DaxSettings_GetLinks()
{
    static FDaxSettingsLinks Links;
    return Links;
}

const TCHAR* DaxSettings_LanguageCode(int32 Index)
{
    return Index >= 0 && Index < 6 ? LanguageCodes[Index] : TEXT("US");
}

// An unknown code gives 1, the index of US, which matches the fallback of
// DaxSettings_LanguageCode.
int32 DaxSettings_LanguageIndex(const FString& Code)
{
    for (int32 I = 0; I < 6; ++I)
        if (Code.Equals(LanguageCodes[I]))
            return I;
    return 1;
}

// Level and bias run in opposite directions, and several biases share a level. A bias of 5 reads
// as level 0 and would be written back as 6, while 0, 3 and 6 survive the round trip.
int32 DaxSettings_TextureLevelFromBias(int32 Bias)
{
    return Bias < 3 ? 2 : Bias == 3 ? 1 : 0;
}

// Any level other than 0 and 2 is treated as the middle one, bias 3.
int32 DaxSettings_TextureBiasFromLevel(int32 Level)
{
    return Level == 0 ? 6 : Level == 2 ? 0 : 3;
}

int32 DaxSettings_SensitivityTenths(float Sensitivity)
{
    // NaN is caught here because converting it to an integer is undefined.
    if (Sensitivity == 1.0f || std::isnan(Sensitivity))
        return 10;
    // Cuts off instead of rounding: 1.25 gives 12. The limits are applied while the value is still
    // a float, so 3.0 or even infinity becomes 20 before the conversion.
    const float Tenths = std::trunc(Sensitivity * 10.0f);
    return int32(std::min(std::max(Tenths, 0.0f), 20.0f));
}

// Changes only the record. The engine, the ini and the key setting see the defaults once Apply
// runs.
void FDaxSettingValues::SetDefault(int32 Item)
{
    _ForItems(Item,
              [this](int32 I)
              {
                  const int32 LangType = _DefaultLanguageType();
                  switch (I)
                  {
                      // Windowed mode, at the size that DaxSettings_BuildResolutionList also puts
                      // first.
                      case 1:
                          _SetBit(DisplayFlags, 1u, false);
                          ResolutionX = DefaultWidth;
                          ResolutionY = DefaultHeight;
                          break;
                      case 2:
                          _SetBit(PauseFlags, 1u, false);
                          break;
                      // A type outside 0 to 5, such as the -1 given without an engine, falls back
                      // to 1, US.
                      case 3:
                          // The type counts Italian before German; the record the other way.
                          TextLanguage = LangType == 3                      ? 4
                                         : LangType == 4                    ? 3
                                         : (LangType >= 0 && LangType <= 5) ? LangType
                                                                            : 1;
                          break;
                      case 4:
                          // Only Japanese turns the English voice off; an unknown type of -1
                          // leaves it on.
                          _SetBit(SoundFlags, SoundEnglishVoice, LangType != 0);
                          break;
                      case 5:
                          _SetBit(SoundFlags, SoundSurround, false);
                          break;
                      case 6:
                          _SetBit(SoundFlags, SoundSoftwareDevice, true);
                          break;
                      case 7:
                          _SetBit(SoundFlags, SoundBattleVoices, true);
                          break;
                      case 8:
                      case 9:
                      case 11:
                          *_TextureLevel(*this, I) = 1;
                          break;
                      case 10:
                          // This level is copied unconverted, so 0 is a bias of 0 in the engine.
                          // For the other texture levels 0 would mean a bias of 6.
                          ShadowTextureLevel = 0;
                          break;
                      case 12:
                          FrameRateLimit = 0;
                          break;
                      case 13:
                          BattleShadowLevel = 1;
                          break;
                      case 14:
                          BattleEffectLevel = 0;
                          break;
                      case 15:
                          _SetBit(BattleFlags, BattleEffectLight, false);
                          break;
                      case 16:
                          _SetBit(BattleFlags, BattleFullDetail, true);
                          break;
                      case 17:
                          _SetBit(BattleFlags, BattlePostProcess, true);
                          break;
                      case 18:
                          FieldCharDetailLevel = 4;
                          break;
                      case 19:
                          FieldCharClipLevel = 0;
                          break;
                      case 20:
                          _SetBit(FieldFlags, 1u, true);
                          break;
                      case 21:
                          // Takes the language type as it is, without the swap of German and
                          // Italian made for TextLanguage.
                          KeyboardType = LangType >= 0 && LangType <= 5 ? LangType : 0;
                          break;
                      case 69:
                          InputDeviceType = 0;
                          break;
                      case 70:
                          PadPreset = 1;
                          break;
                      case 119:
                          MouseCameraType = 3;
                          break;
                      case 120:
                          MouseSensitivity = 10;
                          break;
                      default:
                          // Item numbers that stand for no setting pass through here without
                          // effect.
                          if (_IsBindingItem(I))
                              _SetDefaultBindings(*this, I);
                          break;
                  }
              });
}

// Replaces the chosen items with what is in force now. Without an engine or ini name the record
// stays untouched, so values set earlier by SetDefault survive.
void FDaxSettingValues::Read(int32 Item)
{
    if (!_HasStores())
        return;
    UEngine& Engine = *GEngine;
    _ForItems(
        Item,
        [&](int32 I)
        {
            switch (I)
            {
                case 1:
                    // A running window is asked directly, so its actual size and mode count even
                    // if the ini says otherwise.
                    if (FGameClient* Client = _RunningClient())
                    {
                        _SetBit(DisplayFlags, 1u, Client->IsFullscreen());
                        ResolutionX = Client->GetSizeX();
                        ResolutionY = Client->GetSizeY();
                    }
                    else
                    {
                        // Starting values for keys the ini does not hold.
                        UBOOL bFullscreen = 0;
                        ResolutionX = DefaultWidth;
                        ResolutionY = DefaultHeight;
                        GConfig->GetBool(WindowSection, TEXT("StartupFullscreen"), bFullscreen, GEngineIni);
                        GConfig->GetInt(WindowSection, TEXT("StartupResolutionX"), ResolutionX, GEngineIni);
                        GConfig->GetInt(WindowSection, TEXT("StartupResolutionY"), ResolutionY, GEngineIni);
                        _SetBit(DisplayFlags, 1u, bFullscreen != 0);
                    }
                    break;
                case 2:
                    _SetBit(PauseFlags, 1u, Engine.bSettingNonActivePause != 0);
                    break;
                case 3:
                    TextLanguage = DaxSettings_LanguageIndex(appGetLanguage());
                    break;
                case 4:
                    // Any voice language other than JA counts as English.
                    _SetBit(SoundFlags, SoundEnglishVoice, !appGetVoiceLanguage().Equals(TEXT("JA")));
                    break;
                case 5:
                {
                    UBOOL bSurround = 0;
                    GConfig->GetBool(AudioSection, TEXT("bSurroundMode"), bSurround, GEngineIni);
                    _SetBit(SoundFlags, SoundSurround, bSurround != 0);
                    break;
                }
                case 6:
                {
                    FString Device;
                    GConfig->GetString(AudioSection, TEXT("DeviceName"), Device, GEngineIni);
                    // Every name but the software device, including an empty one, reads as
                    // hardware. Applying the item then replaces that name with the generic
                    // hardware one.
                    _SetBit(SoundFlags, SoundSoftwareDevice, Device.Equals(SoftwareDevice));
                    break;
                }
                case 7:
                    _SetBit(SoundFlags, SoundBattleVoices, Engine.bSettingBattleVoiceEnable != 0);
                    break;
                case 8:
                case 9:
                case 11:
                    *_TextureLevel(*this, I) = DaxSettings_TextureLevelFromBias(_TextureBias(Engine, I));
                    break;
                case 15:
                    _SetBit(BattleFlags, BattleEffectLight, Engine.bSettingBattleUseEffectLight != 0);
                    break;
                case 16:
                    // The engine flag forces low detail while the record bit asks for full detail,
                    // so the sense is inverted here and again in Apply.
                    _SetBit(BattleFlags, BattleFullDetail, Engine.bSettingBattleCharLodForceLow == 0);
                    break;
                case 17:
                    _SetBit(BattleFlags, BattlePostProcess, Engine.bSettingBattlePostProcessEnable != 0);
                    break;
                case 20:
                    _SetBit(FieldFlags, 1u, Engine.bSettingFieldUseEffectLight != 0);
                    break;
                case 69:
                    // The record counts the other way round: engine 2 is 0 here and engine 0 is 2.
                    // The same subtraction undoes itself in Apply.
                    InputDeviceType = 2 - Engine.nSettingInputDeviceType;
                    break;
                case 70:
                    // The engine keeps no pad preset: the ini holds it.
                    GConfig->GetInt(EngineSection, TEXT("nSettingInputPadPresetId"), PadPreset, GEngineIni);
                    break;
                case 119:
                    MouseCameraType = Engine.nSettingMouseCameraType;
                    break;
                case 120:
                    MouseSensitivity = DaxSettings_SensitivityTenths(Engine.fSettingMouseSensitivity);
                    break;
                default:
                    // Table items are tried first, then bindings; a number that is neither leaves
                    // the record unchanged.
                    if (const FCopiedLevel* Level = _FindCopiedLevel(I))
                        this->*Level->Field = Engine.*Level->Engine;
                    else if (_IsBindingItem(I))
                        _ReadBindings(*this, I);
                    break;
            }
        });
}

// Puts the chosen items into force and stores them in the ini. Bindings go to the linked key
// setting, and the settings screen is told about items with change flags.
void FDaxSettingValues::Apply(int32 Item)
{
    if (!_HasStores())
        return;
    UEngine& Engine = *GEngine;
    const FDaxSettingsLinks& Links = DaxSettings_GetLinks();
    _ForItems(
        Item,
        [&](int32 I)
        {
            switch (I)
            {
                case 1:
                {
                    const bool bFullscreen = (DisplayFlags & 1u) != 0;
                    if (FGameClient* Client = _RunningClient())
                    {
                        // The window is resized only on a real difference, so applying all items
                        // does not disturb a window that already fits.
                        if (Client->GetSizeX() != ResolutionX || Client->GetSizeY() != ResolutionY ||
                            Client->IsFullscreen() != bFullscreen)
                        {
                            Client->ResizeWindow(ResolutionX, ResolutionY, bFullscreen);
                            // The viewport takes the size the client reports after the resize,
                            // which need not be the size asked for.
                            if (FViewport* Viewport = Cast<UGameEngine>(GEngine)->GetViewport())
                                Viewport->SetSize(Client->GetSizeX(), Client->GetSizeY());
                        }
                    }
                    // The requested values are stored even when nothing was resized or no game
                    // window exists, so they can serve as startup values.
                    GConfig->SetInt(WindowSection, TEXT("StartupResolutionX"), ResolutionX, GEngineIni);
                    GConfig->SetInt(WindowSection, TEXT("StartupResolutionY"), ResolutionY, GEngineIni);
                    GConfig->SetBool(WindowSection, TEXT("StartupFullscreen"), bFullscreen, GEngineIni);
                    break;
                }
                case 2:
                    Engine.bSettingNonActivePause = (PauseFlags & 1u) != 0;
                    GConfig->SetBool(EngineSection, TEXT("bSettingNonActivePause"),
                                     Engine.bSettingNonActivePause, GEngineIni);
                    break;
                case 3:
                    // Items 3 to 6 are written to the ini alone; no engine field is changed for
                    // them here.
                    GConfig->SetString(EngineSection, TEXT("Language"),
                                       DaxSettings_LanguageCode(TextLanguage), GEngineIni);
                    break;
                case 4:
                    GConfig->SetString(EngineSection, TEXT("LanguageVoice"),
                                       (SoundFlags & SoundEnglishVoice) ? TEXT("US") : TEXT("JA"),
                                       GEngineIni);
                    break;
                case 5:
                    GConfig->SetBool(AudioSection, TEXT("bSurroundMode"), (SoundFlags & SoundSurround) != 0,
                                     GEngineIni);
                    break;
                case 6:
                    GConfig->SetString(AudioSection, TEXT("DeviceName"),
                                       (SoundFlags & SoundSoftwareDevice) ? SoftwareDevice : HardwareDevice,
                                       GEngineIni);
                    break;
                case 7:
                    Engine.bSettingBattleVoiceEnable = (SoundFlags & SoundBattleVoices) != 0;
                    GConfig->SetBool(EngineSection, TEXT("bSettingBattleVoiceEnable"),
                                     Engine.bSettingBattleVoiceEnable, GEngineIni);
                    break;
                case 8:
                case 9:
                case 11:
                    // Converted first, then stored from the engine field, so the ini holds the
                    // bias (0, 3 or 6) and not the level.
                    _TextureBias(Engine, I) = DaxSettings_TextureBiasFromLevel(*_TextureLevel(*this, I));
                    GConfig->SetInt(EngineSection, _TextureKey(I), _TextureBias(Engine, I), GEngineIni);
                    break;
                case 15:
                    Engine.bSettingBattleUseEffectLight = (BattleFlags & BattleEffectLight) != 0;
                    _WriteBattleFlag(TEXT("bSettingBattleUseEffectLight"),
                                     Engine.bSettingBattleUseEffectLight);
                    break;
                case 16:
                    Engine.bSettingBattleCharLodForceLow = (BattleFlags & BattleFullDetail) == 0;
                    _WriteBattleFlag(TEXT("bSettingBattleCharLodForceLow"),
                                     Engine.bSettingBattleCharLodForceLow);
                    break;
                case 17:
                    Engine.bSettingBattlePostProcessEnable = (BattleFlags & BattlePostProcess) != 0;
                    _WriteBattleFlag(TEXT("bSettingBattlePostProcessEnable"),
                                     Engine.bSettingBattlePostProcessEnable);
                    break;
                case 20:
                    Engine.bSettingFieldUseEffectLight = (FieldFlags & 1u) != 0;
                    _WriteBattleFlag(TEXT("bSettingFieldUseEffectLight"), Engine.bSettingFieldUseEffectLight);
                    break;
                case 69:
                    Engine.nSettingInputDeviceType = 2 - InputDeviceType;
                    GConfig->SetInt(EngineSection, TEXT("nSettingInputDeviceType"),
                                    Engine.nSettingInputDeviceType, GEngineIni);
                    break;
                case 70:
                    GConfig->SetInt(EngineSection, TEXT("nSettingInputPadPresetId"), PadPreset, GEngineIni);
                    break;
                case 119:
                    Engine.nSettingMouseCameraType = MouseCameraType;
                    // The ini key is named differently from the engine field, here and for the
                    // sensitivity below, so neither name can be derived from the other.
                    GConfig->SetInt(EngineSection, TEXT("nSettingInputMouseCameraCtrlType"), MouseCameraType,
                                    GEngineIni);
                    break;
                case 120:
                    // The record holds tenths: 10 becomes 1.0, and the limit of 20 used when
                    // reading becomes 2.0.
                    Engine.fSettingMouseSensitivity = float(MouseSensitivity) * 0.1f;
                    GConfig->SetFloat(EngineSection, TEXT("fSettingInputMouseSensitive"),
                                      Engine.fSettingMouseSensitivity, GEngineIni);
                    break;
                default:
                    if (const FCopiedLevel* Level = _FindCopiedLevel(I))
                    {
                        Engine.*Level->Engine = this->*Level->Field;
                        GConfig->SetInt(EngineSection, Level->Key, this->*Level->Field, GEngineIni);
                    }
                    else if (_IsBindingItem(I))
                        _ApplyBindings(*this, I);
                    break;
            }
            // Called after the item has been stored, so the screen finds the new values. When all
            // items are applied it runs once per flagged item.
            if (const uint32 Flags = _ChangeFlags(I); Flags != 0 && Links.MarkSettingsScreen)
                Links.MarkSettingsScreen(Flags);
        });
    // One flush after the loop covers all the items written.
    GConfig->Flush(false, GEngineIni);
}

// Points into the record itself, so writing through it changes the setting. The binding helpers
// dereference the result without a test, so the range here must agree with _IsKeyItem.
FName* FDaxSettingValues::GetKeySlot(int32 Item, bool bSecondary)
{
    if (Item < DAX_SETTING_KEY_FIRST || Item > DAX_SETTING_KEY_LAST)
        return nullptr;
    return &Keys[Item - DAX_SETTING_KEY_FIRST][bSecondary ? 1 : 0];
}

// Two arrays back the two pad ranges, and each index counts from the start of its own range.
// Sticks and the pad soft reset have no slot here and give null.
FName* FDaxSettingValues::GetPadSlot(int32 Item)
{
    if (Item >= DAX_SETTING_PAD_MENU_FIRST && Item <= DAX_SETTING_PAD_MENU_LAST)
        return &PadMenu[Item - DAX_SETTING_PAD_MENU_FIRST];
    if (Item >= DAX_SETTING_PAD_FIRST && Item <= DAX_SETTING_PAD_LAST)
        return &Pad[Item - DAX_SETTING_PAD_FIRST];
    return nullptr;
}

// The slot holds a position in the context list of the item, with 0 for unassigned.
int32* FDaxSettingValues::GetMouseSlot(int32 Item)
{
    if (Item < DAX_SETTING_MOUSE_FIRST || Item > DAX_SETTING_MOUSE_LAST)
        return nullptr;
    return &Mouse[Item - DAX_SETTING_MOUSE_FIRST];
}

// Looks for another use of Key before it is assigned to Item. Category 2 searches the keyboard
// items with two slots each, category 3 the pad items with one; any other category finds nothing.
// Returns 1 and the place of the conflict, or 0.
int32 FDaxSettingValues::FindAssignConflict(int32 Category, FName Key, int32 Item, bool bSecondary,
                                            int32& OutItem, bool& bOutSecondary) const
{
    struct FGroup
    {
        int32 First, Last;
    };
    // A key must be unique only within one group, so the same key may serve an item in 22 to 37
    // and another in 38 to 58.
    static constexpr FGroup KeyGroups[] = {{22, 37}, {38, 58}, {59, 64}, {65, 66}};
    static constexpr FGroup PadGroups[] = {{71, 86}, {89, 109}, {110, 115}, {116, 117}};
    // These items may hold the same key as one another. Both lists name the same actions: key
    // items 31, 33 and 34 and pad items 80, 82 and 83 give 37, 39 and 40.
    static constexpr int32 KeyShared[] = {31, 33, 34};
    static constexpr int32 PadShared[] = {80, 82, 83};

    const bool bKeys = Category == 2;
    OutItem = 0;
    bOutSecondary = false;
    if (!bKeys && Category != 3)
        return 0;
    const std::span<const FGroup> Groups =
        bKeys ? std::span<const FGroup>(KeyGroups) : std::span<const FGroup>(PadGroups);
    const std::span<const int32> Shared =
        bKeys ? std::span<const int32>(KeyShared) : std::span<const int32>(PadShared);
    const FGroup* Group = nullptr;
    for (const FGroup& G : Groups)
        if (Item >= G.First && Item <= G.Last)
            Group = &G;
    if (!Group)
        return 0;
    // From here on OutItem is a valid item number even when no conflict is found, so callers have
    // to go by the return value.
    OutItem = bKeys ? DAX_SETTING_KEY_FIRST : DAX_SETTING_PAD_MENU_FIRST;
    // An empty capture is no use of anything.
    if (Key.IsNone())
        return 0;
    auto IsShared = [&](int32 I) { return std::find(Shared.begin(), Shared.end(), I) != Shared.end(); };
    const bool bItemShared = IsShared(Item);
    // The slot getters are not const. The pointers are only read here, so the record stays
    // unchanged.
    auto* Self = const_cast<FDaxSettingValues*>(this);
    int32 Found = 0;
    for (int32 Other = Group->First; Other <= Group->Last; ++Other)
    {
        // The exemption needs both items to be shared: 31 and 33 may hold the same key, 31 and 32
        // may not.
        if (Other != Item && bItemShared && IsShared(Other))
            continue;
        for (int32 Slot = 0; Slot < (bKeys ? 2 : 1); ++Slot)
        {
            // Skips the slot being assigned. For a keyboard item the other slot is still checked,
            // so one key can't be both its primary and its secondary without being reported.
            if (Other == Item && (!bKeys || (Slot == 1) == bSecondary))
                continue;
            const FName* Name = bKeys ? Self->GetKeySlot(Other, Slot == 1) : Self->GetPadSlot(Other);
            if (Name && *Name == Key)
            {
                // The search does not stop here, so with several uses the last one in item order
                // is reported.
                Found = 1;
                OutItem = Other;
                bOutSecondary = Slot == 1;
            }
        }
    }
    return Found;
}

// Equal means the same bytes throughout, so floats are compared by their bits and not by value.
bool FDaxSettingValues::operator==(const FDaxSettingValues& Other) const
{
    return std::memcmp(this, &Other, sizeof(*this)) == 0;
}

// Returns the index of the entry, whether found or added. Only bit 0 of the flags takes part in
// the comparison, so a size can appear twice, once from the display modes and once as a window
// size.
int32 AddResolutionUnique(TArray<FDaxResolutionEntry>& List, const FDaxResolutionEntry& Entry)
{
    for (size_t I = 0; I < List.size(); ++I)
        if (List[I].Width == Entry.Width && List[I].Height == Entry.Height &&
            (List[I].Flags & 1u) == (Entry.Flags & 1u))
            return int32(I);
    List.push_back(Entry);
    return int32(List.size() - 1);
}

// Rebuilds the list from scratch: the default window size at index 0, then the display's modes
// with bit 0 set, then the fixed window sizes with it clear.
void DaxSettings_BuildResolutionList(TArray<FDaxResolutionEntry>& List)
{
    static constexpr FDaxResolutionEntry WindowSizes[] = {
        {640, 480, 0},   {800, 480, 0},   {800, 600, 0},   {960, 720, 0},   {1024, 768, 0},  {1152, 720, 0},
        {1280, 1024, 0}, {1600, 1200, 0}, {1680, 1050, 0}, {1920, 1080, 0}, {1920, 1200, 0},
    };
    List.clear();
    List.push_back({DefaultWidth, DefaultHeight, 0});
    std::vector<FDisplayModeSize> Modes;
    // If the modes can't be fetched, the list still holds the default and the eleven fixed sizes.
    // Modes that repeat a width and height collapse into one entry, and those lower than 480 lines
    // are left out.
    if (appGetDisplayModes(Modes))
        for (const FDisplayModeSize& Mode : Modes)
            if (Mode.Height >= 480)
                AddResolutionUnique(List, {Mode.Width, Mode.Height, 1u});
    for (const FDaxResolutionEntry& Size : WindowSizes)
        AddResolutionUnique(List, Size);
}
