// The draw pass of a text entry: code dispatch, glyph placement in the box,
// line breaks, alignment routines, colour codes, soft breaks, and measuring.
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float ByteToUnit = 0.003921569f;

const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

// ---- Draw pass ----

void PellMessageManager::DrawPass(FCanvas* Canvas, FPellTextEntry& Entry)
{
    FPellDrawState State;
    State.Canvas = Canvas;
    State.Pos = Entry.PageStart;
    State.Count = Entry.PageStartCount;
    State.X = Entry.OriginX;
    State.Y = Entry.OriginY;
    Entry.LineStart = Entry.PageStart;
    Entry.LineStartCount = Entry.PageStartCount;
    Entry.NextEffect = 0;
    if (Entry.ColourStack.size() > 1)
        Entry.ColourStack.resize(1);
    if (Entry.HorizontalRoutine != EPellTextRoutine::None)
        RunRoutine(Entry.HorizontalRoutine, State, Entry);
    if (Entry.VerticalRoutine != EPellTextRoutine::None)
        RunRoutine(Entry.VerticalRoutine, State, Entry);
    if (Entry.Ticker)
        State.X -= Entry.TickerOffset;
    DrawFrom(State, Entry, false);
}

void PellMessageManager::DrawFrom(FPellDrawState& State, FPellTextEntry& Entry, bool bUntilMessageEnd)
{
    for (;;)
    {
        // The typewriter shows Visible count glyphs and reads no further than
        // the furthest position reached.
        if ((Entry.Typewriter || Entry.PauseActive) && State.Count >= Entry.VisibleCount &&
            State.Pos >= Entry.ReadLimit)
            break;
        const uint16 Code = PellMessage_ReadCode(Entry.Codes, State.Pos);
        if (Code == PELLCODE_StreamEnd)
            break;
        if (bUntilMessageEnd && Code == PELLCODE_MessageEnd)
            break;
        if (Dispatch(State, Entry, Code))
            break;
    }
}

PellMessageManager::FHandler PellMessageManager::FindHandler(uint16 Code) const
{
    for (const FHandlerRecord& Record : Handlers)
        if (Record.Code == Code)
            return Record.Handler;
    return nullptr;
}

bool PellMessageManager::Dispatch(FPellDrawState& State, FPellTextEntry& Entry, uint16 Code)
{
    bool bStop = false;
    FHandler Handler = PellMessage_IsControlCode(Code) ? FindHandler(Code) : nullptr;
    if (Handler)
        bStop = (this->*Handler)(State, Entry, Code);
    const TCHAR Char = PellMessage_MapPunctuation(Code);
    if (Code != PELLCODE_MessageEnd && Code != PELLCODE_EndFlags)
        Entry.ReadLimit = std::max(Entry.ReadLimit, State.Pos);
    if (!Handler && PlaceGlyph(State, Entry, Char))
        ++State.Count;
    return bStop;
}

