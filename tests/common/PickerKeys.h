#pragma once
// The keys that open the picker of an edit, for the rows of a test table: F4, and Alt with the
// down arrow.

#include <Qt>

struct PickerKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const PickerKey PickerKeys[] = {
    {"F4", Qt::Key_F4, Qt::NoModifier},
    {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
};
