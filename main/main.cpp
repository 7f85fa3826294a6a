#include "main/main.h"

#include <QApplication>
#include <QLabel>

namespace kavrola::main {

QString programSurumu;

int calistir(int argc, char **argv)
{
    QApplication uygulama(argc, argv);
    QLabel pencere(QStringLiteral("Kavrola"));
    pencere.setWindowTitle(QStringLiteral("Kavrola Yönetim"));
    pencere.resize(1360, 860);
    pencere.show();
    return uygulama.exec();
}

} // namespace kavrola::main
