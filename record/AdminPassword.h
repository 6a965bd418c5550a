#pragma once
// The one rule the program puts on a password: an administrator's. An Admin row guards the
// service account and every user's password, so it may not be short or blank; other users'
// passwords are stored as typed.

#include <QString>

namespace KorvaDb {

inline constexpr int AdminPasswordMinimumLength = 8;

// Why password cannot be an administrator's, in Turkish; empty when it can.
QString adminPasswordProblem(const QString &password);

} // namespace KorvaDb
