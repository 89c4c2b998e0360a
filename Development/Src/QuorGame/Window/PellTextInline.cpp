// What the inline codes insert into a text: names of the menu manager's
// name slots, amounts and work values as numbers, icons (material, texture
// cut-out or particle effect) and key captions in key-shaped frames.
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Canvas.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

namespace
{
constexpr int32 MaxInsertDepth = 4;
constexpr uint16 EffectCreated = 0xFFFF;
constexpr float KeyCapWidth = 12.0f;

// A number as its inline code shows it: the characters and how many of the
// first are measured but not drawn.
struct FNumberText
{
    std::u16string Chars;
    size_t Hidden = 0;
};

int32 ReadI16(const FPellCodes& Codes, int32& Pos)
{
    return int16(PellMessage_ReadCode(Codes, Pos));
}

// Reads the parameters of a number code at Pos (just after the code) and
// formats it.
FNumberText ReadNumber(uint16 Code, const FPellCodes& Codes, int32& Pos)
{
    const FString Name = PellMessage_ReadString(Codes, Pos);
    const int32 Width = ReadI16(Codes, Pos);
    const uint16 Flags = PellMessage_ReadCode(Codes, Pos);
    FNumberText Number;

    int32 Value = 0;
    if (Code == PELLCODE_AmountNumber)
    {
        const UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        if (Name.Equals(u"matome_kingaku"))
            Value = Menu ? Menu->MatomeKingaku : 0;
        else if (Name.Equals(u"reward_kingaku"))
            Value = Menu ? Menu->RewardKingaku : 0;
        else
            return Number;
    }
    else
    {
        const FPellMessageLinks& Links = PellMessage_GetLinks();
        Value = Links.GetWorkById ? Links.GetWorkById(Name.ToInt()) : 0;
    }

    const std::string Digits = std::to_string(Value);
    std::u16string Text(Digits.begin(), Digits.end());
    bool bPadded = false;
    if (Width >= 0)
    {
        if (int32(Text.size()) < Width)
        {
            const TCHAR Pad = (Code == PELLCODE_WorkNumber || (Flags & 2)) ? u'0' : u' ';
            Text.insert(Text.begin(), size_t(Width) - Text.size(), Pad);
            bPadded = Code == PELLCODE_WorkNumber || (Flags & 2);
        }
        else if (int32(Text.size()) > Width)
            Text.erase(0, Text.size() - size_t(Width));
    }
    if (Flags & 4)
    {
        std::u16string WithCommas;
        for (size_t I = 0; I < Text.size(); ++I)
        {
            const size_t FromRight = Text.size() - I;
            if (I > 0 && FromRight % 3 == 0)
                WithCommas.push_back(u',');
            WithCommas.push_back(Text[I]);
        }
        Text = std::move(WithCommas);
    }
    if (bPadded && !(Flags & 2))
        while (Number.Hidden < Text.size() && (Text[Number.Hidden] == u'0' || Text[Number.Hidden] == u','))
            ++Number.Hidden;
    Number.Chars = std::move(Text);
    return Number;
}

const FPellCodes* FindNameSlot(const FString& Label)
{
    const UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    const int32 Slot = UPellMenuManager::FindNameSlot(Label);
    if (!Menu || Slot < 0)
        return nullptr;
    const FPellCodes& Codes = Menu->NameSlots[size_t(Slot)];
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First == PELLCODE_StreamEnd || First == PELLCODE_MessageEnd ? nullptr : &Codes;
}

// The player input's binding lists in search order: the device's own list
// first, then the three further lists.
TArray<const TArray<FQuorKeyBind>*> BindingLists(UObject* Input, int32 DeviceClass)
{
    const FPellMessageLinks& Links = PellMessage_GetLinks();
    TArray<const TArray<FQuorKeyBind>*> All = Input && Links.GetBindingLists ? Links.GetBindingLists(Input)
                                                                             : TArray<const TArray<FQuorKeyBind>*>();
    if (All.size() < 5)
        return {};
    return {DeviceClass != 0 ? All[1] : All[0], All[2], All[3], All[4]};
}

bool KeyTypeFits(int32 KeyType, int32 DeviceClass)
{
    switch (DeviceClass)
    {
    case 0:
        return KeyType == 0;
    case 1:
        return KeyType >= 1 && KeyType <= 10;
    case 2:
        return KeyType >= 11 && KeyType <= 26;
    default:
        return false;
    }
}

struct FActionKeyCode
{
    int32 KeyId = 0, OffsetX = 0, OffsetY = 0, Extra = 0, FrameKind = 0, Variant = 0;
};

FActionKeyCode ReadActionKey(const FPellCodes& Codes, int32& Pos)
{
    FActionKeyCode Key;
    Key.KeyId = ReadI16(Codes, Pos);
    Key.OffsetX = ReadI16(Codes, Pos);
    Key.OffsetY = ReadI16(Codes, Pos);
    Key.Extra = ReadI16(Codes, Pos);
    Key.FrameKind = ReadI16(Codes, Pos);
    Key.Variant = ReadI16(Codes, Pos);
    return Key;
}

// A key's frame as placed: the skin part and variant, the frame size and
// the code's offsets with the skin's added (whole numbers).
struct FKeyLayout
{
    const FPellKeyFramePart* Part = nullptr;
    const FPellKeyFrameVariant* Variant = nullptr;
    float FrameWidth = 0.0f, FrameHeight = 0.0f;
    float OffsetX = 0.0f, OffsetY = 0.0f, Extra = 0.0f;
};

const FPellKeyFrameSkin* FindSkin(int32 KeyType)
{
    const UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    if (!Menu || KeyType < 0 || KeyType >= int32(Menu->Resources.KeyFrameSkins.size()))
        return nullptr;
    return &Menu->Resources.KeyFrameSkins[size_t(KeyType)];
}

FKeyLayout LayOutKey(const FPellKeyCaptionRecord& Record, int32 FrameKind, int32 Variant, float OffsetX,
                     float OffsetY, float Extra)
{
    FKeyLayout Layout;
    const bool bKind1 = FrameKind == 1;
    Layout.FrameWidth = float(bKind1 ? Record.Kind1Width : Record.OtherWidth);
    Layout.FrameHeight = float(bKind1 ? Record.Kind1Height : Record.OtherHeight);
    if (const FPellKeyFrameSkin* Skin = FindSkin(Record.KeyType))
    {
        Layout.Part = bKind1 ? &Skin->Kind1 : &Skin->Other;
        Layout.Variant = &Layout.Part->Variants[Variant == 1 ? 1 : 0];
        OffsetX += Layout.Part->OffsetX;
        OffsetY += Layout.Part->OffsetY;
        Extra += Layout.Part->ExtraAdvance;
    }
    Layout.OffsetX = float(int32(OffsetX));
    Layout.OffsetY = float(int32(OffsetY));
    Layout.Extra = float(int32(Extra));
    return Layout;
}

int32 DeviceClassSetting()
{
    return GEngine ? GEngine->nSettingInputDeviceType : 0;
}
int32 KeyboardTypeSetting()
{
    return GEngine ? GEngine->nSettingInputKeyboardType : 0;
}
} // namespace

