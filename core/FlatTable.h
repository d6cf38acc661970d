#pragma once
// A table of nonzero 64-bit keys (positions hashed, addresses) to small
// values in one flat array, open addressing with linear probing. Large
// tables stay cheap: a lookup touches a slot or two, not a chain of
// separately allocated entries.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The value of a table used as a set of keys: it takes no room in a slot.
struct CFlatNoValue {};

template <class V>
class CFlatTable {
public:
    CFlatTable() = default;
    // Room for that many keys without growing.
    explicit CFlatTable(std::size_t expected) { Reserve(expected); }

    // The value of the key, or null; valid until the table next changes.
    V* Find(std::uint64_t key)
    {
        if (m_Slots.empty())
            return nullptr;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
            Slot& slot = m_Slots[i];
            if (slot.key == key)
                return &slot.value;
            if (slot.key == 0)
                return nullptr;
        }
    }
    const V* Find(std::uint64_t key) const { return const_cast<CFlatTable*>(this)->Find(key); }

    // Enters the key with the value, or sets the value of a key entered
    // before; true when the key is new.
    bool Set(std::uint64_t key, V value)
    {
        // At most half full, so a probe soon meets a free slot.
        if (2 * (m_Used + 1) > m_Slots.size())
            Rehash(m_Slots.empty() ? 16 : 2 * m_Slots.size());
        std::size_t i = SlotOf(key);
        while (m_Slots[i].key != 0 && m_Slots[i].key != key)
            i = (i + 1) & Mask();
        const bool entered = m_Slots[i].key == 0;
        m_Slots[i] = {key, value};
        m_Used += entered ? 1 : 0;
        return entered;
    }

    void Erase(std::uint64_t key)
    {
        if (m_Slots.empty())
            return;
        std::size_t i = SlotOf(key);
        while (m_Slots[i].key != key) {
            if (m_Slots[i].key == 0)
                return;
            i = (i + 1) & Mask();
        }
        // Entries after the hole whose probe passes it move back into it, so
        // no probe run is broken.
        for (std::size_t j = (i + 1) & Mask(); m_Slots[j].key != 0; j = (j + 1) & Mask()) {
            const std::size_t home = SlotOf(m_Slots[j].key);
            if (((j - home) & Mask()) >= ((j - i) & Mask())) {
                m_Slots[i] = m_Slots[j];
                i = j;
            }
        }
        m_Slots[i] = Slot{};
        --m_Used;
    }

    void Reserve(std::size_t expected)
    {
        const std::size_t size = std::bit_ceil(2 * expected + 2);
        if (size > m_Slots.size())
            Rehash(size);
    }

    void Clear()
    {
        std::vector<Slot>().swap(m_Slots);
        m_Used = 0;
        m_Shift = 64;
    }

    std::size_t Count() const { return m_Used; }

private:
    struct Slot {
        std::uint64_t key = 0; // 0: free
        [[no_unique_address]] V value{};
    };

    std::size_t Mask() const { return m_Slots.size() - 1; }
    std::size_t SlotOf(std::uint64_t key) const
    {
        // Fibonacci hashing: the high bits of the product spread any key.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_Shift);
    }

    void Rehash(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(m_Slots);
        m_Shift = 64 - std::countr_zero(size);
        for (const Slot& slot : old) {
            if (slot.key == 0)
                continue;
            std::size_t i = SlotOf(slot.key);
            while (m_Slots[i].key != 0)
                i = (i + 1) & Mask();
            m_Slots[i] = slot;
        }
    }

    std::vector<Slot> m_Slots;
    std::size_t m_Used = 0;
    int m_Shift = 64;
};

// The key of an address.
inline std::uint64_t FlatKeyOf(const void* address)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
}
