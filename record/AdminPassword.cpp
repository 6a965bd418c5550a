#include "AdminPassword.h"

#include <QList>

namespace KorvaDb {

QString adminPasswordProblem(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Yönetici (Admin) şifresi boş olamaz.");
    if (password.trimmed().isEmpty())
        return QStringLiteral("Yönetici (Admin) şifresi yalnızca boşluklardan oluşamaz.");
    // Characters as the user counts them: a letter outside the basic plane is one, not two.
    const qsizetype length = password.toUcs4().size();
    if (length < AdminPasswordMinimumLength)
        return QStringLiteral("Yönetici (Admin) şifresi en az %1 karakter olmalı; bu şifre %2 karakter.")
            .arg(AdminPasswordMinimumLength)
            .arg(length);
    return QString();
}

} // namespace KorvaDb
