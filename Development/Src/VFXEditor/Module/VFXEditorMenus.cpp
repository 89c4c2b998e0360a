/*
 * Fills three asset context menus through one helper: each constructor passes its own label to
 * AppendEditorItems, so the menus share one layout and the same open command id and differ only in
 * the label shown.
 */
#include "Development/Src/VFXEditor/Module/VFXEditorMenus.h"

namespace
{
// The asset's own open-in-editor item, then the items every asset has.
void AppendEditorItems(WxMBGenericBrowserContext& Menu, const TCHAR* Label)
{
    Menu.Append(IDM_GB_OPEN_EDITOR, Label, FString());
    Menu.AppendCommonObjectItems();
}
} // namespace

WxMBGenericBrowserContext_VFXSpriteSet::WxMBGenericBrowserContext_VFXSpriteSet()
{
    AppendEditorItems(*this, TEXT("VFXSpriteSet"));
}

WxMBGenericBrowserContext_VFXVorl::WxMBGenericBrowserContext_VFXVorl()
{
    AppendEditorItems(*this, TEXT("VFXVorl"));
}

WxMBGenericBrowserContext_VFXVertexSet::WxMBGenericBrowserContext_VFXVertexSet()
{
    AppendEditorItems(*this, TEXT("VFXVertexSet"));
}
