/*
 * Tests a table that stores values in numbered slots and hands out ids made of an index and a
 * generation. Removing a value raises the generation of its slot, so an old id stops matching even
 * after the slot is filled again. The tests follow that rule through Add, Find, Remove and Clear,
 * then cover the two ways of choosing a free slot, reserved indexes, and walking the live values
 * with ForEach, including stopping early and removing during the walk.
 */
#include "engine/core/SlotTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Table = SlotTable<std::string>;
using Handle = Table::Handle;

// Copies the live values out with their indexes, in walk order, so a whole table can be compared
// in one expectation.
std::vector<std::pair<uint32_t, std::string>> Live(const Table& table) {
    std::vector<std::pair<uint32_t, std::string>> out;
    table.ForEach([&](auto slot) { out.emplace_back(slot.index(), slot.value()); });
    return out;
}

TEST(SlotTableTest, FindsWhatWasAddedUntilItIsRemoved) {
    Table table;
    const Handle a = table.Add("a");
    const Handle b = table.Add("b");
    // The first value of a slot gets generation 1, because 0 is kept for the empty id.
    EXPECT_EQ((Handle{0, 1}), a);
    EXPECT_EQ((Handle{1, 1}), b);
    ASSERT_NE(nullptr, table.Find(a.index, a.generation));
    EXPECT_EQ("a", *table.Find(a.index, a.generation));
    EXPECT_EQ(2u, table.size());

    EXPECT_TRUE(table.Remove(a.index, a.generation));
    EXPECT_EQ(nullptr, table.Find(a.index, a.generation));
    EXPECT_FALSE(table.Remove(a.index, a.generation)) << "removing twice is harmless";
    EXPECT_EQ(1u, table.size());
    EXPECT_EQ("b", *std::as_const(table).Find(b.index, b.generation));
}

TEST(SlotTableTest, EmptyOutOfRangeAndFreeIdsFindNothing) {
    Table table;
    const Handle a = table.Add("a");
    EXPECT_EQ(nullptr, table.Find(a.index, 0)) << "generation 0 is the empty id";
    EXPECT_EQ(nullptr, table.Find(7, 1));
    // An index past the end reports generation 0, which no live value has, rather than reading out
    // of bounds.
    EXPECT_EQ(0u, table.GenerationAt(7));
    table.Remove(a.index, a.generation);
    // A freed slot is not found even under the generation its next value will get.
    EXPECT_EQ(2u, table.GenerationAt(a.index));
    // The generation matches here, so Find must also check that the slot is in use, not just
    // compare numbers.
    EXPECT_EQ(nullptr, table.Find(a.index, 2));
    EXPECT_FALSE(table.Remove(a.index, 2));
    EXPECT_TRUE(table.empty());
}

TEST(SlotTableTest, AnIdStaysStaleWhenItsSlotIsReused) {
    Table table;
    const Handle old = table.Add("old");
    table.Remove(old.index, old.generation);
    const Handle reused = table.Add("new");
    EXPECT_EQ(old.index, reused.index);
    EXPECT_EQ(old.generation + 1, reused.generation);
    EXPECT_EQ(nullptr, table.Find(old.index, old.generation));
    EXPECT_FALSE(table.Remove(old.index, old.generation));
    EXPECT_EQ("new", *table.Find(reused.index, reused.generation));
}

TEST(SlotTableTest, RemoveResetsTheValue) {
    SlotTable<std::vector<int>> table;
    const auto h = table.Add(std::vector<int>(100, 1));
    table.Remove(h.index, h.generation);
    // The slot is refilled with an empty vector; the 100 old elements must not show through in the
    // reused slot.
    const auto again = table.Add({});
    ASSERT_EQ(h.index, again.index);
    EXPECT_TRUE(table.Find(again.index, again.generation)->empty());
}

TEST(SlotTableTest, GenerationWrapsPastZero) {
    SlotTable<int, uint8_t> table; // small generations, so the wrap is reached quickly
    auto h = table.Add(0);
    std::vector<uint8_t> seen;
    // Each round frees slot 0 and fills it again, raising its generation by one: seen[0] is 2 and
    // seen[i] is i + 2 until the uint8_t runs out at seen[253]. Passing through 0 would give a
    // live value the empty id, so the count goes from 255 straight to 1.
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(table.Remove(h.index, h.generation));
        h = table.Add(i);
        ASSERT_EQ(0u, h.index);
        ASSERT_NE(0u, h.generation) << "after " << i + 1 << " removals";
        seen.push_back(h.generation);
    }
    // 2..255, then 1 (0 skipped), then 2 again.
    EXPECT_EQ(255u, seen[253]);
    EXPECT_EQ(1u, seen[254]);
    EXPECT_EQ(2u, seen[255]);
    ASSERT_NE(nullptr, table.Find(h.index, h.generation));
    EXPECT_EQ(255, *table.Find(h.index, h.generation)) << "the latest value is found";
}

TEST(SlotTableTest, ReusePolicies) {
    struct Case {
        SlotReuse reuse;
        std::vector<uint32_t> reuseOrder; // after adding 0..4 and removing 1, 3, 0 in that order
    };
    // After removing 1, 3 and 0, LatestFreed works like a stack and gives 0, 3, 1, while
    // LowestIndex gives 0, 1, 3. With no free slot left, both grow the table to index 5.
    for (const Case& c : {Case{SlotReuse::LatestFreed, {0, 3, 1, 5}}, Case{SlotReuse::LowestIndex, {0, 1, 3, 5}}}) {
        Table table(c.reuse);
        std::vector<Handle> h;
        for (int i = 0; i < 5; ++i)
            h.push_back(table.Add(std::to_string(i)));
        for (int i : {1, 3, 0})
            table.Remove(h[i].index, h[i].generation);
        std::vector<uint32_t> order;
        for (size_t i = 0; i < c.reuseOrder.size(); ++i)
            order.push_back(table.Add("again").index);
        EXPECT_EQ(c.reuseOrder, order) << static_cast<int>(c.reuse);
    }
}

