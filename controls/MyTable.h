#pragma once
// The grid of the data dialogs that hold lists of records: one line per row
// record, typed columns with captions, a header that stays on top, row
// numbers and the row indicator in the vertical header, in-place editors
// (edit box, button, drop-down list), horizontal paging by whole columns.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TableRow.h"

class QAbstractButton;
class QComboBox;
class QFontMetrics;
class QLineEdit;
class QToolButton;
class TMyTable;

class TMyTableModel : public QAbstractTableModel {
public:
    explicit TMyTableModel(TMyTable& table) : m_Table(table) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void Changed() { Reset(); }

private:
    TMyTable& m_Table;
};

// The edit box and the list of a cell; the table decides when they open and
// whether an edit may close.
class TMyTableDelegate : public QStyledItemDelegate {
public:
    explicit TMyTableDelegate(TMyTable& table) : QStyledItemDelegate(nullptr), m_Table(table) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TMyTable& m_Table;
};

class TMyTable : public QTableView {
public:
    using TEditExit = std::function<bool(TMyTable& sender, int row, int column, const std::string& text)>;
    using TButtonClick = std::function<bool(TMyTable& sender, int row, int column)>;
    using TCreateList = std::function<bool(TMyTable& sender, QComboBox& list, int row, int column)>;

    explicit TMyTable(QWidget* parent = nullptr);
    ~TMyTable() override;

    // --- columns (setters ignore a bad index) ---
    void SetColCount(int count);
    int GetColCount() const { return static_cast<int>(m_Columns.size()); }
    TTableColumn* GetColumn(int index);
    void SetColWidth(int index, int width);
    void SetColEditor(int index, int editor);
    void SetColCaption(int index, const std::string& caption);
    void SetColName(int index, const std::string& name);
    void SetColVisible(int index, bool visible);
    int FindColumn(const std::string& caption) const;
    int FindColumnByName(const std::string& name) const;

    // --- options ---
    void SetHeader(bool on);
    bool HasHeader() const { return m_Header; }
    void SetIndicator(bool on);
    void SetRowNumbers(bool on, const char* prefix);
    void SetRowSelect(bool on);
    void SetFocusFrame(bool on) { m_FocusFrame = on; }
    bool CellSelect = false;

    // --- rows ---
    std::unique_ptr<TTableRow> NewRow() const;
    void AddRow(std::unique_ptr<TTableRow> row, bool select);
    void InsertRow(int index, std::unique_ptr<TTableRow> row, bool select);
    void DeleteRow(int index);
    void Clear();
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    TTableRow* GetRow(int index) const;
    int GetCurrentRow() const;
    int SelectRow(int index);
    void SwapRows(int a, int b, bool repaint);
    void SortByColumn(int column, bool repaint);
    void SetRowsReadOnly(bool readOnly);
    void BeginUpdate();
    void EndUpdate();
    int GetHighestNumber() const { return m_HighestNumber; }

    // --- editing ---
    bool CommitEdit();
    // The cell's editor as a press on it opens it: false when it stays shut.
    bool OpenCellEditor(int row, int column);
    void CloseEditors();
    QLineEdit* GetEditBox() const { return m_EditBox; }
    QComboBox* GetCellList() const { return m_CellList; }
    QToolButton* GetCellButton() const { return m_Button; }
    void CellListChosen();

    // --- sizes and texts ---
    int ColumnContentWidth(int column, bool withCaption) const;
    void AutoSizeColumn(int column, bool withCaption);
    void AutoSizeColumns(bool withCaption);
    // Cut from the end until it fits with "..."; at least one character stays.
    static std::string FitCellText(const QFontMetrics& metrics, const std::string& text, int width, int margin);
    // The caption of a visible column wider than the column (plus 2).
    bool IsCaptionClipped(int column) const;
    bool ShowHeaderHint(int column);
    // The text of the row-number column for a number.
    std::string RowNumberText(int number) const;
    // Width of the fixed area: the indicator and the row numbers.
    int FixedAreaWidth() const;
    // The background of a read-only row without a colour of its own.
    std::uint32_t ReadOnlyColor() const;

    TEditExit OnEditExit;
    TButtonClick OnButtonClick;
    TCreateList OnCreateList;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Hints over the header cells.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    friend class TMyTableModel;
    friend class TMyTableDelegate;
    void Renumber(int from);
    void UpdateFixedArea();
    void ApplyColumns();
    void ShowCellButton(int row, int column);
    std::uint32_t WindowColor() const;

    TMyTableModel m_Model;
    TMyTableDelegate m_Delegate;
    std::vector<TTableColumn> m_Columns;
    std::vector<std::unique_ptr<TTableRow>> m_Rows;
    bool m_Header = false;
    bool m_Indicator = false;
    bool m_RowNumbers = false;
    std::string m_NumberPrefix;
    bool m_HasPrefix = false;
    bool m_RowSelect = false;
    bool m_FocusFrame = true;
    int m_HighestNumber = 0;
    int m_Updating = 0;
    int m_EditRow = -1;
    int m_EditColumn = -1;
    QLineEdit* m_EditBox = nullptr;
    QComboBox* m_CellList = nullptr;
    QToolButton* m_Button = nullptr;
    QAbstractButton* m_Corner = nullptr; // the header cell over the fixed area
};
