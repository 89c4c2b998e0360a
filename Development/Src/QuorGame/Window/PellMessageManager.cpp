/*
 * Keeps the displayed texts in one array of entries, each addressed by a handle that equals its
 * slot number. CreateText and AddText build an entry and pass it to StoreText, which reuses a free
 * slot or appends one; the setters then find the entry by handle and change it in place, and
 * DrawText hands it to the draw pass. A released entry stays in the array with handle -1 until its
 * slot is taken again or PurgeFreeTexts gives back its memory. DrawTextImmediate draws from an
 * entry of its own and leaves the array alone.
 */
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/FullScreenMovie.h"

#include <algorithm>

namespace
{
// The message lock for one call: a try first, then a blocking wait.
class FPellMessageLock
{
public:
    // std::mutex is not recursive, so a method that holds this lock must use helpers that take
    // none, such as FindText and StoreText. Calling CreateText or DrawText from inside would wait
    // on itself.
    explicit FPellMessageLock(std::mutex& InMutex) : Mutex(InMutex)
    {
        // try_lock may fail even on a free mutex, so a failure only leads to the blocking wait.
        // Either way the mutex is held when the constructor ends, which the unlock in the
        // destructor relies on.
        if (!Mutex.try_lock())
            Mutex.lock();
    }
    ~FPellMessageLock() { Mutex.unlock(); }
    // A copy would unlock the same mutex a second time.
    FPellMessageLock(const FPellMessageLock&) = delete;
    FPellMessageLock& operator=(const FPellMessageLock&) = delete;

private:
    std::mutex& Mutex;
};

// In the unit of the Seconds passed to PurgeFreeTexts, which adds them up: at 0.5 per call the
// interval fills after 120 calls.
constexpr float PurgeInterval = 60.0f;
} // namespace

// Built on the first call, so it does not depend on the order in which static objects start.
// Callers get the one shared object and may fill its slots at any time, which is why the manager
// tests a slot before calling it.
FPellMessageLinks& PellMessage_GetLinks()
{
    static TNoDestroy<FPellMessageLinks> Links;
    return Links.Get();
}

// ---- Entries ----

FPellTextEntry::FPellTextEntry()
{
    FullReset();
}

