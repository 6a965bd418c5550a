#pragma once
// The long-lived windows of the program, created once in a fixed order (the sign-in window
// first) and released together at the end. The global instance pointers do not own.

#include "WindowOpener.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

// Keeps window until DestroyForms, as one of the long-lived windows.
void KeepForm(std::unique_ptr<QWidget> window);

// Makes one long-lived window for its global instance pointer; see CreateForms(only).
using FormMaker = std::function<void()>;
template <typename Window> FormMaker FormOf(Window *&instance)
{
    return [&instance] {
        auto window = std::make_unique<Window>();
        instance = window.get();
        KeepForm(std::move(window));
    };
}

// Also installs the shell's window opener, through which the window folders show the windows
// the shell owns.
void CreateForms();
// Makes only these windows, in this order, with the same window opener and the same hand-overs
// between the windows made (the load editor gets the trip window), for a test that drives a few
// windows without the rest. Does nothing when windows were already made.
void CreateForms(const QList<FormMaker> &only);
// The long-lived windows in the order they were created; empty before CreateForms.
QList<QWidget *> CreatedForms();
// Releases the windows in reverse order of creation and clears their instance pointers.
void DestroyForms();