void PellMessage_DestroyEffects(TArray<UParticleSystemComponent*>& Effects)
{
    for (UParticleSystemComponent* Component : Effects)
    {
        if (!Component)
            continue;
        if (AActor* Owner = Component->GetOwner())
            Owner->DetachComponent(Component);
        Component->RemoveFromRoot();
        Component->MarkPendingKill();
    }
    Effects.clear();
}

// ---- Measuring ----

float PellMessageManager::MeasureControlCode(const FPellTextEntry& Entry, uint16 Code, const FPellCodes& Codes,
                                             int32& Pos) const
{
    switch (Code)
    {
    case PELLCODE_WorkNumber:
    case PELLCODE_AmountNumber:
    {
        float Width = 0.0f, Height = 0.0f;
        for (const TCHAR C : ReadNumber(Code, Codes, Pos).Chars)
            MeasureGlyphInto(Entry, C, Width, Height);
        return Width;
    }
    case PELLCODE_Icon:
    {
        ReadI16(Codes, Pos);
        const int32 Width = ReadI16(Codes, Pos);
        ReadI16(Codes, Pos);
        const int32 OffsetX = ReadI16(Codes, Pos);
        ReadI16(Codes, Pos);
        const int32 Extra = ReadI16(Codes, Pos);
        ReadI16(Codes, Pos);
        return float(Extra + OffsetX + Width) + Entry.Spacing;
    }
    case PELLCODE_InlineName:
    {
        const FString Label = PellMessage_ReadString(Codes, Pos);
        PellMessage_ReadCode(Codes, Pos);
        const FPellCodes* Name = FindNameSlot(Label);
        float Width = 0.0f, Height = 0.0f;
        for (int32 P = 0; Name;)
        {
            const uint16 C = PellMessage_ReadCode(*Name, P);
            if (C == PELLCODE_StreamEnd || C == PELLCODE_MessageEnd)
                break;
            if (PellMessage_IsControlCode(C))
                PellMessage_SkipCodeParameters(C, *Name, P);
            else
                MeasureGlyphInto(Entry, TCHAR(C), Width, Height);
        }
        return Width;
    }
    case PELLCODE_ActionKey:
    {
        const FActionKeyCode Key = ReadActionKey(Codes, Pos);
        int32 DeviceClass = 0;
        const FPellKeyCaptionRecord* Record = FindActionKeyCaption(Key.KeyId, DeviceClass);
        if (!Record)
            return 0.0f;
        const FKeyLayout Layout = LayOutKey(*Record, Key.FrameKind, Key.Variant, Key.OffsetX, Key.OffsetY, Key.Extra);
        return Layout.FrameWidth + Layout.Extra + Entry.Spacing + Layout.OffsetX;
    }
    default:
        PellMessage_SkipCodeParameters(Code, Codes, Pos);
        return 0.0f;
    }
}