// Sets the plain fields only. The codes, stacks, glyph arrays, choices and effects stay, so a
// caller that frees an entry must destroy its effects itself, as ReleaseText does.
void FPellTextEntry::Reset()
{
    // -1 marks the slot as free for StoreText.
    Handle = -1;
    Typewriter = Boxed = PageStart = PageStartCount = 0;
    OriginX = OriginY = LineHeight = 0.0f;
    Font = nullptr;
    Spacing = LineSpacing = 0.0f;
    SavedSpacing = PELL_NO_SAVED_SPACING;
    Embedded = SkipRequested = Skippable = 0;
    LineStart = LineStartCount = PageNumber = 0;
    Colour = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    GlyphScaleX = GlyphScaleY = 1.0f;
    Mode = PTM_Showing;
    HorizontalRoutine = LineRoutine = VerticalRoutine = VerticalApplied = EPellTextRoutine::None;
    PauseAmount = 0.0f;
    PauseActive = 0;
    CharacterDelay = RevealTimer = 0.0f;
    VisibleCount = ReadLimit = 0;
    Ticker = 0;
    TickerDelay = TickerSpeed = TickerGap = TickerOffset = TickerLoopLength = 0.0f;
    ChoicesParsed = ChoiceDecided = 0;
    BoxWidth = BoxHeight = 0;
    NextEffect = 0;
    // Texts are temporary unless told otherwise, so ReleaseTemporaryTexts drops them until
    // SetTextTemporary clears this.
    Temporary = 1;
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
void FPellTextEntry::FullReset()
{
    Reset();
    FPellCodes().swap(Codes);
    // The swap left no codes at all; the end code gives a reader of the stream something to stop
    // at.
    PellMessage_WriteCode(Codes, PELLCODE_StreamEnd);
    TArray<FLinearColor>().swap(ColourStack);
    TArray<float>().swap(DelayStack);
    TArray<float>().swap(GlyphAlpha);
    TArray<float>().swap(GlyphTimer);
    Choices = FPellTextChoices();
    // The array holds pointers, so the effects are destroyed before the swap drops the last record
    // of them.
    PellMessage_DestroyEffects(Effects);
    TArray<UParticleSystemComponent*>().swap(Effects);
}

// ---- Manager ----

PellMessageManager::PellMessageManager() : Resources(&PellMessageManager::ToPlainText)
{
    // Routes each code to a method. Codes may share one: the five alignment starts go to
    // OnAlignment, and their ends to OnAlignmentEnd except for justify, which has its own. A new
    // code needs a row here to reach a handler.
    Handlers = {
        {PELLCODE_MessageEnd, &PellMessageManager::OnMessageEnd},
        {PELLCODE_EndFlags, &PellMessageManager::OnEndFlags},
        {PELLCODE_LineBreak, &PellMessageManager::OnLineBreak},
        {PELLCODE_PageEnd, &PellMessageManager::OnPageEnd},
        {PELLCODE_PageEndFlags, &PellMessageManager::OnPageEndFlags},
        {PELLCODE_ChoiceList, &PellMessageManager::OnChoiceList},
        {PELLCODE_ChoiceListEnd, &PellMessageManager::OnEndFlags},
        {PELLCODE_ChoiceItem, &PellMessageManager::OnSkipParameters},
        {PELLCODE_ChoiceItemEnd, &PellMessageManager::OnSkipParameters},
        {PELLCODE_ActorName, &PellMessageManager::OnSkipParameters},
        {PELLCODE_CentreLines, &PellMessageManager::OnAlignment},
        {PELLCODE_CentreLinesEnd, &PellMessageManager::OnAlignmentEnd},
        {PELLCODE_LeftLines, &PellMessageManager::OnAlignment},
        {PELLCODE_LeftLinesEnd, &PellMessageManager::OnAlignmentEnd},
        {PELLCODE_RightLines, &PellMessageManager::OnAlignment},
        {PELLCODE_RightLinesEnd, &PellMessageManager::OnAlignmentEnd},
        {PELLCODE_CentreBlock, &PellMessageManager::OnAlignment},
        {PELLCODE_CentreBlockEnd, &PellMessageManager::OnAlignmentEnd},
        {PELLCODE_Justify, &PellMessageManager::OnAlignment},
        {PELLCODE_JustifyEnd, &PellMessageManager::OnJustifyEnd},
        {PELLCODE_PushDelay, &PellMessageManager::OnPushDelay},
        {PELLCODE_PopDelay, &PellMessageManager::OnPopDelay},
        {PELLCODE_Pause, &PellMessageManager::OnPause},
        {PELLCODE_PushColour, &PellMessageManager::OnPushColour},
        {PELLCODE_PopColour, &PellMessageManager::OnPopColour},
        {PELLCODE_WorkNumber, &PellMessageManager::OnNumber},
        {PELLCODE_SoftBreak, &PellMessageManager::OnSoftBreak},
        {PELLCODE_Tag, &PellMessageManager::OnSkipParameters},
        {PELLCODE_Icon, &PellMessageManager::OnIcon},
        {PELLCODE_AmountNumber, &PellMessageManager::OnNumber},
        {PELLCODE_InlineName, &PellMessageManager::OnInlineName},
        {PELLCODE_ActionKey, &PellMessageManager::OnActionKey},
        {PELLCODE_NamedKey, &PellMessageManager::OnNamedKey},
    };
    Init();
}

PellMessageManager::~PellMessageManager() = default;

PellMessageManager& PellMessageManager::Get()
{
    static TNoDestroy<PellMessageManager> Manager;
    return Manager.Get();
}

// Drops every text, the placeholder in slot 0 included; StoreText makes that again. Slot numbers
// start over afterwards, so callers must forget their old handles, which could otherwise name a
// newer text.
void PellMessageManager::Init()
{
    for (FPellTextEntry& Entry : Texts)
        PellMessage_DestroyEffects(Entry.Effects);
    TArray<FPellTextEntry>().swap(Texts);
    Resources.UnloadAll();
    // LookUpInput returns at once while this is set, so it is cleared to make the call below ask
    // again.
    Input = nullptr;
    PurgeTimer = 0.0f;
    LookUpInput();
}

// Turns a handle into an index, or -1. Rejecting handles of 0 and below also keeps -1 from
// matching a free slot.
int32 PellMessageManager::FindSlot(int32 Handle) const
{
    // Slot 0 is the placeholder, never handed out.
    if (Handle <= 0)
        return -1;
    // The usual case, since StoreText sets the handle to the slot number: handle 3 is checked at
    // Texts[3], after the bounds test. If that text was released, the slot holds -1 and the search
    // below finds nothing either.
    if (Handle < int32(Texts.size()) && Texts[size_t(Handle)].Handle == Handle)
        return Handle;
    for (size_t I = 0; I < Texts.size(); ++I)
        if (Texts[I].Handle == Handle)
            return int32(I);
    return -1;
}

// The pointer goes into the array and is good only until the array grows or is emptied, so use it
// at once and keep the handle instead.
const FPellTextEntry* PellMessageManager::FindText(int32 Handle) const
{
    const int32 Slot = FindSlot(Handle);
    return Slot < 0 ? nullptr : &Texts[size_t(Slot)];
}

FPellTextEntry* PellMessageManager::FindText(int32 Handle)
{
    const int32 Slot = FindSlot(Handle);
    return Slot < 0 ? nullptr : &Texts[size_t(Slot)];
}

void PellMessageManager::LookUpInput()
{
    if (Input)
        return;
    // Calling an empty std::function throws, hence the test of the slot first.
    if (const FPellMessageLinks& Links = PellMessage_GetLinks(); Links.FindInput)
        Input = Links.FindInput();
}

bool PellMessageManager::IsDecideOrCancelPressed() const
{
    const FPellMessageLinks& Links = PellMessage_GetLinks();
    // One of the two keys is enough. Without an input object or a filled slot the answer is false.
    return Input && Links.IsVKeyTrg && (Links.IsVKeyTrg(Input, 32) || Links.IsVKeyTrg(Input, 33));
}

// Takes no lock: CreateText and AddText already hold it. The returned slot is the handle, 1 or
// higher.
int32 PellMessageManager::StoreText(FPellTextEntry&& Entry, bool bCreated, int32 HorizontalAlign,
                                    int32 VerticalAlign)
{
    // Slot 0 is filled before the first text, so real handles start at 1. Its handle 0 is not -1,
    // so it never counts as free.
    if (Texts.empty())
    {
        FPellTextEntry Placeholder;
        Placeholder.Handle = 0;
        Placeholder.Temporary = 0;
        Texts.push_back(std::move(Placeholder));
    }
    int32 Slot = -1;
    // The lowest free slot wins: with handles 0, 1, -1, 3 the new text gets 2. Only when none is
    // free does the array grow.
    for (size_t I = 1; I < Texts.size(); ++I)
        if (Texts[I].Handle == -1)
        {
            Slot = int32(I);
            break;
        }
    if (Slot < 0)
        Slot = int32(Texts.size());
    Entry.Handle = Slot;
    if (Slot < int32(Texts.size()))
    {
        // Clears what the slot's former text left behind, effects included, before the move
        // overwrites it.
        Texts[size_t(Slot)].FullReset();
        Texts[size_t(Slot)] = std::move(Entry);
    }
    else
        Texts.push_back(std::move(Entry));
    // An entry from AddText already carries its own alignment routines, so they are left as
    // copied.
    if (bCreated)
        ApplyAlignment(Texts[size_t(Slot)], HorizontalAlign, VerticalAlign);
    // The links may have been filled after the manager was built, so each stored text tries again
    // until an input is found.
    LookUpInput();
    return Slot;
}

namespace
{
// A text entry of these codes and looks, its colour stack at white.
FPellTextEntry MakeTextEntry(const FPellCodes& Codes, float X, float Y, const UFont* Font, const FLinearColor& Colour,
                             float ScaleX, float ScaleY, float Spacing, float LineSpacing, float BoxWidth,
                             float BoxHeight)
{
    // The handle is still -1 here; StoreText gives the real one.
    FPellTextEntry Entry;
    Entry.Codes = Codes;
    Entry.OriginX = X;
    Entry.OriginY = Y;
    Entry.Font = Font;
    Entry.Colour = Colour;
    Entry.GlyphScaleX = ScaleX;
    Entry.GlyphScaleY = ScaleY;
    Entry.Spacing = Spacing;
    Entry.LineSpacing = LineSpacing;
    // The fraction is cut off: a width of 200.9 becomes 200.
    Entry.BoxWidth = int32(BoxWidth);
    Entry.BoxHeight = int32(BoxHeight);
    // One side above 0 is enough. The test uses the uncut values, so a width of 0.5 counts as
    // boxed although BoxWidth is 0.
    Entry.Boxed = (BoxWidth > 0.0f || BoxHeight > 0.0f) ? 1 : 0;
    Entry.ColourStack = {FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)};
    return Entry;
}
} // namespace

