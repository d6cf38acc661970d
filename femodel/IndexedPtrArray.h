#pragma once
// The numbered table of every FE model collection: slot i holds the object
// numbered i + 1, empty slots are null. The table owns its objects. Appends
// grow a vector, so a builder appending n objects pays linear time. Empty
// slots after the last stored one take no memory: a length read from a file
// costs nothing until objects fill it. Iteration visits the stored slots.
#include <cstddef>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TextError.h"

template <class T>
class CIndexedPtrArray {
public:
    CIndexedPtrArray() = default;
    CIndexedPtrArray(const CIndexedPtrArray&) = delete;
    CIndexedPtrArray& operator=(const CIndexedPtrArray&) = delete;
    ~CIndexedPtrArray() { DeleteAll(); }

    int GetCount() const { return count; }
    bool IsEmpty() const { return count == 0; }

    // Null outside 0..count-1.
    T* GetAt(int slot) const
    {
        return slot >= 0 && static_cast<std::size_t>(slot) < items.size() ? items[static_cast<std::size_t>(slot)]
                                                                          : nullptr;
    }
    T* operator[](int slot) const { return GetAt(slot); }

    // Stores the object in a new last slot; answers that slot.
    int Append(T* object)
    {
        if (count == std::numeric_limits<int>::max())
            ThrowText("Нарушение дипазона");
        items.resize(static_cast<std::size_t>(count), nullptr);
        items.push_back(object);
        return count++;
    }

    // A slot past the end grows the table to slot + 1 with null slots.
    void SetAt(int slot, T* object)
    {
        if (slot < 0)
            ThrowText("Отрицательный индекс");
        if (slot == std::numeric_limits<int>::max())
            ThrowText("Нарушение дипазона");
        if (static_cast<std::size_t>(slot) >= items.size())
            items.resize(static_cast<std::size_t>(slot) + 1, nullptr);
        if (slot >= count)
            count = slot + 1;
        T*& place = items[static_cast<std::size_t>(slot)];
        if (place != nullptr)
            ThrowText("Место занято");
        place = object;
    }

    // Resizes to n slots: new slots null, objects of dropped slots deleted.
    void SetCount(int n)
    {
        if (n < 0)
            n = 0;
        for (std::size_t i = static_cast<std::size_t>(n); i < items.size(); ++i)
            delete items[i];
        if (static_cast<std::size_t>(n) < items.size())
            items.resize(static_cast<std::size_t>(n));
        count = n;
    }

    void Reserve(int n)
    {
        if (n > 0)
            items.reserve(static_cast<std::size_t>(n));
    }

    // Takes the object out of its slot without deleting it.
    T* Detach(int slot)
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= items.size())
            return nullptr;
        return std::exchange(items[static_cast<std::size_t>(slot)], nullptr);
    }

    // Deletes the object of the slot and moves the later slots down by one.
    void RemoveAt(int slot)
    {
        if (slot < 0 || slot >= count)
            return;
        if (static_cast<std::size_t>(slot) < items.size()) {
            delete items[static_cast<std::size_t>(slot)];
            items.erase(items.begin() + slot);
        }
        --count;
    }

    // Closes up the empty slots: the stored objects, in slot order, become
    // slots 0, 1, ...; a table without gaps is left as it is.
    void CloseUp()
    {
        std::vector<T*> present;
        for (T* object : items)
            if (object != nullptr)
                present.push_back(object);
        if (static_cast<int>(present.size()) == count)
            return;
        items = std::move(present);
        count = static_cast<int>(items.size());
    }

    void Swap(CIndexedPtrArray& other) noexcept
    {
        items.swap(other.items);
        std::swap(count, other.count);
    }

    // Deletes every object and leaves no slot.
    void DeleteAll()
    {
        for (T* object : items)
            delete object;
        items.clear();
        items.shrink_to_fit();
        count = 0;
    }

    // Makes this table a copy of the other, each object cloned. Every clone is
    // made before anything here changes: when one fails, the clones made so
    // far are deleted, this table stays as it was and the error is answered.
    bool CloneFrom(const CIndexedPtrArray& other, std::string* error = nullptr)
    {
        std::vector<T*> copies(other.items.size(), nullptr);
        try {
            for (std::size_t i = 0; i < other.items.size(); ++i)
                if (other.items[i] != nullptr)
                    copies[i] = static_cast<T*>(other.items[i]->Clone());
        } catch (const std::exception& e) {
            for (T* copy : copies)
                delete copy;
            if (error != nullptr)
                *error = e.what();
            return false;
        }
        DeleteAll();
        items = std::move(copies);
        count = other.count;
        return true;
    }

    typename std::vector<T*>::const_iterator begin() const { return items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items.end(); }

private:
    std::vector<T*> items; // never longer than count
    int count = 0;
};