// ---- Inserted strings ----

void PellMessageManager::DrawInserted(FPellDrawState& State, const FPellTextEntry& Entry, const FPellCodes& Codes,
                                      const UFont* Font, float ScaleX, float ScaleY, float Spacing)
{
    if (InsertDepth >= MaxInsertDepth)
        return;
    FPellTextEntry Inserted;
    Inserted.Codes = Codes;
    Inserted.Embedded = 1;
    Inserted.Font = Font;
    Inserted.GlyphScaleX = ScaleX;
    Inserted.GlyphScaleY = ScaleY;
    Inserted.Spacing = Spacing;
    Inserted.LineSpacing = Entry.LineSpacing;
    Inserted.LineHeight = Entry.LineHeight;
    Inserted.OriginX = Entry.OriginX;
    Inserted.OriginY = Entry.OriginY;
    Inserted.Boxed = Entry.Boxed;
    Inserted.BoxWidth = Entry.BoxWidth;
    Inserted.BoxHeight = Entry.BoxHeight;
    Inserted.Colour = Entry.Colour;
    Inserted.ColourStack = {Entry.ColourStack.empty() ? FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)
                                                      : Entry.ColourStack.back()};
    Inserted.Temporary = 0;
    FPellDrawState Sub;
    Sub.Canvas = State.Canvas;
    Sub.X = State.X;
    Sub.Y = State.Y;
    ++InsertDepth;
    DrawFrom(Sub, Inserted, true);
    --InsertDepth;
    PellMessage_DestroyEffects(Inserted.Effects);
    State.X = Sub.X;
    State.Y = Sub.Y;
}

// ---- Handlers ----

bool PellMessageManager::OnNumber(FPellDrawState& State, FPellTextEntry& Entry, uint16 Code)
{
    const FNumberText Number = ReadNumber(Code, Entry.Codes, State.Pos);
    for (size_t I = 0; I < Number.Chars.size(); ++I)
        if (PlaceGlyph(State, Entry, Number.Chars[I], I < Number.Hidden))
            ++State.Count;
    return false;
}

bool PellMessageManager::OnInlineName(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const FString Label = PellMessage_ReadString(Entry.Codes, State.Pos);
    PellMessage_ReadCode(Entry.Codes, State.Pos);
    if (const FPellCodes* Name = FindNameSlot(Label))
    {
        const FPellCodes Copy = *Name; // the slot may change while it draws
        DrawInserted(State, Entry, Copy, Entry.Font, Entry.GlyphScaleX, Entry.GlyphScaleY, Entry.Spacing);
    }
    return false;
}