// The codes are copied, so the caller may drop them. The font is kept as a pointer and must stay
// alive while the text uses it, or be exchanged through ReplaceFonts.
int32 PellMessageManager::CreateText(const FPellCodes& Codes, float X, float Y, const UFont* Font, float R,
                                     float G, float B, float A, float ScaleX, float ScaleY, float Spacing,
                                     float LineSpacing, int32 HorizontalAlign, int32 VerticalAlign,
                                     float BoxWidth, float BoxHeight)
{
    FPellMessageLock Guard(Lock);
    FPellTextEntry Entry = MakeTextEntry(Codes, X, Y, Font, FLinearColor(R, G, B, A), ScaleX, ScaleY, Spacing,
                                         LineSpacing, BoxWidth, BoxHeight);
    return StoreText(std::move(Entry), true, HorizontalAlign, VerticalAlign);
}

// Stores a copy of a ready entry under a new handle; the handle in the caller's entry is ignored.
int32 PellMessageManager::AddText(const FPellTextEntry& Entry)
{
    FPellMessageLock Guard(Lock);
    FPellTextEntry Copy = Entry;
    // These are set back so that the copy is laid out from its start, while its mode, looks and
    // glyph arrays are taken over as they are.
    Copy.LineHeight = 0.0f;
    Copy.PageStart = 0;
    Copy.ReadLimit = 0;
    Copy.PauseAmount = 0.0f;
    // The copy's effects are the caller's: a stored text makes its own.
    Copy.Effects.clear();
    return StoreText(std::move(Copy), false, 0, 0);
}