bool PellMessageManager::PlaceGlyph(FPellDrawState& State, FPellTextEntry& Entry, TCHAR Char, bool bMeasureOnly)
{
    const PellFontManager& Fonts = PellFontManager::Get();
    const UFont* Font = Entry.Font ? Entry.Font : PellFontManager::GetFont(2);
    float Size[2] = {0.0f, 0.0f};
    Fonts.MeasureGlyph(Font, Entry.GlyphScaleX, Entry.GlyphScaleY, Char, Size);
    int32 Width = int32(Size[0]), Height = int32(Size[1]);
    const float W = Size[0];

    if (Entry.Ticker)
    {
        const float Right = Entry.OriginX + float(Entry.BoxWidth);
        const float Loop = Entry.TickerLoopLength;
        if (State.X < Entry.OriginX)
        {
            if (State.X + W + Entry.Spacing + Loop >= Right)
            {
                State.X += Entry.Spacing + W;
                return false;
            }
            State.X += Loop;
        }
        else if (State.X + Entry.Spacing + W > Right)
        {
            if (State.X - Loop <= Entry.OriginX)
            {
                State.X += Entry.Spacing + W;
                return false;
            }
            State.X -= Loop;
        }
    }

    if (Entry.Boxed)
    {
        // A justified line's spacing is made to reach the right edge with
        // its last glyph: that glyph fits when it ends inside the box.
        const float Trailing = Entry.LineRoutine == EPellTextRoutine::Justify ? 0.0f : Entry.Spacing;
        if (Trailing + State.X + W > Entry.OriginX + float(Entry.BoxWidth))
            BreakLine(State, Entry);
        // Below the box: counted, but neither drawn nor advanced. The first
        // line shows whole even in a box shorter than the font, as its
        // first glyph does (the line height is still 0 there).
        if (State.Y > Entry.OriginY && State.Y + Entry.LineHeight > Entry.OriginY + float(Entry.BoxHeight))
            return true;
    }

    const size_t Index = size_t(State.Count);
    if (Index == Entry.GlyphAlpha.size())
    {
        Entry.GlyphAlpha.push_back(Entry.Embedded ? 1.0f : 0.0f);
        Entry.GlyphTimer.push_back(0.0f);
    }
    const float GlyphAlpha =
        Index < Entry.GlyphAlpha.size() ? Entry.GlyphAlpha[Index] : (Entry.Embedded ? 1.0f : 0.0f);
    FLinearColor Colour(1.0f, 1.0f, 1.0f, GlyphAlpha);
    if (!Entry.ColourStack.empty())
    {
        const FLinearColor& Top = Entry.ColourStack.back();
        Colour = FLinearColor(Top.R, Top.G, Top.B, Entry.Embedded ? Top.A : GlyphAlpha);
    }
    Colour = FLinearColor(Colour.R * Entry.Colour.R, Colour.G * Entry.Colour.G, Colour.B * Entry.Colour.B,
                          Colour.A * Entry.Colour.A);

    if (!bMeasureOnly)
        Fonts.DrawGlyph(State.Canvas, Char, State.X, State.Y, Font, Colour, Entry.GlyphScaleX, Entry.GlyphScaleY,
                        &Width, &Height);
    State.X += Entry.Spacing + float(Width);
    Entry.LineHeight = std::max(Entry.LineHeight, float(Height));
    return true;
}

void PellMessageManager::BreakLine(FPellDrawState& State, FPellTextEntry& Entry)
{
    State.X = Entry.OriginX;
    State.Y += Entry.LineSpacing + Entry.LineHeight;
    if (Entry.LineRoutine != EPellTextRoutine::None)
        RunRoutine(Entry.LineRoutine, State, Entry);
    Entry.LineStart = State.Pos;
    Entry.LineStartCount = State.Count;
}

void PellMessageManager::RunRoutine(EPellTextRoutine Routine, FPellDrawState& State, FPellTextEntry& Entry)
{
    if (!Entry.Boxed)
        return;
    const float BoxWidth = float(Entry.BoxWidth);
    switch (Routine)
    {
    case EPellTextRoutine::None:
        return;
    case EPellTextRoutine::Left:
        State.X = Entry.OriginX;
        Entry.LineRoutine = Routine;
        return;
    case EPellTextRoutine::CentreLine:
    case EPellTextRoutine::RightLine:
    case EPellTextRoutine::CentreBlock:
    case EPellTextRoutine::RightBlock:
    {
        const bool bBlock = Routine == EPellTextRoutine::CentreBlock || Routine == EPellTextRoutine::RightBlock;
        const float W = bBlock ? MeasureText(Entry, Entry.PageNumber).Width : MeasureLine(Entry, State.Pos).Width;
        if (W > BoxWidth)
            return;
        const bool bCentre = Routine == EPellTextRoutine::CentreLine || Routine == EPellTextRoutine::CentreBlock;
        State.X += bCentre ? (BoxWidth - W) * 0.5f : BoxWidth - W;
        Entry.LineRoutine = Routine;
        return;
    }
    case EPellTextRoutine::Justify:
    {
        if (Entry.SavedSpacing != PELL_NO_SAVED_SPACING)
        {
            Entry.Spacing = Entry.SavedSpacing;
            Entry.SavedSpacing = PELL_NO_SAVED_SPACING;
        }
        const float W = MeasureLine(Entry, State.Pos).Width;
        if (W > BoxWidth)
            return;
        // A line of one glyph has no gaps to share out: it keeps its spacing.
        const int32 Glyphs = CountLineGlyphs(Entry, State.Pos);
        if (Glyphs > 1)
        {
            Entry.SavedSpacing = Entry.Spacing;
            Entry.Spacing = std::trunc((BoxWidth - W) / float(Glyphs - 1));
        }
        Entry.LineRoutine = Routine;
        return;
    }
    case EPellTextRoutine::Top:
    case EPellTextRoutine::Middle:
    case EPellTextRoutine::Bottom:
    {
        const float H = MeasureText(Entry, Entry.PageNumber).Height;
        const float BoxHeight = float(Entry.BoxHeight);
        if (H > BoxHeight)
            return;
        State.Y += Routine == EPellTextRoutine::Top ? 0.0f
                   : Routine == EPellTextRoutine::Middle ? (BoxHeight - H) * 0.5f
                                                         : BoxHeight - H;
        Entry.VerticalApplied = Routine;
        return;
    }
    }
}

