#pragma once
// A drop-down selector drawn by the program: the chosen entry's text beside a
// combo arrow, over a pop-up list that may be virtual (texts asked for on
// demand) and may hold entries that are shown but cannot be chosen.
#include <QAbstractListModel>
#include <QListView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class TSelectBox;

// The entries of the list: the box's own texts, or for a virtual list a
// count whose texts come from OnData.
class TSelectListModel : public QAbstractListModel {
public:
    explicit TSelectListModel(TSelectBox& box) : m_Box(box) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TSelectBox& m_Box;
};

class TSelectList : public QListView {
public:
    explicit TSelectList(TSelectBox& box);

    // Nearest entry that is not disabled, searched from index - 1 down to 0
    // or from index + 1 up to the last; -1 when there is none.
    int PrevEnabled(int index) const;
    int NextEnabled(int index) const;
    int GetItemIndex() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void SetItemIndex(int index);
    int GetCount() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TSelectBox& m_Box;
};

class TSelectBox : public QWidget {
public:
    explicit TSelectBox(QWidget* parent = nullptr);
    ~TSelectBox() override;

    void SetItemIndex(int index);
    int GetItemIndex() const { return m_ItemIndex; }
    // The width a toolbar gives the box where it has the room; the minimum
    // width stays what the box may shrink to.
    void SetPreferredWidth(int width)
    {
        m_PreferredWidth = width;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        return m_PreferredWidth > 0 ? QSize(std::max(m_PreferredWidth, minimumWidth()), -1) : QWidget::sizeHint();
    }
    // The box never narrower than its widest entry (of the first
    // MeasuredEntries) beside the arrow: its minimum width follows the
    // entries, and the width it had is the least it keeps.
    void SetFitEntries(bool value);
    // The width that shows the widest entry whole.
    int EntriesWidth() const;
    // The virtual entry count; 0 disables the box. The selection is cleared.
    void SetCount(int count);
    int GetCount() const;
    void SetDropDownCount(int count);
    int GetDropDownCount() const { return m_DropDownCount; }
    void SetItems(std::vector<std::string> items);
    const std::vector<std::string>& GetItems() const { return m_Items; }
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    void SetVirtual(bool value);
    bool IsVirtual() const { return m_Virtual; }
    void SetDisableItem(bool value);
    bool IsItemDisabled(int index) const { return m_DisableItem && OnDisableItem && OnDisableItem(*this, index); }
    // The text of an entry: the box's own or, for a virtual list, OnData's.
    std::string GetEntryText(int index) const;
    // Height of one entry of the list.
    int GetEntryHeight() const;
    bool IsDroppedDown() const { return m_DroppedDown; }
    TSelectList& GetList() const { return *m_List; }

    void DropDown();
    void CloseUp(bool accept);
    // After the list has gone, however it was closed.
    void ListClosed();
    // The open list's width: its longest entry's (the first MeasuredEntries
    // are measured), at least the box's, at most room when room > 0.
    int ListWidth(int room) const;
    static constexpr int MeasuredEntries = 5000;
    // The navigation keys, Enter, as the box hands them to the list.
    void HandleListKey(int key);
    // Where the list opens: below the box, or above it when it would pass the
    // screen's bottom.
    static int DropDownTop(int boxTop, int boxHeight, int listHeight, int screenBottom);

    std::function<void(TSelectBox&)> OnDropDown;
    std::function<void(TSelectBox&)> OnCloseUp;
    // The sender is the box or, for keys, its list.
    std::function<void(QObject& sender)> OnChange;
    std::function<bool(const TSelectBox&, int index)> OnDisableItem;
    std::function<void(const TSelectBox&, int index, std::string& data)> OnData;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateListHeight();
    void ChooseFromKey(int index);
    void FitEntries();

    TSelectListModel m_Model;
    TSelectList* m_List;
    std::vector<std::string> m_Items;
    std::string m_Text;
    int m_ItemIndex = -1;
    int m_Count = 0;
    int m_DropDownCount = 8;
    int m_ArrowWidth;
    int m_PreferredWidth = 0;
    int m_LeastWidth = 0;
    bool m_FitEntries = false;
    bool m_Virtual = false;
    bool m_DisableItem = false;
    bool m_DroppedDown = false;
    bool m_Focused = false;
    bool m_ArrowPressed = false;
};
