#include "Development/Src/QuorEditor/AImap/AImapFactory.h"

#include "Development/Src/QuorEditor/AImap/AImapGrid.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/Config.h"
#include "Platform/Editor/EditorMessage.h"

#include <cstdlib>
#include <string>
#include <utility>

IMPLEMENT_CLASS(UQuorBattleAImapFactory)

namespace
{
constexpr const TCHAR* DefaultSourceDir = TEXT("..\\..\\..\\plan_org_data\\BATTLE\\battle_bitmap");

FString GAImapSourceDirOverride;

// The number right after At, read as strtod reads it (0 when there is none).
float _ReadNumber(std::u16string_view Text, size_t At)
{
    std::string Ascii;
    for (size_t I = At; I < Text.size() && Text[I] != 0 && Text[I] < 0x80; ++I)
        Ascii.push_back(char(Text[I]));
    return float(std::strtod(Ascii.c_str(), nullptr));
}
} // namespace

bool AImap_ReadPlacement(std::u16string_view Text, FAImapPlacement& Out, const TCHAR*& OutMissingKey)
{
    const struct
    {
        const TCHAR* Key;
        const TCHAR* Name;
        float FAImapPlacement::*Field;
    } Keys[] = {
        {TEXT("offsetX="), TEXT("offsetX"), &FAImapPlacement::OffsetX},
        {TEXT("offsetY="), TEXT("offsetY"), &FAImapPlacement::OffsetY},
        {TEXT("width="), TEXT("width"), &FAImapPlacement::Width},
        {TEXT("height="), TEXT("height"), &FAImapPlacement::Height},
    };
    FAImapPlacement Read;
    for (const auto& K : Keys)
    {
        const std::u16string_view Key(K.Key);
        const size_t At = Text.find(Key);
        if (At == std::u16string_view::npos)
        {
            OutMissingKey = K.Name;
            return false;
        }
        Read.*K.Field = _ReadNumber(Text, At + Key.size());
    }
    Out = Read;
    OutMissingKey = nullptr;
    return true;
}

FString AImap_GetSourceDir()
{
    if (!GAImapSourceDirOverride.IsEmpty())
        return GAImapSourceDirOverride;
    FString Value;
    if (!GEditorIni.IsEmpty() &&
        GConfig->GetString(TEXT("QuorEditor.PlanData"), TEXT("AImapSourceDir"), Value, GEditorIni) &&
        !Value.IsEmpty())
        return Value;
    return FString(DefaultSourceDir);
}

FString AImap_SetSourceDir(const FString& Dir)
{
    return std::exchange(GAImapSourceDirOverride, Dir);
}

FString AImap_GetBitmapPath(const FString& AssetName)
{
    return PlanData_JoinPath(AImap_GetSourceDir(), AssetName + TEXT(".bmp"));
}

UQuorBattleAImapFactory::UQuorBattleAImapFactory()
{
    bEditorImport = true;
    SupportedClass = UQuorBattleAImap::StaticClass();
    Formats = {FString(TEXT("aim;BattleAImap"))};
    bCreateNew = false;
    bText = true;
    Description = TEXT("Battle Plan AImap");
}

UObject* UQuorBattleAImapFactory::CreateFromText(UClass* Class, UObject* InParent, FName Name,
                                                 EObjectFlags Flags, UObject*, const TCHAR*,
                                                 const TCHAR* Buffer, const TCHAR* BufferEnd)
{
    GAImapBadColourCount = 0;
    const FString AssetName = Name.ToString();

    // Everything is read and checked before the asset is touched, so that an
    // unusable source leaves no half-made asset behind.
    FAImapPlacement Placement;
    const TCHAR* MissingKey = nullptr;
    const std::u16string_view Text(Buffer, Buffer && BufferEnd > Buffer ? size_t(BufferEnd - Buffer) : 0);
    if (!AImap_ReadPlacement(Text, Placement, MissingKey))
    {
        appMsgf(AMT_OK, TEXT("cannot find %s  fileName=%s\n"), MissingKey, *AssetName);
        return nullptr;
    }
    const FString BitmapPath = AImap_GetBitmapPath(AssetName);
    TArray<uint8> Bitmap;
    if (!GFileManager->LoadFileToArray(Bitmap, BitmapPath))
    {
        appMsgf(AMT_OK, TEXT("cannot open file %s.bmp=%s\n"), *AssetName, *BitmapPath);
        return nullptr;
    }
    FString Why;
    const uint8* Pixels = AImap_FindBitmapPixels(Bitmap.data(), Bitmap.size(), Why);
    if (!Pixels)
    {
        appMsgf(AMT_OK, TEXT("bmp format error file %s.bmp=%s\n"), *AssetName, *Why);
        return nullptr;
    }
    TArray<uint8> Grid = AImap_EncodeBitmap(Pixels, AssetName);
    Bitmap.clear();
    Bitmap.shrink_to_fit();

    UQuorBattleAImap* Map = FindOrMakeFactoryAsset<UQuorBattleAImap>(Class, InParent, Name, Flags);
    if (!Map)
        return nullptr;
    Map->cell_origin_x = Placement.OffsetX;
    Map->cell_origin_y = Placement.OffsetY;
    Map->size_x = Placement.Width + Placement.OffsetX;
    Map->size_y = Placement.Height + Placement.OffsetY;
    Map->cells = std::move(Grid);

    if (GAImapBadColourCount > 0)
    {
        PlanData_ReportError(
            TEXT("===========================================================================\n"
                 "bmpFileName=%s  %d点 おかしな色があります\n"
                 "===========================================================================\n\n\n"),
            *AssetName, GAImapBadColourCount);
        appMsgf(AMT_OK, TEXT("bmpFileName=%s  %d点 おかしな色があります"), *AssetName, GAImapBadColourCount);
    }
    return Map;
}
