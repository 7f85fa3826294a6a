#include "main/main.h"

#include <QLabel>

namespace kavrola::main {

QString programSurumu;

QWidget *main()
{
    return new QLabel(QStringLiteral("Kavrola"));
}

} // namespace kavrola::main
