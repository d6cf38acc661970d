#pragma once
// A page switcher: several pages (property pages or any form) stacked in one
// area below a drop-down list of their captions, one shown at a time. The
// sheet does not own its pages, except those RemovePage and ClosePages free.
// No window of the program builds one yet; it stands ready for a caller.
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;

class TPrpSheet : public QWidget {
public:
    explicit TPrpSheet(QWidget* owner = nullptr);
    ~TPrpSheet() override;

    // A page already held gets its entry's caption refreshed in place.
    void AddPage(QWidget* page);
    void AddPageFirst(QWidget* page);
    // Unlinks and destroys the page.
    void RemovePage(QWidget* page);
    // Hides and unlinks every page; the pages stay alive.
    void HidePages();
    // Unlinks, closes and destroys every page; the list says so.
    void ClosePages();
    QWidget* GetCurrentPage() const { return CurrentPage; }
    // A page not held shows the first page.
    void ShowPage(QWidget* page);
    void PagesListChange();
    void RefreshCaptions();
    QWidget* FindPage(const std::string& caption) const;
    int GetPageCount() const { return static_cast<int>(Pages.size()); }

    QComboBox* PagesList = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::string CaptionOf(const QWidget* page);
    int IndexOf(const QWidget* page) const;
    void ReplaceEntry(int index, const QWidget* page);
    void PlacePage(QWidget* page);

    std::vector<QWidget*> Pages;
    QWidget* CurrentPage = nullptr;
};
