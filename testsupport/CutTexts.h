/*
 * Shows a window and compares the width each text needs, by its font metrics, with the room its
 * widget or the style leaves for it. One scan covers the widgets visible at that moment, so it is
 * repeated after each switch of a tab page. The findings gather in one list, and repeats are
 * dropped at the end. An empty result means that nothing measured was too wide. A QApplication
 * must exist, and the window stays open and belongs to the caller.
 */
#pragma once
// The texts of a shown window that do not fit their widgets at the default
// font: labels, buttons, check boxes, group titles, list and combo entries,
// on every page of its tab controls.
// Each finding reads "widget name: text (needs N, has M)".
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace cuttexts {

// Lines are measured one by one because a line break starts a new row: the longest row decides the
// width, not the sum. Empty text gives 0.
inline int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The text as shown: a single '&' marks the mnemonic and takes no room.
inline QString Shown(QString text)
{
    // Doubled ampersands are parked as \x01 so that removing the single ones can't touch them:
    // "R&&D &plan" becomes "R&D plan".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

inline std::string Name(const QWidget* widget)
{
    // Widgets without an object name are reported by class name, so a finding still says what kind
    // of widget to look for.
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->objectName();
    return name.toStdString();
}

inline void Note(std::vector<std::string>& cut, const QWidget* widget, const QString& text, int needs, int has)
{
    // A text that needs exactly the room it has still fits.
    if (needs > has)
        cut.push_back(Name(widget) + ": " + text.toStdString() + " (needs " + std::to_string(needs) + ", has " +
                      std::to_string(has) + ")");
}

} // namespace cuttexts

// The cut texts as lines of a failure message.
inline std::string Joined(const std::vector<std::string>& lines)
{
    // Each line brings its own leading break, so the result can follow a message directly; an
    // empty list gives an empty string.
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// Shows the window as the program would (its layout's own size) and answers
// the cut texts, and the window itself when it is larger than the screen.
inline std::vector<std::string> CutTexts(QWidget* window)
{
    using namespace cuttexts;
    std::vector<std::string> cut;
    window->show();
    // Showing a window posts layout and resize events, and handling them can post more. The widths
    // read below count only once these have settled.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // The screen the program is made for at least; a test screen may be smaller.
    QSize room(1280, 800);
    // Each dimension takes the larger value: an 800x600 screen leaves 1280x800, a 1920x1040 one
    // raises the room to 1920x1040.
    if (const QScreen* screen = window->screen())
        room = room.expandedTo(screen->availableGeometry().size());
    if (window->frameGeometry().width() > room.width() || window->frameGeometry().height() > room.height())
        cut.push_back(Name(window) + ": larger than the screen");
    // The branches take the first matching class, and a widget of no listed class is passed over.
    // Inside a branch, continue moves on to the next widget.
    auto scan = [&] {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Widgets on tab pages not in front fail this test, which is why the scan runs again
            // for other pages.
            if (!widget->isVisibleTo(window))
                continue;
            const QFontMetrics metrics(widget->font());
            QStyle* style = widget->style();
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // Wrapped labels can break their text over more rows, and the markup of rich text
                // would be measured as if it were drawn.
                if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                    continue;
                // QLabel treats '&' as a mnemonic only when it has a buddy; otherwise the sign is
                // drawn and takes room.
                const QString text = label->buddy() ? Shown(label->text()) : label->text();
                // An unset indent is -1 and must not add room: contents of 100 with margin 2 leave
                // 96.
                const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
                Note(cut, label, text, WidestLine(metrics, text), room);
            } else if (auto* box = qobject_cast<QCheckBox*>(widget); box || qobject_cast<QRadioButton*>(widget)) {
                auto* button = static_cast<QAbstractButton*>(widget);
                if (button->text().isEmpty())
                    continue;
                // The style's own room for the text beside the indicator.
                QStyleOptionButton option;
                // The style computes the rectangle from the option's own rect, state and font, so
                // these must be filled from the widget first.
                option.initFrom(button);
                option.text = button->text();
                const QRect room = style->subElementRect(
                    box != nullptr ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
                const QString text = Shown(button->text());
                Note(cut, button, text, WidestLine(metrics, text), room.width());
            } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
                if (push->text().isEmpty())
                    continue;
                QStyleOptionButton option;
                option.initFrom(push);
                option.text = push->text();
                const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
                const QString text = Shown(push->text());
                // The icon shares the contents rectangle with the text, so its width and a gap of
                // 4 count as needed.
                const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
                Note(cut, push, text, WidestLine(metrics, text) + icon, room.width());
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                if (group->title().isEmpty())
                    continue;
                const QString text = Shown(group->title());
                const int check = group->isCheckable() ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 0;
                // The title is held against the full width of the box, with 8 pixels allowed for
                // the frame beside it.
                Note(cut, group, text, WidestLine(metrics, text) + check + 8, group->width());
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                const int room = list->viewport()->width();
                // The item's margin on both sides: a focus margin of 2 gives 2 * (2 + 1) = 6.
                const int pad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                for (int i = 0; i < list->count(); ++i) {
                    const QListWidgetItem* item = list->item(i);
                    const int icon = item->icon().isNull() ? 0 : list->iconSize().width() + pad;
                    const int check = (item->flags() & Qt::ItemIsUserCheckable) != 0
                                          ? style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + pad
                                          : 0;
                    // An item can have its own font, so the widget's metrics would not do here.
                    const int needs = QFontMetrics(item->font()).horizontalAdvance(item->text()) + pad + icon + check;
                    Note(cut, list, item->text(), needs, room);
                }
            } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
                const int pad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
                for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* item = tree->topLevelItem(i);
                    for (int column = 0; column < tree->columnCount(); ++column) {
                        if (item->text(column).isEmpty())
                            continue;
                        // Just one level of indentation is needed, since only top-level items are
                        // measured, and it affects the first column alone.
                        const int branch = column == 0 && tree->rootIsDecorated() ? tree->indentation() : 0;
                        const int icon = item->icon(column).isNull() ? 0 : tree->iconSize().width() + pad;
                        const int needs =
                            QFontMetrics(item->font(column)).horizontalAdvance(item->text(column)) + pad + icon + branch;
                        // A column wider than the viewport shows no more than the viewport's width
                        // at once.
                        Note(cut, tree, item->text(column), needs,
                             std::min(tree->columnWidth(column), tree->viewport()->width()));
                    }
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                if (combo->isEditable())
                    continue;
                QStyleOptionComboBox option;
                option.initFrom(combo);
                // The closed box's text field is the measure, as any entry may become the current
                // one.
                const int room =
                    style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
                for (int i = 0; i < combo->count(); ++i)
                    Note(cut, combo, combo->itemText(i), metrics.horizontalAdvance(combo->itemText(i)), room);
            }
        }
    };
    scan();
    // Every page of every tab control in turn, each as the user opens it.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            // The page in front was already covered by the first scan.
            if (page == shown)
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            scan();
        }
        // The original page comes back so that the next tab control is scanned with the window as
        // it was first shown.
        tabs->setCurrentIndex(shown);
    }
    // A text cut on one page is named once.
    std::vector<std::string> unique;
    // Widgets outside the pages are found again by each scan. Only identical lines merge, the
    // first keeping its place; the same text with another width stays separate.
    for (const std::string& line : cut)
        if (std::find(unique.begin(), unique.end(), line) == unique.end())
            unique.push_back(line);
    return unique;
}
