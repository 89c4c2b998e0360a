#include "Platform/Editor/EditorMessage.h"

#include "Platform/Core/Log.h"

namespace
{
std::function<void(const FString&)>& _Sink()
{
    static std::function<void(const FString&)> Sink;
    return Sink;
}
} // namespace

void appEditorMessage(const FString& Text)
{
    FString Line = Text;
    while (!Line.IsEmpty() && (Line[Line.Len() - 1] == u'\n' || Line[Line.Len() - 1] == u'\r'))
        Line = Line.Left(Line.Len() - 1);
    if (_Sink())
        _Sink()(Line);
    else
        GLog->Log(NAME_Error, Line);
}

void appSetEditorMessageSink(std::function<void(const FString&)> Sink)
{
    _Sink() = std::move(Sink);
}
