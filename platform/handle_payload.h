// Kit handles whose record holds one C++ object.  The handle manager hands
// out zeroed plain records; the object lives behind a pointer in it and is
// destroyed by the type's delete callback.
#pragma once

#include <memory>

#include "shell/kit.h"

namespace kit {

template <class T>
struct HandlePayload {
    T* object;
};

// The delete callback of a type created for T.
template <class T>
int DeletePayload(void* record)
{
    auto* payload = static_cast<HandlePayload<T>*>(record);
    delete payload->object;
    payload->object = nullptr;
    return 0;
}

template <class T>
int CreateTypeFor(const char* name, int maxCount)
{
    return KitHandle_CreateType(name, maxCount, sizeof(HandlePayload<T>), DeletePayload<T>);
}

// A new handle owning `object`, or -1 (the object is then destroyed).
template <class T>
int CreateHandleFor(int type, std::unique_ptr<T> object)
{
    const int handle = KitHandle_Create(type);
    if (handle < 0) return -1;
    static_cast<HandlePayload<T>*>(KitHandle_Get(type, handle))->object = object.release();
    return handle;
}

// The object of a live handle of the type, or null.
template <class T>
T* LookUp(int type, int handle)
{
    auto* payload = static_cast<HandlePayload<T>*>(KitHandle_Get(type, handle));
    return payload ? payload->object : nullptr;
}

}  // namespace kit
