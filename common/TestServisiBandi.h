#pragma once
// The band at the top of the main window and the trip window that says plainly, on a warning
// colour, that the configured address is the test service or a local stand-in (TestServisi::mi).

class QLabel;
class QWidget;

namespace TestServisiBandi {

// A hidden band, objectName "TestServisiUyarisi", for the window's top.
QLabel *olustur(QWidget *parent);
// Shows the band while the service operations' address is a test one, hides it otherwise.
void guncelle(QLabel *band);

} // namespace TestServisiBandi
