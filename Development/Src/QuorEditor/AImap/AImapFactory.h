// The import of one battle field's AI map as the designers keep it: "<name>.aim"
// places the map in the world, "<name>.bmp" of the AI-map source folder marks
// its cells.
#pragma once

#include "Platform/Editor/Factory.h"

#include <string_view>

// The ".aim" keys.
struct FAImapPlacement
{
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

// Reads "offsetX=", "offsetY=", "width=" and "height=", each at its first
// occurrence anywhere in Text (case-sensitive), as the C library reads the
// number right after the "=" (no number reads 0). False with OutMissingKey
// the first key, in that order, that the text lacks.
bool AImap_ReadPlacement(std::u16string_view Text, FAImapPlacement& Out, const TCHAR*& OutMissingKey);

// The folder of the ".aim" sources and their bitmaps: the override of this
// run, else [QuorEditor.PlanData] AImapSourceDir of the editor ini, else
// "..\..\..\plan_org_data\BATTLE\battle_bitmap".
FString AImap_GetSourceDir();
// Overrides the folder (an empty text drops the override); answers the
// override it replaces.
FString AImap_SetSourceDir(const FString& Dir);
// "<source folder>\<AssetName>.bmp".
FString AImap_GetBitmapPath(const FString& AssetName);

// ".aim" -> the `UQuorBattleAImap` Name of the parent package: offsets, ends
// (offset + width or height) and the run stream of its bitmap. A map already
// there (loaded or imported before) is refilled in place. Sources that cannot
// be used are shown in a message box and answer null: no map is made and one
// already there keeps what it holds.
class UQuorBattleAImapFactory : public UFactory
{
    DECLARE_CLASS(UQuorBattleAImapFactory, UFactory, CLASS_None, QuorEditor)

public:
    UQuorBattleAImapFactory();
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                            UObject* Context, const TCHAR* Type, const TCHAR* Buffer,
                            const TCHAR* BufferEnd) override;
};
