#include "AccessibleNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace AccessibleNames {

namespace {

bool isEdit(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

// A caption as it is read out: without its mnemonic ampersand, its blanks at the ends and its
// closing colon.
QString spoken(const QString &caption)
{
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The first edit an item of a layout holds: the item's widget, or the first edit of its layout
// (an edit with its "+" button beside it).
QWidget *firstEdit(QLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (QWidget *widget = item->widget())
        return isEdit(widget) ? widget : nullptr;
    if (QLayout *layout = item->layout()) {
        for (int index = 0; index < layout->count(); ++index) {
            if (QWidget *edit = firstEdit(layout->itemAt(index)))
                return edit;
        }
    }
    return nullptr;
}

// Every edit an item of a layout holds, in the layout's order.
void editsIn(QLayoutItem *item, QList<QWidget *> &found)
{
    if (!item)
        return;
    if (QWidget *widget = item->widget()) {
        if (isEdit(widget))
            found.append(widget);
    } else if (QLayout *layout = item->layout()) {
        for (int index = 0; index < layout->count(); ++index)
            editsIn(layout->itemAt(index), found);
    }
}

// Gives the edits beside one label their captions: the label's caption for a single edit; for
// a row of several edits under "Adres / Telefon", each edit its own part.
void captionEdits(QLabel *label, const QList<QWidget *> &edits, QHash<QWidget *, QString> &captions)
{
    const QString caption = label ? spoken(label->text()) : QString();
    if (caption.isEmpty() || edits.isEmpty())
        return;
    // A label that names no edit yet is read out with the first one (its "labelled by" relation).
    if (!label->buddy())
        label->setBuddy(edits.first());
    const QStringList parts = caption.split(QStringLiteral(" / "));
    if (edits.size() > 1 && parts.size() == edits.size()) {
        for (int index = 0; index < edits.size(); ++index) {
            if (!captions.contains(edits.at(index)))
                captions.insert(edits.at(index), parts.at(index).trimmed());
        }
    } else if (!captions.contains(edits.first())) {
        captions.insert(edits.first(), caption);
    }
}

QLabel *labelOf(QLayoutItem *item)
{
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

// Every caption that a layout of the window puts beside an edit: a form row's label, or a
// label standing just before its edits in a row or column (the edits up to the next label).
void collectLayoutCaptions(QLayout *layout, QHash<QWidget *, QString> &captions)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QList<QWidget *> fieldEdits;
            editsIn(form->itemAt(row, QFormLayout::FieldRole), fieldEdits);
            captionEdits(labelOf(form->itemAt(row, QFormLayout::LabelRole)), fieldEdits, captions);
        }
    } else if (qobject_cast<QBoxLayout *>(layout)) {
        for (int index = 0; index + 1 < layout->count(); ++index) {
            QLabel *label = labelOf(layout->itemAt(index));
            if (!label || !firstEdit(layout->itemAt(index + 1)))
                continue;
            QList<QWidget *> following;
            for (int next = index + 1; next < layout->count() && !labelOf(layout->itemAt(next)); ++next)
                editsIn(layout->itemAt(next), following);
            captionEdits(label, following, captions);
        }
    }
    for (int index = 0; index < layout->count(); ++index) {
        if (QLayout *inner = layout->itemAt(index)->layout())
            collectLayoutCaptions(inner, captions);
    }
}

QList<QWidget *> ownWidgets(QWidget *window)
{
    QList<QWidget *> widgets{window};
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->window() == window)
            widgets.append(child);
    }
    return widgets;
}

// The caption of each edit's label: a label whose buddy it is comes first, then the layout.
QHash<QWidget *, QString> captionsOf(QWidget *window)
{
    QHash<QWidget *, QString> captions;
    const QList<QWidget *> widgets = ownWidgets(window);
    for (QWidget *widget : widgets) {
        const auto *label = qobject_cast<QLabel *>(widget);
        if (label && label->buddy() && !spoken(label->text()).isEmpty())
            captions.insert(label->buddy(), spoken(label->text()));
    }
    for (QWidget *widget : widgets) {
        if (widget->layout())
            collectLayoutCaptions(widget->layout(), captions);
    }
    return captions;
}

// The title of the group box an edit sits in, else of its tab, or empty text.
QString groupOf(const QWidget *edit)
{
    for (const QWidget *parent = edit->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(parent))
            return spoken(group->title());
    }
    for (const QWidget *page = edit; page && !page->isWindow(); page = page->parentWidget()) {
        const QWidget *stack = page->parentWidget();
        const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && qobject_cast<const QStackedWidget *>(stack) && tabs->indexOf(page) >= 0)
            return spoken(tabs->tabText(tabs->indexOf(page)));
    }
    return QString();
}

// Hidden by the program: a tab page that is not the current one still counts as reachable.
bool hiddenByTheProgram(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const bool hidden =
            w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        if (hidden && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return true;
    }
    return false;
}

// The inner line edit of a combo or spin box, or a grid's cell editor, is part of another control.
bool insideAnotherControl(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (isEdit(parent) || qobject_cast<const QAbstractItemView *>(parent))
            return true;
    }
    return false;
}

} // namespace

QList<QWidget *> edits(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *widget : ownWidgets(window)) {
        if (widget != window && isEdit(widget) && !insideAnotherControl(widget, window) &&
            !hiddenByTheProgram(widget, window))
            found.append(widget);
    }
    return found;
}

void apply(QWidget *window)
{
    const QList<QWidget *> all = edits(window);
    const QHash<QWidget *, QString> captions = captionsOf(window);
    QHash<QString, int> uses;
    for (QWidget *edit : all) {
        const QString name = edit->accessibleName().isEmpty() ? captions.value(edit) : edit->accessibleName();
        if (!name.isEmpty())
            ++uses[name];
    }
    for (QWidget *edit : all) {
        if (!edit->accessibleName().isEmpty() || !captions.contains(edit))
            continue;
        const QString caption = captions.value(edit);
        const QString group = groupOf(edit);
        edit->setAccessibleName(
            uses.value(caption) > 1 && !group.isEmpty() ? group + QLatin1Char(' ') + caption : caption);
    }
}

} // namespace AccessibleNames