void PellMessageManager::DrawText(FCanvas* Canvas, int32 Handle)
{
    // Held for the whole pass, so a CreateText on another thread cannot grow the array and move
    // the entry being drawn.
    FPellMessageLock Guard(Lock);
    if (FPellTextEntry* Entry = FindText(Handle))
        DrawPass(Canvas, *Entry);
}

void PellMessageManager::DrawTextImmediate(FCanvas* Canvas, float X, float Y, const FPellCodes& Codes,
                                           const UFont* Font, float R, float G, float B, float A, float ScaleX,
                                           float ScaleY, float Spacing, float LineSpacing, float BoxWidth,
                                           float BoxHeight, int32 HorizontalAlign, int32 VerticalAlign)
{
    if (Codes.empty())
        return;
    FPellTextEntry Entry = MakeTextEntry(Codes, X, Y, Font, FLinearColor(R, G, B, A), ScaleX, ScaleY, Spacing,
                                         LineSpacing, BoxWidth, BoxHeight);
    Entry.Temporary = 0;
    // Drawn once and never updated, so nothing fades its glyphs in: each
    // shows at once.
    Entry.GlyphAlpha.assign(Codes.size(), 1.0f);
    Entry.GlyphTimer.assign(Codes.size(), 0.0f);
    ApplyAlignment(Entry, HorizontalAlign, VerticalAlign);
    DrawPass(Canvas, Entry);
    // The entry ends with this call and has no handle, so its effects must be destroyed here.
    PellMessage_DestroyEffects(Entry.Effects);
}

// Sets the caller's handle to -1, so later calls with it do nothing. An unknown handle is left
// unchanged. Other copies of the handle are not updated.
void PellMessageManager::ReleaseText(int32& Handle)
{
    FPellMessageLock Guard(Lock);
    const int32 Slot = FindSlot(Handle);
    if (Slot <= 0)
        return;
    FPellTextEntry& Entry = Texts[size_t(Slot)];
    PellMessage_DestroyEffects(Entry.Effects);
    // Reset rather than FullReset keeps the buffers; they go when the slot is reused or purged.
    Entry.Reset();
    Handle = -1;
}

// ---- Setters and getters ----

void PellMessageManager::SetTextString(int32 Handle, const FPellCodes& Codes)
{
    // As in the other setters, an unknown or released handle is ignored without notice.
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        Entry->Codes = Codes;
        // The reveal time and mode start again for the new codes; position, looks and alignment
        // stay.
        Entry->RevealTimer = 0.0f;
        Entry->Mode = PTM_Showing;
    }
}

