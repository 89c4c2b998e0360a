// The generic browser's right-click menus of the effect asset types.
#pragma once

#include "Platform/Editor/EditorMenu.h"

// "VFXSpriteSet" (opens the sprite set editor), then the common object items.
class WxMBGenericBrowserContext_VFXSpriteSet : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_VFXSpriteSet();
};

// "VFXVorl" (opens the Vorl editor), then the common object items.
class WxMBGenericBrowserContext_VFXVorl : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_VFXVorl();
};

// "VFXVertexSet" (opens the vertex set editor), then the common object items.
class WxMBGenericBrowserContext_VFXVertexSet : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_VFXVertexSet();
};

// Empty menus.
class WxMBGenericBrowserContext_VFXVorlPoint : public WxMBGenericBrowserContext
{
};

class WxMBGenericBrowserContext_VFXMoca : public WxMBGenericBrowserContext
{
};

class WxMBGenericBrowserContext_VFXExcelData : public WxMBGenericBrowserContext
{
};
