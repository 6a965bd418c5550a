#pragma once
// An edit that takes digits only, typed, pasted or dropped alike: an input that would hold
// anything else is refused whole. Text the program sets itself is left as it is stored.

class QLineEdit;

namespace DigitsOnly {

void install(QLineEdit *edit);

} // namespace DigitsOnly