bool PellMessageManager::OnIcon(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const int32 Index = ReadI16(Entry.Codes, State.Pos);
    const int32 Width = ReadI16(Entry.Codes, State.Pos);
    const int32 Height = ReadI16(Entry.Codes, State.Pos);
    const int32 OffsetX = ReadI16(Entry.Codes, State.Pos);
    const int32 OffsetY = ReadI16(Entry.Codes, State.Pos);
    const int32 Extra = ReadI16(Entry.Codes, State.Pos);
    const int32 KindPos = State.Pos;
    const uint16 Kind = PellMessage_ReadCode(Entry.Codes, State.Pos);

    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    const float X = State.X + float(OffsetX);
    const float Y = State.Y + float(OffsetY);
    const float Alpha = Entry.Colour.A;
    bool bHasEffect = Kind == EffectCreated;
    if (Menu && !GIsEditor && Index >= 0)
    {
        const size_t I = size_t(Index);
        if (Kind == 0 && I < Menu->Resources.IconMaterials.size() && Menu->Resources.IconMaterials[I])
        {
            UMaterialInstanceConstant* Material = Menu->Resources.IconMaterials[I];
            Material->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(1.0f, 1.0f, 1.0f, Alpha));
            if (State.Canvas)
                DrawCanvasTriangleScaled(State.Canvas, X, Y, float(Width), float(Height), 0.0f, 0.0f, 1.0f, 1.0f,
                                         Material->GetRenderProxy());
        }
        else if (Kind == 1 && I < Menu->Resources.IconTextures.size() && Menu->Resources.IconTextures[I].Texture)
        {
            const FPellIconTexture& Icon = Menu->Resources.IconTextures[I];
            const float TexW = float(std::max<uint32>(Icon.Texture->GetSurfaceWidth(), 1));
            const float TexH = float(std::max<uint32>(Icon.Texture->GetSurfaceHeight(), 1));
            if (State.Canvas)
                DrawCanvasTileScaled(State.Canvas, X, Y, float(Width), float(Height), Icon.U / TexW, Icon.V / TexH,
                                     Icon.UL / TexW, Icon.VL / TexH, FLinearColor(1.0f, 1.0f, 1.0f, Alpha),
                                     Icon.Texture->Resource, true);
        }
        else if (Kind == 2 && I < Menu->Resources.IconParticleSystems.size() && Menu->Resources.IconParticleSystems[I])
        {
            const FPellMessageLinks& Links = PellMessage_GetLinks();
            AActor* Holder = Links.CreateEffect ? PellUI_GetEffectActor() : nullptr;
            if (UParticleSystemComponent* Component =
                    Holder ? Links.CreateEffect(Menu->Resources.IconParticleSystems[I], Holder) : nullptr)
            {
                Entry.Effects.push_back(Component);
                // Later passes find the component made.
                Entry.Codes[size_t(KindPos)] = uint8(EffectCreated & 0xFF);
                Entry.Codes[size_t(KindPos) + 1] = uint8(EffectCreated >> 8);
                bHasEffect = true;
            }
        }
    }
    if (bHasEffect)
        if (Entry.NextEffect >= 0 && Entry.NextEffect < int32(Entry.Effects.size()))
        {
            UParticleSystemComponent* Component = Entry.Effects[size_t(Entry.NextEffect)];
            ++Entry.NextEffect;
            if (Component)
            {
                Component->SetVFXColor(1.0f, 1.0f, 1.0f, Alpha);
                if (const FPellMessageLinks& Links = PellMessage_GetLinks(); Links.PlaceEffect)
                    Links.PlaceEffect(*Component, X + float(Width / 2), Y + float(Height / 2));
            }
        }
    State.X += float(Extra + OffsetX + Width) + Entry.Spacing;
    return false;
}

const FPellKeyCaptionRecord* PellMessageManager::FindKeyCaption(const FString& KeyName, int32 DeviceClass,
                                                                int32 KeyboardType) const
{
    for (const FPellKeyCaptionRecord& Record : KeyCaptions)
        if (Record.KeyName.Equals(KeyName) && KeyTypeFits(Record.KeyType, DeviceClass) &&
            (DeviceClass != 0 || Record.KeyboardType == KeyboardType || Record.KeyboardType == -1))
            return &Record;
    return nullptr;
}

const FPellKeyCaptionRecord* PellMessageManager::FindActionKeyCaption(int32 KeyId, int32& DeviceClass) const
{
    DeviceClass = DeviceClassSetting();
    for (const TArray<FQuorKeyBind>* List : BindingLists(Input, DeviceClass))
        for (const FQuorKeyBind& Bind : List ? *List : TArray<FQuorKeyBind>())
            if (int32(Bind.VKey) == KeyId)
                return FindKeyCaption(Bind.KeyName.ToString(), DeviceClass, KeyboardTypeSetting());
    return nullptr;
}

