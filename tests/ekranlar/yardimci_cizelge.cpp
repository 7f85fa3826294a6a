#include "yardimci_cizelge.h"

#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/metin_formu.h"
#include "ekranlar/ders_programi/cizelge_alani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "yardimci_basma.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

CizelgeOrtami::CizelgeOrtami()
{
    ac();
}

CizelgeOrtami::CizelgeOrtami(EkranOrtami::BuyukOkul)
    : o(EkranOrtami::buyukOkul)
{
    ac();
}

void CizelgeOrtami::ac()
{
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
    taban = new QWidget;
    yigin = std::make_unique<BolumYigini>(taban);
    yigin->resize(1300, 820);
    yigin->show();
}

CizelgeOrtami::~CizelgeOrtami()
{
    // Dialogs still open belong to the stack's window and go with it.
    yigin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SahteSunucu::Json &CizelgeOrtami::program(const QString &id)
{
    for (SahteSunucu::Json &p : o.sunucu.veri()["ders_programlari"]["programlar"])
        if (p["id"] == id.toStdString())
            return p;
    qFatal("program yok");
}

QList<SahteSunucu::Kayit> CizelgeOrtami::programIstekleri(const QString &yontem) const
{
    QList<SahteSunucu::Kayit> sonuc;
    for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar())
        if (k.yontem == yontem && k.yol.startsWith(QStringLiteral("/v1/yonetim/ders-programlari")))
            sonuc.append(k);
    return sonuc;
}

AcikEditor::AcikEditor(const QString &id)
{
    ekran = new DersCizelgesiEkrani(id, {{QStringLiteral("k-yonetici"), QStringLiteral("Kemal Aydın")}},
                                    {QStringLiteral("9-A"), QStringLiteral("9-B")});
    c.yigin->sayfaAc(ekran);
}

AcikEditor::AcikEditor(EkranOrtami::BuyukOkul)
    : c(EkranOrtami::buyukOkul)
{
    ekran = new DersCizelgesiEkrani(QStringLiteral("p-guz"), {{QStringLiteral("k-yonetici"), QStringLiteral("Kemal Aydın")}},
                                    {});
    c.yigin->sayfaAc(ekran);
}

bool AcikEditor::yuklendi() const
{
    return ekran->durum().belge.has_value();
}

QString AcikEditor::bildirim() const
{
    return EkranOrtami::sonBildirim(ekran->window());
}

DersCizelgesi *AcikEditor::cizelge() const
{
    return ekran->cizelgeAlani()->cizelge();
}

void AcikEditor::tikla(const QString &satir, const Hucre &hucre) const
{
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    QTest::mouseClick(cizelge()->satirAlani(), Qt::LeftButton, {}, cizelge()->hucreNoktasi(satir, hucre));
}

void AcikEditor::kartaTikla(const QString &satir, qsizetype indeks) const
{
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    QTest::mouseClick(cizelge()->satirAlani(), Qt::LeftButton, {}, cizelge()->kartDikdortgeni(satir, indeks).center());
}

bool metinFormunuDoldur(QWidget *kok, const QStringList &metinler)
{
    MetinFormu *f = nullptr;
    if (!QTest::qWaitFor([&] { return (f = acikPencere<MetinFormu>(kok)) != nullptr; }))
        return false;
    for (qsizetype i = 0; i < metinler.size() && i < f->kontroller().size(); ++i)
        f->kontroller()[i]->setText(metinler[i]);
    f->findChild<QPushButton *>(QStringLiteral("onay"))->click();
    return true;
}

bool soruyuYanitla(QWidget *kok, bool evet)
{
    QDialog *d = nullptr;
    if (!QTest::qWaitFor([&] { return (d = acikPencere(kok, QStringLiteral("ortak_soru"))) != nullptr; }))
        return false;
    d->findChild<QPushButton *>(evet ? QStringLiteral("onay") : QStringLiteral("vazgec"))->click();
    return true;
}

SahteSunucu::Json govdesi(const SahteSunucu::Kayit &k)
{
    return SahteSunucu::Json::parse(k.govde.toStdString());
}
