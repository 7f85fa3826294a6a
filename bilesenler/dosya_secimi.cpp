#include "bilesenler/dosya_secimi.h"

#include "bilesenler/ortak.h"

#include <QFileDialog>
#include <QPointer>

namespace dosya_secimi {

namespace {

QCoro::Task<QStringList> sistemPenceresi(QWidget *baglam, QString baslik, QString suzgec, bool coklu)
{
    QPointer<QFileDialog> pencere = new QFileDialog(baglam ? baglam->window() : nullptr, baslik);
    pencere->setAcceptMode(QFileDialog::AcceptOpen);
    pencere->setFileMode(coklu ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    pencere->setNameFilter(suzgec);
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    if (!pencere)
        co_return QStringList();
    const QStringList secilen = pencere->selectedFiles();
    pencere->deleteLater();
    co_return sonuc == QDialog::Accepted ? secilen : QStringList();
}

} // namespace

AcmaPenceresi &acmaPenceresi()
{
    static AcmaPenceresi pencere = sistemPenceresi;
    return pencere;
}

} // namespace dosya_secimi
