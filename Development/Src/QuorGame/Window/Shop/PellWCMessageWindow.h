// The notice of a new point on the world or city map: a system message and
// the end icon in a small window of its own scene, until decide or cancel.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

// Notice flag bits.
inline constexpr uint32 PELLNOTICE_MESSAGE_SET = 0x1;
inline constexpr int32 PELLNOTICE_CLOSE_SOUND = 34;

class UPellWCMessageWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellWCMessageWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: frame style 0, the scene "ui_point_birth_01" opened, the layers
    // of panels 7, 1 and 0.
    void Init() override;
    void Show() override { UPellWindow::Show(); }
    void Hide() override { UPellWindow::Hide(); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The opened scene closed and forgotten.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The "msg_system_message" row of the label as the message; opening.
    virtual void SetMessage(const FString& Label);

    // Fields, in their order.
    FPellCodes Message;
    uint32 NoticeFlags = 0;
    UObject* PlayerInput = nullptr;
};