// ---- Layout and colour handlers ----

bool PellMessageManager::OnLineBreak(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    BreakLine(State, Entry);
    return false;
}

bool PellMessageManager::OnAlignment(FPellDrawState& State, FPellTextEntry& Entry, uint16 Code)
{
    const EPellTextRoutine Routine = Code == PELLCODE_CentreLines  ? EPellTextRoutine::CentreLine
                                     : Code == PELLCODE_LeftLines  ? EPellTextRoutine::Left
                                     : Code == PELLCODE_RightLines ? EPellTextRoutine::RightLine
                                     : Code == PELLCODE_CentreBlock ? EPellTextRoutine::CentreBlock
                                                                    : EPellTextRoutine::Justify;
    RunRoutine(Routine, State, Entry);
    return false;
}

bool PellMessageManager::OnAlignmentEnd(FPellDrawState&, FPellTextEntry& Entry, uint16)
{
    Entry.LineRoutine = EPellTextRoutine::None;
    return false;
}

bool PellMessageManager::OnJustifyEnd(FPellDrawState&, FPellTextEntry& Entry, uint16)
{
    if (Entry.SavedSpacing != PELL_NO_SAVED_SPACING)
    {
        Entry.Spacing = Entry.SavedSpacing;
        Entry.SavedSpacing = PELL_NO_SAVED_SPACING;
    }
    Entry.LineRoutine = EPellTextRoutine::None;
    return false;
}

bool PellMessageManager::OnPushColour(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const float R = float(PellMessage_ReadByte(Entry.Codes, State.Pos)) * ByteToUnit;
    const float G = float(PellMessage_ReadByte(Entry.Codes, State.Pos)) * ByteToUnit;
    const float B = float(PellMessage_ReadByte(Entry.Codes, State.Pos)) * ByteToUnit;
    const float A = float(PellMessage_ReadByte(Entry.Codes, State.Pos)) * ByteToUnit;
    Entry.ColourStack.push_back(FLinearColor(R, G, B, A));
    return false;
}

bool PellMessageManager::OnPopColour(FPellDrawState&, FPellTextEntry& Entry, uint16)
{
    // The base colour stays.
    if (Entry.ColourStack.size() > 1)
        Entry.ColourStack.pop_back();
    return false;
}

bool PellMessageManager::OnSoftBreak(FPellDrawState& State, FPellTextEntry& Entry, uint16)
{
    const int32 CodePos = State.Pos - 2;
    PellMessage_RemoveBytes(Entry.Codes, CodePos, 2);
    State.Pos = CodePos;
    int32 Last = -1;
    for (int32 Pos = State.Pos;;)
    {
        const int32 At = Pos;
        const uint16 Code = PellMessage_ReadCode(Entry.Codes, Pos);
        if (Code == PELLCODE_StreamEnd || PellMessage_IsLineStop(Code))
            break;
        if (Code == PELLCODE_SoftBreak)
        {
            PellMessage_RemoveBytes(Entry.Codes, At, 2);
            Pos = At;
            Last = At;
        }
        else if (PellMessage_IsControlCode(Code))
            PellMessage_SkipCodeParameters(Code, Entry.Codes, Pos);
    }
    // Only a box has an edge to break at.
    if (Entry.Boxed && MeasureLine(Entry, Entry.LineStart).Width > float(Entry.BoxWidth))
        PellMessage_InsertCode(Entry.Codes, Last >= 0 ? Last : CodePos, PELLCODE_LineBreak);
    return false;
}

bool PellMessageManager::OnSkipParameters(FPellDrawState& State, FPellTextEntry& Entry, uint16 Code)
{
    PellMessage_SkipCodeParameters(Code, Entry.Codes, State.Pos);
    return false;
}

// ---- Measuring ----

