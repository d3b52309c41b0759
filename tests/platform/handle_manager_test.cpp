/*
 * Checks the kit's handle table. A type caps how many handles it holds, and a handle is accepted
 * only by its own type. A deleted handle stays invalid after its slot is reused. Releasing a type
 * runs the type's delete callback for each handle still open.
 */
#include <gtest/gtest.h>

#include "shell/kit.h"

namespace {

// Counts calls to the delete callback registered for the files type.
int g_deleted = 0;
int CountDeletes(void*) { return ++g_deleted, 0; }

TEST(HandleManager, StaleAndForeignHandlesAreRefused)
{
    const int files = KitHandle_CreateType("File", 2, 16, CountDeletes);
    const int other = KitHandle_CreateType("Other", 4, 8, nullptr);
    ASSERT_GT(files, 0);
    ASSERT_GT(other, 0);

    const int a = KitHandle_Create(files);
    const int b = KitHandle_Create(files);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(KitHandle_Create(files), -1) << "the type holds at most two handles";
    EXPECT_NE(KitHandle_Get(files, a), nullptr);
    EXPECT_EQ(KitHandle_Get(other, a), nullptr) << "a handle of another type is refused";
    EXPECT_EQ(KitHandle_Get(files, 0), nullptr);
    EXPECT_EQ(KitHandle_Get(files, -1), nullptr);

    EXPECT_EQ(KitHandle_Delete(a), 0);
    EXPECT_EQ(g_deleted, 1);
    // The new handle differs from a even though it takes a's slot, and that difference is what
    // lets Get and Delete refuse the old value.
    const int c = KitHandle_Create(files);   // reuses a's slot
    ASSERT_GT(c, 0);
    EXPECT_NE(c, a);
    EXPECT_EQ(KitHandle_Get(files, a), nullptr) << "the stale handle must not reach the new record";
    EXPECT_EQ(KitHandle_Delete(a), -1);

    EXPECT_EQ(KitHandle_ReleaseType(files), 0);
    // Releasing the type deleted b and c, taking the count from 1 to 3.
    EXPECT_EQ(g_deleted, 3);
    EXPECT_EQ(KitHandle_Get(files, c), nullptr);
    EXPECT_EQ(KitHandle_ReleaseType(other), 0);
}

}  // namespace
