// Storage for a process-wide object that is never destroyed, so it stays
// usable from other objects' destructors at exit.
#pragma once

#include <new>
#include <utility>

template <class T> class TNoDestroy
{
public:
    template <class... A> explicit TNoDestroy(A&&... Args)
    {
        ::new (static_cast<void*>(Storage)) T(std::forward<A>(Args)...);
    }
    TNoDestroy(const TNoDestroy&) = delete;
    TNoDestroy& operator=(const TNoDestroy&) = delete;
    T& Get() { return *std::launder(reinterpret_cast<T*>(Storage)); }

private:
    alignas(T) unsigned char Storage[sizeof(T)];
};
