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

QString captionOf(QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label ? spoken(label->text()) : QString();
}

// Every caption that a layout of the window puts beside an edit: a form row's label, or a
// label standing just before the edit in a row or column.
void collectLayoutCaptions(QLayout *layout, QHash<QWidget *, QString> &captions)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            const QString caption = captionOf(form->itemAt(row, QFormLayout::LabelRole));
            QWidget *edit = firstEdit(form->itemAt(row, QFormLayout::FieldRole));
            if (edit && !caption.isEmpty() && !captions.contains(edit))
                captions.insert(edit, caption);
        }
    } else if (qobject_cast<QBoxLayout *>(layout)) {
        for (int index = 0; index + 1 < layout->count(); ++index) {
            const QString caption = captionOf(layout->itemAt(index));
            QWidget *edit = firstEdit(layout->itemAt(index + 1));
            if (edit && !caption.isEmpty() && !captions.contains(edit))
                captions.insert(edit, caption);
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

// The title of the group box an edit sits in, or empty text.
QString groupOf(const QWidget *edit)
{
    for (const QWidget *parent = edit->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(parent))
            return spoken(group->title());
    }
    return QString();
}

// Hidden by the program: a tab page that is not the current one still counts as reachable.
bool hiddenByTheProgram(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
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
        edit->setAccessibleName(uses.value(caption) > 1 && !group.isEmpty() ? group + QLatin1Char(' ') + caption
                                                                            : caption);
    }
}

} // namespace AccessibleNames
