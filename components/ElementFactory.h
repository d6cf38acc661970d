#pragma once
// New elements by the kind code that stands before their records in project
// files and buffers.
class TElement;
class TSection;

// Whether a section record may hold an object of the kind.
bool IsSectionRecordKind(int kind);

// A default element of the kind; soil and stiffening rings are made with the
// section they belong to. A code without a class is refused with
// "Неизвестный маркер": its record could not be read, and guessing would
// misread the rest of the file.
TElement* CreateElementOfKind(int kind, TSection* section);
