/*
 * Converts between CP1251 and QString by way of UTF-8, and rewrites the program's file filters in
 * the form Qt's dialogs parse. The sizes are passed along with the data, so embedded zero
 * characters do not cut a text short.
 */
#include "QtText.h"

#include "Cp1251.h"

QString ToQString(std::string_view text)
{
    const std::string utf8 = Cp1251ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Walks the text in caption and mask pairs: "Text|*.txt;*.log" gives "Text (*.txt *.log)", and
// "(*.txt) Text|*.txt" gives "Text (*.txt)". A last caption without a mask is added as it stands.
QStringList NameFiltersOf(const std::string& filter)
{
    QStringList filters;
    size_t at = 0;
    while (at < filter.size()) {
        const size_t bar = filter.find('|', at);
        const std::string caption = filter.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        if (bar == std::string::npos) {
            filters << ToQString(caption);
            break;
        }
        size_t next = filter.find('|', bar + 1);
        std::string mask = filter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        for (char& c : mask)
            if (c == ';')
                c = ' ';
        const std::string shown = "(" + mask + ")";
        const bool named = caption.size() >= shown.size() &&
                           caption.compare(caption.size() - shown.size(), shown.size(), shown) == 0;
        // The dialog reads the mask from the end of the text: one that leads
        // the caption moves there rather than standing twice.
        const bool leading = !named && caption.compare(0, shown.size() + 1, shown + " ") == 0;
        filters << ToQString(named     ? caption
                             : leading ? caption.substr(shown.size() + 1) + " " + shown
                                       : caption + " " + shown);
        // Steps past the bar after the mask to the next caption; with no such bar the loop ends.
        at = next == std::string::npos ? filter.size() : next + 1;
    }
    return filters;
}
