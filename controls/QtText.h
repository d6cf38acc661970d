#pragma once
// The edge between the program's CP1251 texts and the toolkit's strings.
// Every QString of the controls is made here; the widget library builds
// without the implicit conversions so that a slip does not compile.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

QString ToQString(std::string_view text);
inline QString ToQString(const char* text)
{
    return ToQString(std::string_view(text ? text : ""));
}
inline QString ToQString(const std::string& text)
{
    return ToQString(std::string_view(text));
}
std::string FromQString(const QString& text);

// A filter of the program's dialogs ("caption|mask|caption|mask", masks
// split by ';') as the toolkit's name filters, "caption (mask)" each; a
// caption that already ends with its mask keeps it once.
QStringList NameFiltersOf(const std::string& filter);
