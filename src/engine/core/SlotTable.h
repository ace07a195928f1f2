#pragma once
// Values addressed by {index, generation}: the id type behind nodes, colliders, textures and tweens.
//
// A removed value's slot gets a new generation, so every id handed out for it before reads as gone, also
// after the slot holds something else. Generations start at 1 and skip 0 when they wrap, so an id whose
// generation is 0 is never found (the empty id of every user). Lookups are a bounds check and two
// compares on one entry; nothing is allocated except when the table grows.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class SlotReuse {
    LatestFreed, // the slot freed last is handed out first
    LowestIndex, // the lowest free index first, so index order follows creation order wherever it can
};

// T must be default-constructible: a freed slot holds T{}.
template <class T, std::unsigned_integral Generation = uint32_t> class SlotTable {
public:
    struct Handle {
        uint32_t index = 0;
        Generation generation = 0;
        bool operator==(const Handle&) const = default;
    };

    // The first `reserved` indexes are never handed out (e.g. index 0 meaning "none").
    explicit SlotTable(SlotReuse reuse = SlotReuse::LatestFreed, uint32_t reserved = 0)
        : entries_(reserved), reserved_(reserved), reuse_(reuse) {}

    Handle Add(T value) {
        const uint32_t index = TakeFreeIndex();
        Entry& e = entries_[index];
        e.value = std::move(value);
        e.live = true;
        ++live_;
        return {index, e.generation};
    }

    // The value, or null when the id is stale, empty or out of range.
    T* Find(uint32_t index, Generation generation) {
        if (index >= entries_.size())
            return nullptr;
        Entry& e = entries_[index];
        return e.live && e.generation == generation ? &e.value : nullptr;
    }
    const T* Find(uint32_t index, Generation generation) const {
        return const_cast<SlotTable*>(this)->Find(index, generation);
    }

    // Frees the slot and resets its value; false (quietly) for a stale or empty id.
    bool Remove(uint32_t index, Generation generation) {
        T* value = Find(index, generation);
        if (!value)
            return false;
        Entry& e = entries_[index];
        e.value = T{};
        e.live = false;
        e.generation = NextGeneration(e.generation);
        --live_;
        ReleaseIndex(index);
        return true;
    }

    // Removes every value, in index order; ids handed out before stay stale.
    void Clear() {
        for (uint32_t i = reserved_; i < entries_.size(); ++i) {
            if (entries_[i].live)
                Remove(i, entries_[i].generation);
        }
    }

    // The generation the slot has now: that of its value while live, the one its next value gets while
    // free; 0 for an index beyond the table.
    Generation GenerationAt(uint32_t index) const {
        return index < entries_.size() ? entries_[index].generation : Generation{0};
    }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    struct Entry {
        T value{};
        Generation generation = 1;
        bool live = false;
    };

public:
    // One live value met by ForEach. Its generation is read when asked for, so a walk that seldom needs
    // it does not carry it across the calls fn makes.
    template <class V> class Ref {
    public:
        uint32_t index() const { return index_; }
        Generation generation() const { return entry_->generation; }
        Handle handle() const { return {index_, entry_->generation}; }
        V& value() const { return entry_->value; }

    private:
        friend class SlotTable;
        using EntryType = std::conditional_t<std::is_const_v<V>, const Entry, Entry>;
        Ref(uint32_t index, EntryType* entry) : index_(index), entry_(entry) {}
        uint32_t index_;
        EntryType* entry_;
    };

    // fn(Ref) for every live value in index order. fn may Remove the value it is given; a value added
    // meanwhile is visited when its index lies ahead. When fn returns bool, false stops the walk, and
    // ForEach then returns false.
    template <class Fn> bool ForEach(Fn&& fn) { return Walk<T>(*this, fn); }
    template <class Fn> bool ForEach(Fn&& fn) const { return Walk<const T>(*this, fn); }

private:
    static Generation NextGeneration(Generation g) {
        ++g;
        return g == 0 ? Generation{1} : g;
    }

    uint32_t TakeFreeIndex() {
        if (free_.empty()) {
            entries_.emplace_back();
            return static_cast<uint32_t>(entries_.size() - 1);
        }
        if (reuse_ == SlotReuse::LowestIndex)
            std::pop_heap(free_.begin(), free_.end(), std::greater<>{});
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }

    void ReleaseIndex(uint32_t index) {
        free_.push_back(index);
        if (reuse_ == SlotReuse::LowestIndex)
            std::push_heap(free_.begin(), free_.end(), std::greater<>{}); // a min-heap: lowest on top
    }

    template <class V, class Self, class Fn> static bool Walk(Self& self, Fn& fn) {
        // By index, and the entry fetched anew each time: fn may add values and grow the table.
        for (uint32_t i = self.reserved_; i < self.entries_.size(); ++i) {
            auto& e = self.entries_[i];
            if (!e.live)
                continue;
            const Ref<V> ref(i, &e);
            if constexpr (std::is_same_v<std::invoke_result_t<Fn&, Ref<V>>, bool>) {
                if (!fn(ref))
                    return false;
            } else {
                fn(ref);
            }
        }
        return true;
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_; // a min-heap under LowestIndex, else a stack
    size_t live_ = 0;
    uint32_t reserved_;
    SlotReuse reuse_;
};

} // namespace engine