void PellMessageManager::SetTextPosition(int32 Handle, float X, float Y)
{
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        Entry->OriginX = X;
        Entry->OriginY = Y;
    }
}

void PellMessageManager::SetTextColor(int32 Handle, float R, float G, float B, float A)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->Colour = FLinearColor(R, G, B, A);
}

void PellMessageManager::SetTextBox(int32 Handle, float Width, float Height)
{
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        // Boxed even at size 0, whereas at creation one side must be above 0.
        Entry->Boxed = 1;
        Entry->BoxWidth = int32(Width);
        Entry->BoxHeight = int32(Height);
    }
}

void PellMessageManager::SetTextGlyphScale(int32 Handle, float X, float Y)
{
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        Entry->GlyphScaleX = X;
        Entry->GlyphScaleY = Y;
    }
}

void PellMessageManager::SetTextFont(int32 Handle, int32 FontNumber)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->Font = PellFontManager::GetFont(uint32(FontNumber));
}

void PellMessageManager::SetTextFontObject(int32 Handle, const UFont* Font)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->Font = Font;
}

void PellMessageManager::SetTextSpacing(int32 Handle, float Spacing)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->Spacing = Spacing;
}

void PellMessageManager::SetTextLineSpacing(int32 Handle, float LineSpacing)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->LineSpacing = LineSpacing;
}

void PellMessageManager::SetTextLayout(int32 Handle, float X, float Y, float R, float G, float B, float A,
                                       const UFont* Font, float ScaleX, float ScaleY, float Spacing,
                                       float LineSpacing)
{
    // Sets all looks with one lookup. The codes, box and alignment are not touched.
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        Entry->OriginX = X;
        Entry->OriginY = Y;
        Entry->Colour = FLinearColor(R, G, B, A);
        Entry->Font = Font;
        Entry->GlyphScaleX = ScaleX;
        Entry->GlyphScaleY = ScaleY;
        Entry->Spacing = Spacing;
        Entry->LineSpacing = LineSpacing;
    }
}

// The arguments are indexes into the tables, so the order of the tables is the numbering callers
// use. Horizontal 2 gives CentreLine and 5 RightBlock. A value out of range leaves its axis as it
// was, while 0 sets None: (-1, 2) changes only the vertical routine, to Middle.
void PellMessageManager::ApplyAlignment(FPellTextEntry& Entry, int32 HorizontalAlign, int32 VerticalAlign)
{
    static constexpr EPellTextRoutine Horizontal[] = {
        EPellTextRoutine::None,        EPellTextRoutine::Left,       EPellTextRoutine::CentreLine,
        EPellTextRoutine::RightLine,   EPellTextRoutine::CentreBlock, EPellTextRoutine::RightBlock,
        EPellTextRoutine::Justify};
    static constexpr EPellTextRoutine Vertical[] = {EPellTextRoutine::None, EPellTextRoutine::Top,
                                                    EPellTextRoutine::Middle, EPellTextRoutine::Bottom};
    if (HorizontalAlign >= 0 && HorizontalAlign < int32(std::size(Horizontal)))
        Entry.HorizontalRoutine = Horizontal[HorizontalAlign];
    if (VerticalAlign >= 0 && VerticalAlign < int32(std::size(Vertical)))
        Entry.VerticalRoutine = Vertical[VerticalAlign];
}

void PellMessageManager::SetTextAlignment(int32 Handle, int32 HorizontalAlign, int32 VerticalAlign)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        ApplyAlignment(*Entry, HorizontalAlign, VerticalAlign);
}

void PellMessageManager::SetTextTicker(int32 Handle, int32 bOn, float Delay, float Speed, float Gap)
{
    if (FPellTextEntry* Entry = FindText(Handle))
    {
        // The ticker's offset and loop length keep their values here.
        Entry->Ticker = bOn;
        Entry->TickerDelay = Delay;
        Entry->TickerSpeed = Speed;
        Entry->TickerGap = Gap;
    }
}

void PellMessageManager::SetTextSkip(int32 Handle, int32 bSkip)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->SkipRequested = bSkip;
}

void PellMessageManager::SetTextTemporary(int32 Handle, int32 bTemporary)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->Temporary = bTemporary;
}

