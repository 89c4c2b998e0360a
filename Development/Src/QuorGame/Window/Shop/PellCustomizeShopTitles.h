// The title plates of the customise modes: the mode's name on a plate at the
// top of its screen. One design, three members that differ in scene, panels
// and label (FPellCustomiseTitleLook).
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;

struct FPellCustomiseTitleLook
{
    int32 Scene;
    int32 OpenPanel;
    int32 LoopPanel;
    int32 ClosePanel;
    int32 Root;
    int32 Plate;
    int32 Text;
    const TCHAR* Label; // a row of "word_menu_command"
};

#define PELLCUSTOMISETITLE_BODY()                                                                            \
public:                                                                                                      \
    /* Once: the plate skin, frame style 2, the scene, the layers. */                                        \
    void Init() override;                                                                                    \
    void Close() override                                                                                    \
    {                                                                                                        \
        SetState(PELLWINDOW_CLOSING);                                                                        \
    }                                                                                                        \
    void OnRemove() override;                                                                                \
    void Draw(FCanvas* Canvas) override;                                                                     \
    void Tick(float DeltaSeconds) override;                                                                  \
    /* The title text from the member's label. */                                                            \
    void SetTitle();                                                                                         \
    /* SetTitle, then opening. */                                                                            \
    virtual void Open();                                                                                     \
    static const FPellCustomiseTitleLook Look;                                                               \
    FPellCodes m_TitleText;

class UPellCustomizeShopCreateTitle : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopCreateTitle, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCUSTOMISETITLE_BODY()
};

class UPellCustomizeShopDismantleTitle : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopDismantleTitle, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCUSTOMISETITLE_BODY()
};

class UPellCustomizeShopStrengthenTitle : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenTitle, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCUSTOMISETITLE_BODY()
};
