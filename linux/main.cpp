#include "main/main.h"

#include <QApplication>
#include <QWidget>

// The Linux program: the application's root view in a 1360 x 860 window.
int main(int argc, char **argv)
{
    QApplication uygulama(argc, argv);
    QWidget *kok = kavrola::main::main();
    kok->setWindowTitle(QStringLiteral("Kavrola Yönetim"));
    kok->resize(1360, 860);
    kok->show();
    const int sonuc = uygulama.exec();
    delete kok;
    return sonuc;
}
