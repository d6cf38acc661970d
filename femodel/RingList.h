#pragma once
// The circular singly linked list of the FE model: a count and the last cell,
// whose successor is the first. Iteration stops after the last cell or at a
// cell whose item is null. Whether the items are owned is the holder's
// choice: Clear frees cells only, DeleteItems deletes the items as well.
#include <cstddef>
#include <iterator>
#include <utility>

template <class T>
class CRingList {
    struct Cell {
        Cell* next;
        T* item;
    };

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        Iterator() = default;
        Iterator(Cell* cell, Cell* last) : cell(cell), last(last) {}
        T* operator*() const { return cell->item; }
        Iterator& operator++()
        {
            cell = cell == last ? nullptr : cell->next;
            if (cell != nullptr && cell->item == nullptr)
                cell = nullptr;
            return *this;
        }
        bool operator==(const Iterator& other) const { return cell == other.cell; }

    private:
        Cell* cell = nullptr;
        Cell* last = nullptr;
    };

    CRingList() = default;
    CRingList(const CRingList&) = delete;
    CRingList& operator=(const CRingList&) = delete;
    ~CRingList() { Clear(); }

    int GetCount() const { return count; }
    bool IsEmpty() const { return count == 0; }

    T* GetFirst() const { return last == nullptr ? nullptr : last->next->item; }
    T* GetLast() const { return last == nullptr ? nullptr : last->item; }

    void Append(T* item)
    {
        Cell* cell = new Cell{nullptr, item};
        if (last == nullptr) {
            cell->next = cell;
        } else {
            cell->next = last->next;
            last->next = cell;
        }
        last = cell;
        ++count;
    }

    bool Contains(const T* item) const
    {
        for (T* each : *this)
            if (each == item)
                return true;
        return false;
    }

    // Unlinks the first cell holding the item; the item itself stays.
    bool Remove(const T* item)
    {
        if (last == nullptr)
            return false;
        Cell* previous = last;
        for (int i = 0; i < count; ++i) {
            Cell* cell = previous->next;
            if (cell->item == item) {
                if (cell == previous) {
                    last = nullptr;
                } else {
                    previous->next = cell->next;
                    if (cell == last)
                        last = previous;
                }
                delete cell;
                --count;
                return true;
            }
            previous = cell;
        }
        return false;
    }

    // Frees every cell; the items stay.
    void Clear()
    {
        while (last != nullptr)
            PopFront();
    }

    // Deletes the items from the front up to the first null item, then frees
    // every cell left.
    void DeleteItems()
    {
        bool deleting = true;
        while (last != nullptr) {
            T* item = PopFront();
            if (item == nullptr)
                deleting = false;
            if (deleting)
                delete item;
        }
    }

    Iterator begin() const
    {
        if (last == nullptr || last->next->item == nullptr)
            return end();
        return Iterator(last->next, last);
    }
    Iterator end() const { return Iterator(); }

    // Exchanges the cells of two lists; neither list's items are touched.
    void Swap(CRingList& other) noexcept
    {
        std::swap(count, other.count);
        std::swap(last, other.last);
    }

private:
    T* PopFront()
    {
        Cell* first = last->next;
        T* item = first->item;
        if (first == last)
            last = nullptr;
        else
            last->next = first->next;
        delete first;
        --count;
        return item;
    }

    int count = 0;
    Cell* last = nullptr;
};