void PellMessageManager::MeasureGlyphInto(const FPellTextEntry& Entry, TCHAR Char, float& Width,
                                          float& Height) const
{
    const UFont* Font = Entry.Font ? Entry.Font : PellFontManager::GetFont(2);
    float Size[2] = {0.0f, 0.0f};
    PellFontManager::Get().MeasureGlyph(Font, Entry.GlyphScaleX, Entry.GlyphScaleY,
                                        PellMessage_MapPunctuation(uint16(Char)), Size);
    if (Size[0] > 0.0f)
        Width += Entry.Spacing + Size[0];
    Height = std::max(Height, Size[1]);
}

FPellTextSize PellMessageManager::MeasureLine(const FPellTextEntry& Entry, int32 Pos) const
{
    FPellTextSize Size;
    for (;;)
    {
        const uint16 Code = PellMessage_ReadCode(Entry.Codes, Pos);
        if (Code == PELLCODE_StreamEnd || PellMessage_IsLineStop(Code))
            break;
        if (PellMessage_IsControlCode(Code) && FindHandler(Code))
            Size.Width += MeasureControlCode(Entry, Code, Entry.Codes, Pos);
        else
            MeasureGlyphInto(Entry, TCHAR(Code), Size.Width, Size.Height);
    }
    return Size;
}

FPellTextSize PellMessageManager::MeasureText(const FPellTextEntry& Entry, int32 Page) const
{
    FPellTextSize Size;
    float LineWidth = 0.0f, LineHeight = 0.0f;
    int32 CurrentPage = 0;
    int32 Pos = 0;
    for (;;)
    {
        const uint16 Code = PellMessage_ReadCode(Entry.Codes, Pos);
        if (Code == PELLCODE_StreamEnd)
            break;
        const bool bOnPage = CurrentPage == Page;
        if (Code == PELLCODE_PageEnd || Code == PELLCODE_PageEndFlags)
        {
            if (bOnPage)
                break;
            PellMessage_SkipCodeParameters(Code, Entry.Codes, Pos);
            ++CurrentPage;
            if (CurrentPage > Page)
                break;
            continue;
        }
        if (!bOnPage)
        {
            if (PellMessage_IsControlCode(Code))
                PellMessage_SkipCodeParameters(Code, Entry.Codes, Pos);
            continue;
        }
        if (Code == PELLCODE_MessageEnd || Code == PELLCODE_EndFlags)
            break;
        if (Code == PELLCODE_LineBreak)
        {
            if (LineWidth == 0.0f && LineHeight == 0.0f)
            {
                float Unused = 0.0f;
                MeasureGlyphInto(Entry, u' ', Unused, LineHeight);
            }
            Size.Width = std::max(Size.Width, LineWidth);
            Size.Height += Entry.LineSpacing + LineHeight;
            LineWidth = LineHeight = 0.0f;
            continue;
        }
        if (PellMessage_IsControlCode(Code) && FindHandler(Code))
            LineWidth += MeasureControlCode(Entry, Code, Entry.Codes, Pos);
        else
            MeasureGlyphInto(Entry, TCHAR(Code), LineWidth, LineHeight);
    }
    if (CurrentPage == Page)
    {
        Size.Width = std::max(Size.Width, LineWidth);
        Size.Height += LineHeight;
    }
    return Size;
}

int32 PellMessageManager::CountLineGlyphs(const FPellTextEntry& Entry, int32 Pos) const
{
    int32 Count = 0;
    for (;;)
    {
        const uint16 Code = PellMessage_ReadCode(Entry.Codes, Pos);
        if (Code == PELLCODE_StreamEnd || PellMessage_IsLineStop(Code))
            break;
        if (PellMessage_IsControlCode(Code))
            PellMessage_SkipCodeParameters(Code, Entry.Codes, Pos);
        else
            ++Count;
    }
    return Count;
}

FString PellMessageManager::ToPlainText(const FPellCodes& Codes)
{
    std::u16string Text;
    for (int32 Pos = 0;;)
    {
        const uint16 Code = PellMessage_ReadCode(Codes, Pos);
        if (Code == PELLCODE_StreamEnd || PellMessage_IsLineStop(Code))
            break;
        if (Code == 0)
            continue;
        if (PellMessage_IsControlCode(Code))
            PellMessage_SkipCodeParameters(Code, Codes, Pos);
        else
            Text.push_back(TCHAR(Code));
    }
    return FString(std::move(Text));
}
