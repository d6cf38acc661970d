#pragma once
// The two-column property grid: one line per shown attribute item, the
// caption left, the value with its unit right, bold group headers with a
// box to fold their children. Values are edited in place by an edit box with
// expressions, a small button or a drop-down pick list, by the item's style.
// The owner builds the items, answers the events and at the end has the box
// check every text and write the values into the bound variables.
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditEx.h"
#include "Item.h"

class TAttributeBox;

// The drop-down list of the box: a pop-up over everything, entries whose
// flag is set are drawn grey and cannot be picked while DisableItem is on.
class TPickList : public QListWidget {
public:
    explicit TPickList(TAttributeBox* box);

    void AddEntry(const char* text);
    std::string GetEntry(int index) const;
    bool IsItemDisabled(int index) const;
    void SetItemDisabled(int index, bool flag);
    bool DisableItem = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TAttributeBox* m_Box;
};

// A logical font description as the pages hand it over.
struct TLogFont {
    int32_t Height = 0; // negative: character height in pixels
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::string FaceName;
};

class TAttributeBox : public QListWidget {
public:
    using TOnEditExit = std::function<bool(CItem* pItem, const char* pStr, bool& Accept)>;
    using TOnBtnClick = std::function<bool(CItem* pItem)>;
    using TOnCreateList = std::function<bool(CItem* pItem, TPickList* PickList)>;
    using TOnPickListClick = std::function<bool(CItem* pItem, TPickList* PickList, bool& Accept)>;

    explicit TAttributeBox(QWidget* parent = nullptr);
    ~TAttributeBox() override;

    // Flag 1 or 4: the button, 2: the edit box, 4: the pick list. Sets the
    // divider at 0.6 of the client width.
    bool CreateEditors(int flags);
    CHeader* AddHeader(const char* name, int32_t style, int32_t type, const char* units, float factor);
    bool Rebuild();

    CItem* FindItemById(int32_t id) const;
    CItem* FindItemByData(const void* data) const;
    CItem* FindItemByName(const char* name) const;
    void SetItemVisible(CItem* item, bool visible);
    void SetChildrenVisible(CHeader* header, bool visible);
    void SetAllUndefined(bool flag);
    void SetAllReadOnly(bool flag);
    bool GetDialogMode() const { return m_DialogMode; }
    void SetDialogMode(bool flag) { m_DialogMode = flag; }
    // Checks every considered text; on success writes every bound variable.
    bool ApplyValues();
    void HideEditors();
    void InvalidateItem(CItem* item);
    void SetFontFromLogFont(const TLogFont& font);
    // Deletes every header with its children, closes the editors, removes the lines.
    void Clear();
    // Deletes every header with its children. The editors close and the lines
    // go too: they point at the deleted items, so a paint or a click before the
    // owner's rebuild would read freed memory.
    void DeleteHeaders();

    int GetNameWidth() const { return m_NameWidth; }
    int GetRowHeight() const { return m_RowHeight; }
    int GetHeaderCount() const { return static_cast<int>(m_Headers.size()); }
    CHeader* GetHeader(int index) const { return m_Headers[static_cast<std::size_t>(index)].get(); }
    CItem* ItemOfLine(int line) const;
    int LineOfItem(const CItem* item) const;
    int SelectedLine() const;
    void SelectLine(int line);

    void ToggleExpand(int line);
    void OpenEditor();
    void CommitEdit();
    void TabPressed(bool backwards);
    void ButtonClick();
    void ShowPickList(int line);
    void PickListClick(int entry);
    // The text a hint would show for the cell at a point (empty: no hint).
    std::string HintTextAt(const QPoint& point) const;

    TEditEx* GetEdit() const { return m_Edit; }
    QPushButton* GetButton() const { return m_Button; }
    TPickList* GetPickList() const { return m_PickList; }

    TOnEditExit OnEditExit;
    TOnBtnClick OnBtnClick;
    TOnCreateList OnCreateList;
    TOnPickListClick OnPickListClick;

    // Drawing of one line, called by the box's delegate.
    void DrawLine(QPainter& painter, const QRect& line, int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCells;
    TCells CellsOf(const QRect& line) const;
    QRect LineRect(int line) const;
    void InsertLine(int row, CItem* item);
    void ChangeItemLines(CItem* item, bool visible);
    void LinesChanged();
    void HandFocusToBox();
    void UserScrollEnded();
    bool IsItemEnabled(const CItem* item) const;
    void PlaceEdit(const QRect& cell, bool withButton);
    void ShowButton(const QRect& cell);
    void UpdateRowHeight();
    void ShowTooltip(const QPoint& point);
    template <typename P> CItem* FindItem(P&& match) const;
    template <typename F> void ForEachItem(F&& f) const;

    std::vector<std::unique_ptr<CHeader>> m_Headers;
    int m_NameWidth = 0;
    int m_LastWidth = 0;
    int m_DragPos = 0;
    bool m_Dragging = false;
    int m_HalfBox = 0;
    int m_RowHeight = 16;
    bool m_DialogMode = false;
    QPointer<QPushButton> m_Button;
    QPointer<TEditEx> m_Edit;
    QPointer<TPickList> m_PickList;
    std::string m_Title;
    int m_HintLine = -1;
    int m_HintColumn = 0;
};

// Text cut from the end until it and "..." fit the width, keeping at least
// one character; the text itself when it is empty or fits.
QString FitTextToWidth(const QFontMetrics& metrics, const QString& text, int width);
