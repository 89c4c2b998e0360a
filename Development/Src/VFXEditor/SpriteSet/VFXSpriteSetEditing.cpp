/*
 * Keeps a sprite set and its sprites consistent while they are edited, and answers questions about
 * their textures, curves and UV keys. The functions share no state and work on the objects passed
 * in. The two upkeep functions take the property just edited, turn edited seconds into frames,
 * then write the seconds back from the frames, so the frame numbers decide. Adding, removing or
 * moving a layer ends in RenumberSpriteLayers, which ties a layer's number to its position.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"

#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

void NormaliseLoopWindow(FVFXLoopWindow& Window)
{
    // The shared frame range helper does the work on a copy. LoopCount travels in the range's
    // Extra field and is read back with the rest.
    FVFXUtility::FFrameRange Range{Window.StartFrame, Window.EndFrame, Window.StartTime, Window.EndTime,
                                   Window.LoopCount};
    FVFXUtility::NormaliseFrameRange(Range);
    Window.StartFrame = Range.StartFrame;
    Window.EndFrame = Range.EndFrame;
    Window.StartTime = Range.StartTime;
    Window.EndTime = Range.EndTime;
    Window.LoopCount = Range.Extra;
}

namespace
{
bool _IsProperty(const FProperty* Property, const TCHAR* Name)
{
    return Property && Property->Name == FName(Name);
}
} // namespace

void ApplySpriteSetFrameUpkeep(UVFXSpriteSet& Set, const FProperty* Edited)
{
    // Seconds count as input only when they are the edited property. After another edit, or with a
    // null Edited, Length is overwritten from LengthFrames.
    if (_IsProperty(Edited, TEXT("Length")))
        Set.LengthFrames = FVFXUtility::SecondsToFrames(Set.Length);
    else if (_IsProperty(Edited, TEXT("LoopWindow")))
        Set.LoopWindow.DeriveFrames();
    // Clamped before the seconds are derived, so a LengthFrames of -5 becomes 0 and Length follows
    // from 0.
    Set.LengthFrames = Max(Set.LengthFrames, 0);
    Set.Length = FVFXUtility::FramesToSeconds(float(Set.LengthFrames));
    NormaliseLoopWindow(Set.LoopWindow);
}

void ApplySpriteFrameUpkeep(UVFXSpriteInfo& Sprite, const FProperty* Edited)
{
    if (_IsProperty(Edited, TEXT("StartTime")))
        Sprite.StartFrame = FVFXUtility::SecondsToFrames(Sprite.StartTime);
    else if (_IsProperty(Edited, TEXT("EndTime")))
        Sprite.EndFrame = FVFXUtility::SecondsToFrames(Sprite.EndTime);
    else if (_IsProperty(Edited, TEXT("LoopWindow")))
        Sprite.LoopWindow.DeriveFrames();
    else if (_IsProperty(Edited, TEXT("UVKeys")))
        for (FVFXUVKey& Key : Sprite.UVKeys)
            Key.Frame = FVFXUtility::SecondsToFrames(Key.Time);
    // Has to follow the UVKeys branch above: run earlier, it would overwrite newly typed key times
    // with those of the old frames.
    Sprite.SetKeyTimesFromFrames();
    Sprite.StartFrame = Max(Sprite.StartFrame, 0);
    Sprite.EndFrame = Max(Sprite.EndFrame, 0);
    Sprite.StartTime = FVFXUtility::FramesToSeconds(float(Sprite.StartFrame));
    Sprite.EndTime = FVFXUtility::FramesToSeconds(float(Sprite.EndFrame));
    NormaliseLoopWindow(Sprite.LoopWindow);
}

UTexture* FindMaterialSampledTexture(UMaterialInterface* Material)
{
    UMaterial* Base = Material ? Material->GetMaterial() : nullptr;
    if (!Base)
        return nullptr;
    UTexture* Found = nullptr;
    // The loop does not stop at the first hit, so with several textured samples the last one in
    // Expressions is returned.
    for (UMaterialExpression* Expression : Base->Expressions)
        if (auto* Sample = Cast<UMaterialExpressionTextureSample>(Expression))
            if (Sample->Texture)
                Found = Sample->Texture;
    return Found;
}

bool GetTextureSize(const UTexture* Texture, int32& OutWidth, int32& OutHeight)
{
    // Zeroed first, so a caller that ignores the result reads 0 by 0 after a failure.
    OutWidth = OutHeight = 0;
    const auto* Texture2D = Cast<UTexture2D>(const_cast<UTexture*>(Texture));
    if (!Texture2D || Texture2D->SizeX <= 0 || Texture2D->SizeY <= 0)
        return false;
    OutWidth = Texture2D->SizeX;
    OutHeight = Texture2D->SizeY;
    return true;
}

UObject* GetCurvePropertyValue(UObject* Object, const FProperty* Property)
{
    // Only a property of Object's class (or its supers) is read.
    if (!Object || !Property || !Property->Owner ||
        !static_cast<const UStruct*>(Object->GetClass())->IsChildOf(Property->Owner))
        return nullptr;
    void* Value = Property->ContainerPtrToValuePtr(FProperty::ContainerOf(*Property, Object), 0);
    // A property that points directly at a distribution yields that pointer, which may be null.
    if (Property->Type == EPropertyType::Object && Property->PropertyClass &&
        (Property->PropertyClass->IsChildOf(UDistributionFloat::StaticClass()) ||
         Property->PropertyClass->IsChildOf(UDistributionVector::StaticClass())))
        return *static_cast<UObject**>(Value);
    if (Property->Type != EPropertyType::Struct)
        return nullptr;
    // The VFX distribution is asked for first; the plain raw float and vector structs are tried
    // only when there is none.
    if (UObject* VFX = FVFXUtility::GetVFXRawDistribution(*Property, Object))
        return VFX;
    if (Property->Struct == FRawDistributionFloat::StaticStruct())
        return static_cast<FRawDistributionFloat*>(Value)->Distribution;
    if (Property->Struct == FRawDistributionVector::StaticStruct())
        return static_cast<FRawDistributionVector*>(Value)->Distribution;
    return nullptr;
}

int32 ReplaceCurveInSetup(UInterpCurveEdSetup* Setup, UObject* Old, UObject* New)
{
    if (!Setup || !Old || Old == New)
        return 0;
    // Records the set-up for undo before an entry changes, even if no entry turns out to match.
    // New may be null: matching entries then stay in their tabs without a curve object.
    Setup->Modify();
    int32 Changed = 0;
    for (FCurveEdTab& Tab : Setup->Tabs)
        for (FCurveEdEntry& Entry : Tab.Curves)
            if (Entry.CurveObject == Old)
            {
                Entry.CurveObject = New;
                ++Changed;
            }
    return Changed;
}

void RenumberSpriteLayers(UVFXSpriteSet& Set)
{
    // Numbers wrap at 256: position 255 gets 255 and position 256 gets 0 again. A null slot still
    // uses up its number, so the layers around one at position 1 get 0 and 2.
    for (size_t I = 0; I < Set.Layers.size(); ++I)
        if (Set.Layers[I])
            Set.Layers[I]->LayerValue = int32(I % 256);
}

UVFXSpriteInfo* AddSpriteLayer(UVFXSpriteSet& Set)
{
    auto* Sprite =
        ConstructObject<UVFXSpriteInfo>(UVFXSpriteInfo::StaticClass(), &Set, NAME_None, RF_NoFlags);
    Set.Layers.push_back(Sprite);
    RenumberSpriteLayers(Set);
    return Sprite;
}

bool RemoveSpriteLayer(UVFXSpriteSet& Set, int32 Index)
{
    if (Index < 0 || Index >= int32(Set.Layers.size()))
        return false;
    Set.Layers.erase(Set.Layers.begin() + Index);
    RenumberSpriteLayers(Set);
    return true;
}

bool MoveSpriteLayer(UVFXSpriteSet& Set, int32 Index, int32 Dir)
{
    // Dir is an offset, and the two layers are swapped, not shifted. Index 0 with Dir -1 gives -1
    // and is refused, leaving the order as it was.
    const int32 Other = Index + Dir;
    if (Index < 0 || Index >= int32(Set.Layers.size()) || Other < 0 || Other >= int32(Set.Layers.size()))
        return false;
    std::swap(Set.Layers[size_t(Index)], Set.Layers[size_t(Other)]);
    RenumberSpriteLayers(Set);
    return true;
}

bool MakeRectUvKey(float Time, int32 StartX, int32 StartY, int32 EndX, int32 EndY, int32 Width, int32 Height,
                   FVFXUVKey& OutKey)
{
    // Refused sizes return before OutKey is touched, which also avoids a division by zero.
    if (Width <= 0 || Height <= 0)
        return false;
    OutKey = FVFXUVKey{};
    OutKey.Frame = FVFXUtility::SecondsToFrames(Time);
    OutKey.Time = Time;
    // Pixels become fractions of the texture size, so StartX 64 in a width of 256 gives 0.25.
    // Values are not clamped to 0..1.
    OutKey.U0 = float(StartX) / float(Width);
    OutKey.V0 = float(StartY) / float(Height);
    OutKey.U1 = float(EndX) / float(Width);
    OutKey.V1 = float(EndY) / float(Height);
    OutKey.Flip = 0;
    return true;
}

bool HasUvKeyAt(const UVFXSpriteInfo& Sprite, float Time)
{
    // The times are compared exactly, so a key that differs by a rounding error does not count.
    return std::any_of(Sprite.UVKeys.begin(), Sprite.UVKeys.end(),
                       [Time](const FVFXUVKey& Key) { return Key.Time == Time; });
}
