#pragma once
// Font records and colour values at the toolkit's edge.
#include <QColor>
#include <QFont>

#include "FEViewOptions.h"

// Face, size (a negative height is the character height in pixels), weight,
// italic, underline and strike-out of the record.
QFont FontOfRecord(const LOGFONTA& font);
// The record of a font over a base whose other fields it keeps; false when
// the face name does not fit the record or its code page.
bool RecordOfFont(const QFont& font, LOGFONTA& record);
QColor ColorOfRef(uint32_t color);