void PellMessageManager::DrawKeyFrame(FPellDrawState& State, const FPellTextEntry& Entry,
                                      const FPellKeyCaptionRecord& Record, int32 FrameKind, int32 Variant,
                                      int32 DeviceClass, float X, float Y, float Width, float Height)
{
    if (GIsEditor)
        return;
    const FKeyLayout Layout = LayOutKey(Record, FrameKind, Variant, 0.0f, 0.0f, 0.0f);
    const FPellKeyFrameVariant Look = Layout.Variant ? *Layout.Variant : FPellKeyFrameVariant();
    const float Alpha = Entry.Colour.A;
    auto Tile = [&](float TileX, float TileWidth, float U, float UL)
    {
        if (!State.Canvas)
            return;
        if (FrameKind == 1 && Look.Material)
            DrawCanvasTriangleScaled(State.Canvas, TileX, Y, TileWidth, Height, U, 0.0f, UL, 1.0f,
                                     Look.Material->GetRenderProxy());
        else if (FrameKind != 1 && Look.Texture)
            DrawCanvasTileScaled(State.Canvas, TileX, Y, TileWidth, Height, U, 0.0f, UL, 1.0f,
                                 FLinearColor(Look.Colour.R, Look.Colour.G, Look.Colour.B, Alpha),
                                 Look.Texture->Resource, true);
    };
    if (FrameKind == 1 && Look.Material)
        Look.Material->SetVectorParameterValue(
            FName(TEXT("Color")), FLinearColor(Look.Colour.R, Look.Colour.G, Look.Colour.B, Look.Colour.A * Alpha));
    if (DeviceClass != 0)
        Tile(X, Width, 0.0f, 1.0f);
    else
    {
        const float Middle = Width - 2.0f * KeyCapWidth;
        Tile(X, KeyCapWidth, 0.0f, 0.375f);
        Tile(X + KeyCapWidth, Middle, 0.375f, 0.25f);
        Tile(X + KeyCapWidth + Middle, KeyCapWidth, 0.625f, 0.375f);
    }
    FPellCodes Caption;
    PellMessage_WriteChars(Caption, Record.Caption.Str());
    PellMessage_Close(Caption);
    FPellDrawState Pen = State;
    Pen.X = X + Look.CaptionOffsetX;
    Pen.Y = Y + Look.CaptionOffsetY;
    DrawInserted(Pen, Entry, Caption, PellFontManager::GetFont(1), Look.CaptionScale, Look.CaptionScale,
                 Look.CaptionSpacing);
}

bool PellMessageManager::OnActionKey(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const FActionKeyCode Key = ReadActionKey(Entry.Codes, State.Pos);
    int32 DeviceClass = 0;
    const FPellKeyCaptionRecord* Record = FindActionKeyCaption(Key.KeyId, DeviceClass);
    if (!Record)
        return false;
    const FKeyLayout Layout = LayOutKey(*Record, Key.FrameKind, Key.Variant, float(Key.OffsetX),
                                        float(Key.OffsetY), float(Key.Extra));
    DrawKeyFrame(State, Entry, *Record, Key.FrameKind, Key.Variant, DeviceClass, State.X + Layout.OffsetX,
                 State.Y + Layout.OffsetY, Layout.FrameWidth, Layout.FrameHeight);
    State.X += Layout.FrameWidth + Layout.Extra + Entry.Spacing + Layout.OffsetX;
    return false;
}

bool PellMessageManager::OnNamedKey(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const int32 KeyboardType = ReadI16(Entry.Codes, State.Pos);
    const FString KeyName = PellMessage_ReadString(Entry.Codes, State.Pos);
    const int32 DeviceClass = KeyName.StartsWith(u"Gamepad_", ESearchCase::CaseSensitive)      ? 1
                              : KeyName.StartsWith(u"XboxTypeS_", ESearchCase::CaseSensitive) ? 2
                                                                                              : 0;
    const FPellKeyCaptionRecord* Record = FindKeyCaption(KeyName, DeviceClass, KeyboardType);
    if (!Record)
        return false;
    const FKeyLayout Layout = LayOutKey(*Record, 1, 0, 0.0f, 0.0f, 0.0f);
    DrawKeyFrame(State, Entry, *Record, 1, 0, DeviceClass, State.X + Layout.OffsetX, State.Y + Layout.OffsetY,
                 Layout.FrameWidth, Layout.FrameHeight);
    State.X += Layout.Extra + Entry.Spacing + Layout.OffsetX + float(Record->Kind1Width);
    return false;
}

int32 PellMessageManager::IsKeyCaptionDefined(const FString& KeyName, int32 KeyboardType) const
{
    for (const FPellKeyCaptionRecord& Record : KeyCaptions)
        if (Record.KeyName.Equals(KeyName) && (Record.KeyboardType == KeyboardType || Record.KeyboardType == -1))
            return 1;
    return 0;
}
