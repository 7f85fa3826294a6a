/*
 * Starts SahteSunucu several times over one fixture folder and one state file, and checks what
 * each new instance takes over from the last. Sessions and edited data written by durumuKaydet()
 * come back while the fixtures stay the same; once the fixtures differ, only the sessions do. A
 * state file that cannot be parsed still leaves an instance that has its fixture data.
 */
#include "sahte_sunucu.h"
#include "test_kaydi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixture folder of one school and one administrator.
void fiksturYaz(const QString &dizin, const QByteArray &okul)
{
    // Both files are flushed and closed when the QFile objects go out of scope, so a service built
    // after this call reads them whole.
    QFile o(dizin + QStringLiteral("/okul.json"));
    QVERIFY(o.open(QIODevice::WriteOnly));
    o.write(okul);
    QFile k(dizin + QStringLiteral("/kullanicilar.json"));
    QVERIFY(k.open(QIODevice::WriteOnly));
    k.write(R"([{"id": "k1", "kullanici_adi": "a", "sifre": "eski", "rol": "yonetici", "aktif": true}])");
}

SahteSunucu::Istek istek(const QString &anahtar)
{
    SahteSunucu::Istek i;
    i.anahtar = anahtar;
    return i;
}

} // namespace

// The local run's service keeps sessions and data across restarts.
class TstSahteSunucuDurumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oturumVeVeriYenidenBaslamadaKalir()
    {
        QTemporaryDir gecici;
        const QString veri = gecici.filePath(QStringLiteral("veri"));
        QVERIFY(QDir().mkpath(veri));
        fiksturYaz(veri, R"({"kod": "A"})");
        const QString durum = gecici.filePath(QStringLiteral("durum.json"));

        QString anahtar;
        {
            // The block ends this instance's life, so the next one can know the key and the new
            // password only from the state file.
            SahteSunucu s(veri);
            s.durumDosyasiKullan(durum);
            anahtar = s.oturumAc("k1");
            s.veri()["kullanicilar"][0]["sifre"] = "yeni";
            s.durumuKaydet();
        }
        {
            SahteSunucu s(veri);
            s.durumDosyasiKullan(durum);
            QVERIFY(s.oturumKullanicisi(istek(anahtar)));
            QCOMPARE(s.veri()["kullanicilar"][0]["sifre"].get<std::string>(), std::string("yeni"));
            // A new key never repeats one handed out before the restart.
            QVERIFY(s.oturumAc("k1") != anahtar);
        }
        // Changed fixtures start the data afresh; the sessions stay.
        fiksturYaz(veri, R"({"kod": "B"})");
        SahteSunucu s(veri);
        s.durumDosyasiKullan(durum);
        QCOMPARE(s.veri()["kullanicilar"][0]["sifre"].get<std::string>(), std::string("eski"));
        QCOMPARE(s.veri()["okul"]["kod"].get<std::string>(), std::string("B"));
        QVERIFY(s.oturumKullanicisi(istek(anahtar)));
    }

    void bozukDurumDosyasiYokSayilir()
    {
        QTemporaryDir gecici;
        const QString durum = gecici.filePath(QStringLiteral("durum.json"));
        QFile f(durum);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{bozuk");
        // Closed before the service starts, so that the broken text is on disk and not still in
        // the buffer.
        f.close();
        SahteSunucu s;
        s.durumDosyasiKullan(durum);
        QVERIFY(!s.oturumKullanicisi(istek(QStringLiteral("sahte-anahtar-1"))));
        QVERIFY(s.veri().contains("okul"));
    }
};

KAVROLA_TEST_GUISIZ(TstSahteSunucuDurumu)
#include "tst_sahte_sunucu_durumu.moc"
