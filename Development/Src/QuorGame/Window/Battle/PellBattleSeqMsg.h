// A small battle window that shows one numbered message of the battle's
// sequence messages as a typewriter text while the battle script waits; it
// closes itself when the text reaches its end and then sets its done bit.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLSEQMSG_SCENE = 68;
inline constexpr uint32 PELLSEQMSG_DONE = 0x1;

class UPellBattleSeqMsg : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleSeqMsg, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // The text still held (no OnRemove ran) is released.
    void FinishDestroy() override;

    // Once: the skin, UI scene 68, the three layers, the later pass.
    void Init() override;
    // The text released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens with message N; nothing while a text is on show.
    virtual void ShowMessage(int32 N);
    bool IsDone() const { return (m_SeqMsgFlags & PELLSEQMSG_DONE) != 0; }

    // Fields, in their order.
    int32 m_TextHandle = -1;
    uint32 m_SeqMsgFlags = 0; // PELLSEQMSG_* bits
};
