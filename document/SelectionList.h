#pragma once
// A selection list: objects in the order they were selected, the last one
// the current. Membership, appending and removal take constant time, so that
// selecting a whole large model stays linear. The objects are not owned.
// AppendAgain lists an object once more (measuring points may repeat).
#include <cstdint>
#include <list>
#include <unordered_map>

template <class T>
class TSelectionList {
public:
    using const_iterator = typename std::list<T*>::const_iterator;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    bool Contains(const T* item) const { return Positions.count(const_cast<T*>(item)) != 0; }
    T* First() const { return Items.empty() ? nullptr : Items.front(); }
    T* Last() const { return Items.empty() ? nullptr : Items.back(); }
    const_iterator begin() const { return Items.begin(); }
    const_iterator end() const { return Items.end(); }

    // False when the item is listed already (it stays where it is).
    bool Append(T* item)
    {
        if (item == nullptr || Contains(item))
            return false;
        Positions.emplace(item, Items.insert(Items.end(), item));
        return true;
    }
    void AppendAgain(T* item)
    {
        if (item != nullptr)
            Positions.emplace(item, Items.insert(Items.end(), item));
    }
    void RemoveFirst()
    {
        if (Items.empty())
            return;
        const auto range = Positions.equal_range(Items.front());
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == Items.begin()) {
                Positions.erase(it);
                break;
            }
        Items.pop_front();
    }
    bool Remove(const T* item)
    {
        const auto it = Positions.find(const_cast<T*>(item));
        if (it == Positions.end())
            return false;
        Items.erase(it->second);
        Positions.erase(it);
        return true;
    }
    void Clear()
    {
        Items.clear();
        Positions.clear();
    }

private:
    std::list<T*> Items;
    std::unordered_multimap<T*, typename std::list<T*>::iterator> Positions;
};
