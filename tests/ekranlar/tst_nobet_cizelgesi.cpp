#include "ekranlar/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet_koltuklari.h"
#include "test_kaydi.h"
#include "yardimci_ortam.h"

#include <QTest>

class TstNobetCizelgesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resim()
    {
        EkranOrtami o;
        o.sunucu.veri()["bugun"] = "2025-09-10";
        HaftalikNobetEkrani::saat = [] { return QDateTime(QDate(2025, 9, 10), QTime(10, 0)); };
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        for (bool p : {false, true}) {
            for (int w : {1300, 800}) {
                HaftalikNobetEkrani e(p);
                e.resize(w, 900);
                e.show();
                QTRY_VERIFY(e.durum().cizelge.has_value());
                QTRY_VERIFY(!e.durum().ogretmenler.empty());
                QTest::qWait(300);
                e.grab().save(QStringLiteral("/tmp/x/ekran_%1_%2.png").arg(p).arg(w));
            }
        }
    }
};

KAVROLA_TEST(TstNobetCizelgesi)
#include "tst_nobet_cizelgesi.moc"
