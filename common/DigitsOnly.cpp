/*
 * Gives the edit a validator it owns, which accepts only text made wholly of ASCII digits, the
 * empty text included.
 */
#include "DigitsOnly.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace DigitsOnly {

void install(QLineEdit *edit)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

} // namespace DigitsOnly
