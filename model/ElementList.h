#pragma once
// The model's object lists: a count and the tail cell of a circular singly
// linked list of cells {next, item}. The tail's next is the first cell; an
// empty list has no tail. The list never deletes its items by itself: the
// owner calls DeleteAll where it owns them. Items are held by value (a pointer
// for object lists, a plain integer for the few number lists), so the objects
// themselves never move.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "ShapeRevision.h"

template <class V>
class CCellList {
public:
    struct Cell {
        Cell* Next;
        V Item;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = V;
        using difference_type = std::ptrdiff_t;
        using pointer = const V*;
        using reference = const V&;

        Iterator() = default;
        Iterator(const Cell* tail, const Cell* cell) : m_Tail(tail), m_Cell(cell) {}
        const V& operator*() const { return m_Cell->Item; }
        Iterator& operator++()
        {
            m_Cell = (m_Cell == m_Tail) ? nullptr : m_Cell->Next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_Cell == other.m_Cell; }

    private:
        const Cell* m_Tail = nullptr;
        const Cell* m_Cell = nullptr;
    };

    CCellList() = default;
    CCellList(const CCellList&) = delete;
    CCellList& operator=(const CCellList&) = delete;
    CCellList(CCellList&& other) noexcept : m_Count(other.m_Count), m_Tail(other.m_Tail)
    {
        NoteShapeChange();
        other.m_Count = 0;
        other.m_Tail = nullptr;
    }
    CCellList& operator=(CCellList&& other) noexcept
    {
        if (this != &other) {
            NoteShapeChange();
            Clear();
            std::swap(m_Count, other.m_Count);
            std::swap(m_Tail, other.m_Tail);
        }
        return *this;
    }
    ~CCellList() { Clear(); }

    std::int32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Tail == nullptr; }
    const Cell* GetTail() const { return m_Tail; }

    Iterator begin() const { return m_Tail ? Iterator(m_Tail, m_Tail->Next) : Iterator(); }
    Iterator end() const { return Iterator(); }

    // The new cell becomes the tail; a lone cell points to itself.
    void Append(V item)
    {
        NoteShapeChange();
        Cell* cell = new Cell{nullptr, std::move(item)};
        if (!m_Tail) {
            cell->Next = cell;
        } else {
            cell->Next = m_Tail->Next;
            m_Tail->Next = cell;
        }
        m_Tail = cell;
        ++m_Count;
    }

    // Undo records put their newest entry first.
    void Prepend(V item)
    {
        NoteShapeChange();
        Cell* cell = new Cell{nullptr, std::move(item)};
        if (!m_Tail) {
            cell->Next = cell;
            m_Tail = cell;
        } else {
            cell->Next = m_Tail->Next;
            m_Tail->Next = cell;
        }
        ++m_Count;
    }

    // Inserts before the 0-based position; a position at or past the count appends.
    void InsertAt(std::int32_t position, V item)
    {
        if (position <= 0) {
            Prepend(std::move(item));
            return;
        }
        if (position >= m_Count) {
            Append(std::move(item));
            return;
        }
        Cell* before = m_Tail->Next;
        for (std::int32_t i = 1; i < position; ++i)
            before = before->Next;
        NoteShapeChange();
        Cell* cell = new Cell{before->Next, std::move(item)};
        before->Next = cell;
        ++m_Count;
    }

    V First() const { return m_Tail ? m_Tail->Next->Item : V{}; }
    V Last() const { return m_Tail ? m_Tail->Item : V{}; }

    // The item at a 0-based position, or an empty value outside the list.
    V At(std::int32_t position) const
    {
        if (position < 0 || position >= m_Count)
            return V{};
        const Cell* cell = m_Tail->Next;
        for (std::int32_t i = 0; i < position; ++i)
            cell = cell->Next;
        return cell->Item;
    }

    // 0-based position of the first cell holding the item, -1 when absent.
    std::int32_t IndexOf(const V& item) const
    {
        std::int32_t i = 0;
        for (const V& v : *this) {
            if (v == item)
                return i;
            ++i;
        }
        return -1;
    }
    bool Contains(const V& item) const { return IndexOf(item) >= 0; }

    // Unlinks the first cell and hands its item back.
    V RemoveFirst()
    {
        if (!m_Tail)
            return V{};
        NoteShapeChange();
        Cell* first = m_Tail->Next;
        V item = std::move(first->Item);
        if (first == m_Tail)
            m_Tail = nullptr;
        else
            m_Tail->Next = first->Next;
        delete first;
        --m_Count;
        return item;
    }

    // Unlinks the first cell holding the item; false when it is not listed.
    bool Remove(const V& item)
    {
        if (!m_Tail)
            return false;
        Cell* before = m_Tail;
        for (std::int32_t i = 0; i < m_Count; ++i) {
            Cell* cell = before->Next;
            if (cell->Item == item) {
                UnlinkAfter(before);
                return true;
            }
            before = cell;
        }
        return false;
    }

    // Unlinks the cell at a 0-based position; an empty value outside the list.
    V RemoveAt(std::int32_t position)
    {
        if (position < 0 || position >= m_Count)
            return V{};
        Cell* before = m_Tail;
        for (std::int32_t i = 0; i < position; ++i)
            before = before->Next;
        V item = std::move(before->Next->Item);
        UnlinkAfter(before);
        return item;
    }

    // Frees the cells; the items stay with whoever owns them.
    void Clear()
    {
        while (m_Tail)
            RemoveFirst();
    }

    // Deletes every item, then frees the cells. Items are unlinked before they
    // are deleted, so a destructor that looks at the list sees it consistent.
    void DeleteAll()
        requires std::is_pointer_v<V>
    {
        while (m_Tail)
            delete RemoveFirst();
    }

private:
    void UnlinkAfter(Cell* before)
    {
        NoteShapeChange();
        Cell* cell = before->Next;
        if (cell == before) {
            m_Tail = nullptr;
        } else {
            before->Next = cell->Next;
            if (cell == m_Tail)
                m_Tail = before;
        }
        delete cell;
        --m_Count;
    }

    std::int32_t m_Count = 0;
    Cell* m_Tail = nullptr;
};

// The object lists of the model hold item pointers.
template <class T>
class TElementList : public CCellList<T*> {
public:
    using CCellList<T*>::CCellList;
};

// The name other parts of the program use for the same lists.
template <class T>
using CPointerList = TElementList<T>;
