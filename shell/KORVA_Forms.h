#pragma once
// The long-lived windows of the program, created once in a fixed order (the sign-in window
// first) and released together at the end. The global instance pointers do not own.

#include "WindowOpener.h"

#include <QList>
#include <QWidget>

// Also installs the shell's window opener, through which the window folders show the windows
// the shell owns.
void CreateForms();
// The long-lived windows in the order they were created; empty before CreateForms.
QList<QWidget *> CreatedForms();
// Releases the windows in reverse order of creation and clears their instance pointers.
void DestroyForms();
