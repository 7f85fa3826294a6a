#include "yardimci_pencere.h"

#include "bilesenler/dosya_secimi.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

OgrenciOrtami::OgrenciOrtami()
{
    okulKoduKaydet();
    kapsamAc();
    baslat();
    yoneticiGirisi();
    for (const char *tur : {"ogrenciler", "kiyafet"})
        Yonlendirme::kapat(QString::fromLatin1(tur), false);
    pencere->resize(1100, 860);
    pencere->show();
    dosya_secimi::acmaPenceresi() = [this](QWidget *, QString, QString, bool) -> QCoro::Task<QStringList> {
        ++dosyaPenceresi;
        co_return dosyalar;
    };
    sunucu.kayitlariTemizle();
}

void yoneticiOlarakGir(EkranOrtami &o, const QString &tur)
{
    Yonlendirme::kapat(tur, false);
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
}

OgrenciOrtami::~OgrenciOrtami()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }
    pencere.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<SahteSunucu::Kayit> OgrenciOrtami::istekler(const QString &yontem, const QString &yol) const
{
    QList<SahteSunucu::Kayit> sonuc;
    for (const SahteSunucu::Kayit &k : sunucu.kayitlar()) {
        if (k.yontem == yontem && k.yol == yol)
            sonuc.append(k);
    }
    return sonuc;
}

SahteSunucu::Json OgrenciOrtami::govde(const SahteSunucu::Kayit &kayit) const
{
    return SahteSunucu::Json::parse(kayit.govde.constData(), kayit.govde.constData() + kayit.govde.size(), nullptr, false);
}

QDialog *acikPencere(const QString &ad)
{
    QDialog *bulunan = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = qobject_cast<QDialog *>(w);
        if (d && d->isVisible() && d->objectName() == ad)
            bulunan = d;
    }
    return bulunan;
}

QDialog *pencereyiBekle(const QString &ad)
{
    (void)QTest::qWaitFor([&] { return acikPencere(ad) != nullptr; }, 5000);
    return acikPencere(ad);
}

bool yerlesinceTikla(QWidget *w, int x)
{
    QPointer<QWidget> hedef(w);
    const bool yerlesti = QTest::qWaitFor([&] {
        return hedef && hedef->isVisible() && !hedef->rect().isEmpty()
            && hedef->height() >= hedef->minimumSizeHint().height();
    });
    if (!yerlesti)
        return false;
    QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(x < 0 ? hedef->width() / 2 : x, hedef->height() / 2));
    return true;
}

void tikla(QWidget *pencere, const QString &dugme)
{
    auto *b = pencere ? pencere->findChild<QAbstractButton *>(dugme) : nullptr;
    if (!b)
        qFatal("düğme yok: %s", qPrintable(dugme));
    b->click();
}

QString sonBildirim(QWidget *pencere)
{
    return EkranOrtami::sonBildirim(pencere);
}

void modalPencereleriKapat()
{
    while (QWidget *m = QApplication::activeModalWidget()) {
        m->hide();
        m->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
