#pragma once
// A combo box whose items can be marked disabled: drawn grey, stepped over
// by the arrow and paging keys, and not selectable by the program unless it
// says so. It can sit on an action toolbar and passes drops on to it.
#include <QComboBox>
#include <functional>

enum TComboStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox98 : public QComboBox {
public:
    explicit TComboBox98(QWidget* parent = nullptr);

    // True switches to owner-drawn items of fixed height, where disabled items show grey.
    void SetDisableItem(bool on);
    bool DisableItem() const { return m_DisableItem; }
    // Any style but csOwnerDrawFixed switches DisableItem off.
    void SetStyle(TComboStyle style);
    TComboStyle Style() const { return m_Style; }
    bool SelDisabled = false;

    // An item is enabled only once marked so; an index outside the items counts as enabled.
    void SetItemEnabled(int index, bool enabled);
    bool IsItemEnabled(int index) const;
    // Carried out only for an enabled item or with SelDisabled.
    void SetItemIndex(int index);
    // The change event of a key that moved (or tried to move) past disabled items.
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SyncFlags(int index);

    bool m_DisableItem = false;
    TComboStyle m_Style = csDropDown;
};
