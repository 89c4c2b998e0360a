#include "Development/Src/QuorEditor/MenuData/MenuDataBrowserType.h"

#include "Development/Src/QuorGame/Window/PellMenuData.h"

IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_PellMenuData)

WxMBGenericBrowserContext_PellMenuData::WxMBGenericBrowserContext_PellMenuData()
{
    AppendCommonObjectItems();
}

void UQuorEditorGenericBrowserType_PellMenuData::Init()
{
    SupportInfo.emplace_back(UPellMenuData::StaticClass(), GPellMenuDataBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_PellMenuData>());
}

bool UQuorEditorGenericBrowserType_PellMenuData::ShowObjectEditor(UObject*)
{
    return true;
}
