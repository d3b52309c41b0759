// Typed handles: a handle packs its type, a generation and a slot index, so
// a deleted handle (whose slot may have been reused) is refused.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/kit.h"

namespace {

// The index takes bits 0-14, the generation bits 15-25 and the type bits 26-30. Bit 31 stays
// clear, so every handle is positive.
constexpr int kIndexBits = 15;                     // up to 32768 handles a type
constexpr int kGenerationBits = 11;
constexpr int kTypeBits = 5;                       // types 1..31; the handle stays positive
constexpr int kMaxTypes = (1 << kTypeBits) - 1;
constexpr unsigned kIndexMask = (1u << kIndexBits) - 1;
constexpr unsigned kGenerationMask = (1u << kGenerationBits) - 1;

struct Slot {
    void* record = nullptr;
    unsigned generation = 1;
};

struct HandleType {
    bool live = false;
    std::string name;
    int maxCount = 0;
    std::size_t recordSize = 0;
    KitHandleDeleter onDelete = nullptr;
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    int count = 0;
};

// Indexed by type number. Entry 0 is never used, because types start at 1.
HandleType g_types[kMaxTypes + 1];

// Example: type 2, generation 3 and index 5 give (2<<26)|(3<<15)|5 = 134217728+98304+5 =
// 134316037.
int MakeHandle(int type, int index, unsigned generation)
{
    return static_cast<int>((static_cast<unsigned>(type) << (kIndexBits + kGenerationBits)) |
                            ((generation & kGenerationMask) << kIndexBits) | static_cast<unsigned>(index));
}

int TypeOf(int handle)
{
    if (handle <= 0) return -1;
    const int type = static_cast<int>(static_cast<unsigned>(handle) >> (kIndexBits + kGenerationBits));
    return (type >= 1 && type <= kMaxTypes && g_types[type].live) ? type : -1;
}

// Decodes the type, index and generation, and accepts the handle only when the slot exists, is
// occupied and still has that generation. A handle kept after deletion is refused because deletion
// moves the slot's generation on.
Slot* Resolve(int handle, int* typeOut, int* indexOut)
{
    const int type = TypeOf(handle);
    if (type < 0) return nullptr;
    HandleType& t = g_types[type];
    const int index = static_cast<int>(static_cast<unsigned>(handle) & kIndexMask);
    const unsigned generation = (static_cast<unsigned>(handle) >> kIndexBits) & kGenerationMask;
    if (index >= static_cast<int>(t.slots.size())) return nullptr;
    Slot& slot = t.slots[index];
    if (slot.record == nullptr || (slot.generation & kGenerationMask) != generation) return nullptr;
    if (typeOut) *typeOut = type;
    if (indexOut) *indexOut = index;
    return &slot;
}

// Clears the slot and advances its generation before the deleter runs, so the handle is already
// invalid while its record is torn down. The generation wraps from 2047 to 1, skipping 0.
void DestroySlot(HandleType& t, int index)
{
    Slot& slot = t.slots[index];
    void* record = slot.record;
    slot.record = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    t.freeSlots.push_back(index);
    --t.count;
    if (t.onDelete) t.onDelete(record);
    std::free(record);
}

}  // namespace

// Takes the lowest unused type number. maxCount is limited to the 32768 slots the index bits can
// address, and a zero record size becomes 1 so that calloc is always asked for a non-zero size.
int KitHandle_CreateType(const char* name, int maxCount, std::size_t recordSize, KitHandleDeleter onDelete)
{
    if (maxCount <= 0 || maxCount > (1 << kIndexBits)) return -1;
    for (int type = 1; type <= kMaxTypes; ++type) {
        HandleType& t = g_types[type];
        if (t.live) continue;
        t = HandleType{};
        t.live = true;
        t.name = name ? name : "";
        t.maxCount = maxCount;
        t.recordSize = recordSize == 0 ? 1 : recordSize;
        t.onDelete = onDelete;
        return type;
    }
    return -1;
}

// Destroys every occupied slot, running the deleter for each, then clears the type so its number
// can be taken again.
int KitHandle_ReleaseType(int type)
{
    if (type < 1 || type > kMaxTypes || !g_types[type].live) return -1;
    HandleType& t = g_types[type];
    for (int index = 0; index < static_cast<int>(t.slots.size()); ++index) {
        if (t.slots[index].record) DestroySlot(t, index);
    }
    t = HandleType{};
    return 0;
}

// Reuses the most recently freed slot first. That slot's generation was advanced on deletion, so
// the new handle differs from the deleted one. Records start zero-filled.
int KitHandle_Create(int type)
{
    if (type < 1 || type > kMaxTypes || !g_types[type].live) return -1;
    HandleType& t = g_types[type];
    if (t.count >= t.maxCount) return -1;
    void* record = std::calloc(1, t.recordSize);
    if (!record) return -1;
    int index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<int>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].record = record;
    ++t.count;
    return MakeHandle(type, index, t.slots[index].generation);
}

// Returns null both for an invalid handle and for a valid handle of another type.
void* KitHandle_Get(int type, int handle)
{
    int foundType = 0;
    Slot* slot = Resolve(handle, &foundType, nullptr);
    return (slot && foundType == type) ? slot->record : nullptr;
}

int KitHandle_Delete(int handle)
{
    int type = 0;
    int index = 0;
    if (!Resolve(handle, &type, &index)) return -1;
    DestroySlot(g_types[type], index);
    return 0;
}

int KitHandle_Count(int type)
{
    if (type < 1 || type > kMaxTypes || !g_types[type].live) return -1;
    return g_types[type].count;
}