void PellMessageManager::SetChoiceDecided(int32 Handle)
{
    if (FPellTextEntry* Entry = FindText(Handle))
        Entry->ChoiceDecided = 1;
}

int32 PellMessageManager::GetTextMode(int32 Handle) const
{
    const FPellTextEntry* Entry = FindText(Handle);
    // A missing text gives 0; HasText tells whether the handle is known.
    return Entry ? Entry->Mode : 0;
}

bool PellMessageManager::HasText(int32 Handle) const
{
    return FindText(Handle) != nullptr;
}

FPellTextChoices PellMessageManager::GetChoices(int32 Handle) const
{
    if (const FPellTextEntry* Entry = FindText(Handle))
        return Entry->Choices;
    // Without such a text the placeholder's choices are returned, or empty ones before any text
    // was stored.
    return Texts.empty() ? FPellTextChoices() : Texts[0].Choices;
}

FPellTextSize PellMessageManager::GetTextSize(int32 Handle, int32 Page) const
{
    const FPellTextEntry* Entry = FindText(Handle);
    return Entry ? MeasureText(*Entry, Page) : FPellTextSize();
}

// Only the handle is cleared, which is enough for lookups to fail and the slot to be free. The
// other fields remain until StoreText or PurgeFreeTexts resets them. Slot 0 is skipped.
void PellMessageManager::ReleaseTemporaryTexts()
{
    for (size_t I = 1; I < Texts.size(); ++I)
        if (Texts[I].Handle != -1 && Texts[I].Temporary)
        {
            PellMessage_DestroyEffects(Texts[I].Effects);
            Texts[I].Handle = -1;
        }
}

// Pairs the lists by index; an old font without a partner becomes null. With old {A, B} and new
// {C}, texts in A get C and texts in B get none.
void PellMessageManager::ReplaceFonts(const TArray<UFont*>& OldFonts, const TArray<UFont*>& NewFonts)
{
    for (size_t I = 1; I < Texts.size(); ++I)
    {
        FPellTextEntry& Entry = Texts[I];
        if (Entry.Handle == -1 || !Entry.Font)
            continue;
        for (size_t J = 0; J < OldFonts.size(); ++J)
            if (Entry.Font == OldFonts[J])
            {
                Entry.Font = J < NewFonts.size() ? NewFonts[J] : nullptr;
                // Stopping at the first match keeps a font from being replaced twice: with old {A,
                // B} and new {B, A}, a text in A would otherwise go to B and back to A.
                break;
            }
    }
}

void PellMessageManager::PurgeFreeTexts(float Seconds)
{
    // The call that fills the interval still returns: 59.5 plus 1.0 gives 60.5, and only the next
    // call goes on.
    if (PurgeTimer < PurgeInterval)
    {
        PurgeTimer += Seconds;
        return;
    }
    const FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString& Name = Movie.GameThreadGetLastMovieName();
    // Freeing happens only while a full-screen movie plays. The timer is not reset on this return,
    // so every later call tests again until one does.
    if (Name.IsEmpty() || !Movie.GameThreadIsMoviePlaying(Name))
        return;
    // Gives back the buffers but keeps the slots. Erasing entries would shift the ones behind them
    // and break the match of handle and slot number.
    for (size_t I = 1; I < Texts.size(); ++I)
        if (Texts[I].Handle == -1)
            Texts[I].FullReset();
    PurgeTimer = 0.0f;
}

// ---- Message resources ----

void PellMessageManager::LoadMessageResource(const FString& Name, const FString& Category)
{
    Resources.Load(Name, Category);
}

void PellMessageManager::UnloadMessageResource(const FString& Name)
{
    Resources.Unload(Name);
}

// Looks up a label in the loaded resources and involves no stored text; the codes can be passed on
// to CreateText.
FPellCodes PellMessageManager::GetMessageText(const FString& Label) const
{
    return Resources.GetMessageText(Label);
}

// An unknown handle gives empty codes, just as TakeTagString gives an empty string.
FPellCodes PellMessageManager::TakeActorName(int32 Handle)
{
    FPellTextEntry* Entry = FindText(Handle);
    return Entry ? PellMessage_TakeActorName(Entry->Codes) : FPellCodes();
}

FString PellMessageManager::TakeTagString(int32 Handle)
{
    FPellTextEntry* Entry = FindText(Handle);
    return Entry ? PellMessage_TakeTagString(Entry->Codes) : FString();
}