TEST(SlotTableTest, LowestIndexKeepsHandingOutTheLowestAcrossMixedRemovals) {
    Table table(SlotReuse::LowestIndex);
    std::vector<Handle> h;
    for (int i = 0; i < 8; ++i)
        h.push_back(table.Add("x"));
    for (int i : {6, 2, 7, 4})
        table.Remove(h[i].index, h[i].generation);
    // The free indexes are 2, 4, 6 and 7 at this point, whatever order they were removed in.
    EXPECT_EQ(2u, table.Add("y").index);
    // Freeing 0 between two adds puts it ahead of the waiting 4, 6 and 7, so the lowest index has
    // to be worked out from the current free set and not from one sorted earlier.
    table.Remove(h[0].index, h[0].generation);
    EXPECT_EQ(0u, table.Add("y").index);
    EXPECT_EQ(4u, table.Add("y").index);
    EXPECT_EQ(6u, table.Add("y").index);
    EXPECT_EQ(7u, table.Add("y").index);
    EXPECT_EQ(8u, table.Add("y").index);
}

TEST(SlotTableTest, ReservedIndexesAreNeverHandedOutNorFound) {
    for (SlotReuse reuse : {SlotReuse::LatestFreed, SlotReuse::LowestIndex}) {
        // The second argument reserves indexes 0 and 1, so the first value goes into slot 2.
        Table table(reuse, 2);
        std::vector<Handle> h;
        for (int i = 0; i < 4; ++i)
            h.push_back(table.Add("x"));
        EXPECT_EQ(2u, h.front().index);
        for (const Handle& x : h)
            table.Remove(x.index, x.generation);
        // All four slots are already free here, so Clear runs on a table with nothing live and
        // must still not release the reserved indexes. The six adds after it need more than the
        // four old slots, which covers both reuse and growth.
        table.Clear();
        for (int i = 0; i < 6; ++i)
            EXPECT_GE(table.Add("y").index, 2u);
        EXPECT_EQ(nullptr, table.Find(0, 1));
        EXPECT_EQ(nullptr, table.Find(1, 1));
        EXPECT_EQ(6u, Live(table).size()) << "reserved indexes are not walked";
    }
}

TEST(SlotTableTest, ForEachWalksLiveValuesInIndexOrder) {
    Table table(SlotReuse::LatestFreed);
    std::vector<Handle> h;
    for (const char* v : {"a", "b", "c", "d"})
        h.push_back(table.Add(v));
    table.Remove(h[1].index, h[1].generation);
    table.Remove(h[3].index, h[3].generation);
    // Slot 3 was freed last, so "e" takes it and the walk shows it after "c", by index.
    table.Add("e"); // takes index 3
    using Pairs = std::vector<std::pair<uint32_t, std::string>>;
    EXPECT_EQ((Pairs{{0, "a"}, {2, "c"}, {3, "e"}}), Live(table));

    // The walk hands out each value's current id.
    std::vector<Handle> handles;
    table.ForEach([&](auto slot) {
        EXPECT_EQ(&slot.value(), table.Find(slot.index(), slot.generation())) << slot.index();
        handles.push_back(slot.handle());
    });
    // Slot 3 has been freed once, so its id carries generation 2, while the untouched slots still
    // have 1.
    EXPECT_EQ((std::vector<Handle>{{0, 1}, {2, 1}, {3, 2}}), handles);
}

TEST(SlotTableTest, ForEachStopsWhenTheCallbackSaysSo) {
    Table table;
    for (const char* v : {"a", "b", "c"})
        table.Add(v);
    std::vector<std::string> visited;
    // A callback may return bool: false ends the walk at once and makes ForEach return false. The
    // callbacks elsewhere that return nothing see every live value.
    const bool finished = table.ForEach([&](auto slot) {
        visited.push_back(slot.value());
        return slot.value() != "b";
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), visited);
    EXPECT_TRUE(table.ForEach([](auto) { return true; }));
}

TEST(SlotTableTest, ForEachMayRemoveTheValueItIsGiven) {
    Table table;
    for (const char* v : {"keep", "drop", "drop", "keep"})
        table.Add(v);
    // Two neighbouring values are dropped, which would show a walk that skips the next slot after
    // a removal.
    table.ForEach([&](auto slot) {
        if (slot.value() == "drop")
            table.Remove(slot.index(), slot.generation());
    });
    using Pairs = std::vector<std::pair<uint32_t, std::string>>;
    EXPECT_EQ((Pairs{{0, "keep"}, {3, "keep"}}), Live(table));
    EXPECT_EQ(2u, table.size());
}

TEST(SlotTableTest, ClearRemovesEverythingAndOldIdsStayStale) {
    Table table(SlotReuse::LowestIndex);
    std::vector<Handle> h;
    for (int i = 0; i < 3; ++i)
        h.push_back(table.Add(std::to_string(i)));
    // Clear raises the generation of the slots it frees, as Remove does. Without that, h[0] with
    // generation 1 would match the value added below.
    table.Clear();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(Live(table).empty());
    for (const Handle& x : h) {
        EXPECT_EQ(nullptr, table.Find(x.index, x.generation));
        EXPECT_FALSE(table.Remove(x.index, x.generation));
    }
    const Handle again = table.Add("again");
    EXPECT_EQ(0u, again.index) << "the freed slots are reused";
    EXPECT_EQ(2u, again.generation);
    EXPECT_EQ(nullptr, table.Find(h[0].index, h[0].generation));
}

} // namespace
} // namespace engine
